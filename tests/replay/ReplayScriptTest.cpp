/*
 * Tests the replay script reader. parse turns a script's text into fields and a list of input
 * events sorted by step; relative map paths are joined to a base folder. load reads a file, starts
 * its errors with the file's name and line, and resolves maps beside the file.
 * ReplayLevel::readMap then checks the map itself. A refused script throws ReplayError with the
 * line at fault and a message, and the table below matches that message by substring.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/common/ScratchFolder.hpp"
#include "tools/replay/ReplayLevel.hpp"
#include "tools/replay/ReplayScript.hpp"

using replay::Outcome;
using replay::PadControl;
using replay::ReplayCheck;
using replay::ReplayError;
using replay::ReplayScript;

namespace {

// One script with every kind of line, including a comment before the header, a blank line and a
// comment after end. Its events are written out of step order so the sort can be checked.
TEST(ReplayScript, ReadsEveryKindOfLine) {
    // The second argument is the folder that relative maps are joined to, so "maps/gap.tmx"
    // becomes "/fixtures/maps/gap.tmx".
    const auto s = ReplayScript::parse(R"(# a comment
epochflip-replay 1
seed 77
map maps/gap.tmx
start 2 19
past
moving 12 18 x 400 250
unlocked 12
limit 600
expect win 212
check 40 x 100 130.5
check 41 era past
check 42 state Dying
screenshot 40 shot.png

10 key right up
0 key right down
0 pad button3 down
10 pad left down
10 key z down
end
# trailing comment
)",
                                       "/fixtures");
    EXPECT_EQ(s.seed, 77u);
    // level stays 0 when the script names a map instead.
    EXPECT_EQ(s.level, 0);
    EXPECT_EQ(s.map, "/fixtures/maps/gap.tmx");
    ASSERT_TRUE(s.start);
    EXPECT_EQ(*s.start, std::make_pair(2, 19));
    EXPECT_TRUE(s.startInPast);
    ASSERT_EQ(s.moving.size(), 1u);
    // The moving line gives cell 12 18, axis x, then 400 and 250; the assertions pin 400 as end
    // and 250 as start.
    EXPECT_EQ(s.moving[0].axis, 'x');
    EXPECT_EQ(s.moving[0].end, 400);
    EXPECT_EQ(s.moving[0].start, 250);
    EXPECT_EQ(s.unlocked, 12);
    EXPECT_EQ(s.limit, 600);
    EXPECT_EQ(s.expect, Outcome::Win);
    EXPECT_EQ(s.expectSteps, 212);
    // The three checks keep the file's order, each with its own kind of value: an x range, an era
    // flag, a state name.
    ASSERT_EQ(s.checks.size(), 3u);
    EXPECT_EQ(s.checks[0].kind, ReplayCheck::Kind::X);
    EXPECT_EQ(s.checks[0].max, 130.5);
    EXPECT_EQ(s.checks[1].kind, ReplayCheck::Kind::Era);
    EXPECT_FALSE(s.checks[1].present);
    EXPECT_EQ(s.checks[2].kind, ReplayCheck::Kind::State);
    EXPECT_EQ(s.checks[2].state, "Dying");
    // The screenshot path is kept as written, not joined to the base folder.
    ASSERT_EQ(s.shots.size(), 1u);
    EXPECT_EQ(s.shots[0].path, "shot.png");

    // Sorted by step; one step keeps the file's order.
    ASSERT_EQ(s.events.size(), 5u);
    // The sort keeps the file's order within a step. The two step-0 events stay key then pad. The
    // three step-10 events stay key right up, pad left, key z.
    EXPECT_EQ(s.events[0].step, 0);
    EXPECT_EQ(s.events[0].key, SDLK_RIGHT);
    EXPECT_TRUE(s.events[0].down);
    EXPECT_TRUE(s.events[1].pad);
    EXPECT_EQ(s.events[1].control.kind, PadControl::Kind::Button);
    EXPECT_EQ(s.events[1].control.button, 3);
    EXPECT_EQ(s.events[2].step, 10);
    EXPECT_EQ(s.events[2].key, SDLK_RIGHT);
    EXPECT_FALSE(s.events[2].down);
    EXPECT_EQ(s.events[3].control.kind, PadControl::Kind::StickLeft);
    EXPECT_EQ(s.events[4].key, SDLK_z);
}

// CRLF line ends are accepted. Optional fields that are never set (seed, expect, unlocked) test
// false, and map stays empty when only a level is given.
TEST(ReplayScript, LevelNumberAndCrLfLines) {
    const auto s = ReplayScript::parse("epochflip-replay 1\r\nlevel 40\r\nlimit 5\r\nend\r\n");
    EXPECT_EQ(s.level, 40);
    EXPECT_TRUE(s.map.empty());
    EXPECT_FALSE(s.seed);
    EXPECT_FALSE(s.expect);
    EXPECT_FALSE(s.unlocked);
}

// One row of the error table: a script that parse must refuse.
struct BadScript {
    const char* name;
    const char* text;
    int line;          // 0: a fault of the whole script
    const char* says;  // part of the message
};

class ReplayScriptErrors : public ::testing::TestWithParam<BadScript> {};

// A script that is accepted reaches FAIL. Any exception other than ReplayError escapes and fails
// the test too.
TEST_P(ReplayScriptErrors, AreRefusedWithTheirLine) {
    const BadScript& c = GetParam();
    try {
        ReplayScript::parse(c.text);
        FAIL() << "accepted";
    } catch (const ReplayError& e) {
        // The line must match exactly, while the message need only contain the row's text.
        EXPECT_EQ(e.line(), c.line) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
}

#define HEAD "epochflip-replay 1\nlevel 1\nlimit 100\n"
INSTANTIATE_TEST_SUITE_P(
    Table, ReplayScriptErrors,
    ::testing::Values(
        BadScript{"Empty", "", 0, "no header"},
        BadScript{"NoHeader", "level 1\nend\n", 1, "header"},
        BadScript{"OtherVersion", "epochflip-replay 2\nend\n", 1, "version"},
        BadScript{"NoEnd", HEAD "3 key a down\n", 0, "\"end\""},
        BadScript{"AfterEnd", HEAD "end\n3 key a down\n", 5, "follow"},
        BadScript{"NoLevelOrMap", "epochflip-replay 1\nlimit 9\nend\n", 0, "neither"},
        BadScript{"NoLimit", "epochflip-replay 1\nlevel 2\nend\n", 0, "limit"},
        BadScript{"LevelAndMap", "epochflip-replay 1\nlevel 2\nmap a.tmx\nend\n", 3, "only one"},
        BadScript{"LevelOutOfRange", "epochflip-replay 1\nlevel 41\nend\n", 2,
                  "bad level number \"41\": expected a number from 1 to 40"},
        BadScript{"NoLevelOpen", HEAD "unlocked 0\nend\n", 4,
                  "bad number of open levels \"0\": expected a number from 1 to 40"},
        BadScript{"UnknownKey", HEAD "3 key ctrl down\nend\n", 4, "unknown key"},
        BadScript{"UnknownPad", HEAD "3 pad button32 down\nend\n", 4, "unknown pad control"},
        BadScript{"PadButtonTheVirtualPadLacks", HEAD "3 pad button16 down\nend\n", 4,
                  "unknown pad control \"button16\": expected button0 to button15"},
        BadScript{"NotDownOrUp", HEAD "3 key a pressed\nend\n", 4, "down or up"},
        BadScript{"NegativeStep", HEAD "-3 key a down\nend\n", 4,
                  "bad step \"-3\": expected a number from 0 to 1000000"},
        BadScript{"NaNBound", HEAD "check 4 x nan 130\nend\n", 4,
                  "bad pixel position \"nan\": expected a number from -100000 to 100000"},
        BadScript{"InfiniteBound", HEAD "check 4 y 0 inf\nend\n", 4, "bad pixel position \"inf\""},
        BadScript{"NaNTurningPoint", "epochflip-replay 1\nmap a.tmx\nmoving 1 2 x nan 4\nend\n", 3,
                  "bad pixel position \"nan\""},
        BadScript{"StartBeyondAnyMap", "epochflip-replay 1\nmap a.tmx\nstart 256 2\nend\n", 3,
                  "bad cell \"256\": expected a number from 0 to 255"},
        BadScript{"LimitBeyondSteps", "epochflip-replay 1\nlevel 1\nlimit 1000001\nend\n", 3,
                  "bad step limit \"1000001\": expected a number from 1 to 1000000"},
        BadScript{"StepNotANumber", HEAD "3x key a down\nend\n", 4, "unknown line"},
        BadScript{"MissingWord", HEAD "3 key a\nend\n", 4, "takes 3 values"},
        BadScript{"BeyondLimit", HEAD "101 key a down\nend\n", 4, "beyond the limit"},
        BadScript{"StartWithoutMap", HEAD "start 1 2\nend\n", 4, "needs a \"map\""},
        BadScript{"BadAxis", "epochflip-replay 1\nmap a.tmx\nmoving 1 2 z 3 4\nend\n", 3, "x or y"},
        BadScript{"EmptyRange", HEAD "check 4 x 10 5\nend\n", 4, "empty"},
        BadScript{"BadEra", HEAD "check 4 era future\nend\n", 4, "present or past"},
        BadScript{"BadState", HEAD "check 4 state Play\nend\n", 4, "Idle, Moving, Jumping, Dying or Dead"},
        BadScript{"BadOutcome", HEAD "expect draw\nend\n", 4, "unknown outcome"},
        BadScript{"UnknownWord", HEAD "jump 4\nend\n", 4, "unknown line"}),
    [](const auto& param) { return std::string(param.param.name); });
#undef HEAD

// load joins a relative map to the script's own folder, and its errors begin with "path:line: ".
TEST(ReplayScript, LoadNamesTheFileAndResolvesMapsBesideIt) {
    const testrig::ScratchFolder folder;
    const auto& dir = folder.path;
    const auto good = dir / "good.replay";
    std::ofstream(good) << "epochflip-replay 1\nmap fixture.tmx\nlimit 3\nend\n";
    EXPECT_EQ(ReplayScript::load(good.string()).map, (dir / "fixture.tmx").string());

    const auto bad = dir / "bad.replay";
    std::ofstream(bad) << "epochflip-replay 1\nlevel 1\nlimit 3\n4 key a down\nend\n";
    try {
        ReplayScript::load(bad.string());
        FAIL() << "accepted";
    } catch (const ReplayError& e) {
        EXPECT_EQ(e.line(), 4);
        // rfind with position 0 only finds a match at the start, so a result of 0 means the
        // message begins with the prefix.
        EXPECT_EQ(std::string(e.what()).rfind(bad.string() + ":4: ", 0), 0u) << e.what();
    }
    // A script file that does not exist is refused with a ReplayError as well.
    EXPECT_THROW(ReplayScript::load((dir / "missing.replay").string()), ReplayError);
}

// A script or map that never ends, or is no file at all, is refused with its size or
// kind; a map that makes no level or a start cell off the map names the script's line.
TEST(ReplayScript, MapsAndScriptsStayWithinTheGamesBounds) {
    // /dev/zero never ends, so load refuses it with the 4 MB size message instead of reading on.
    try {
        ReplayScript::load("/dev/zero");
        FAIL() << "accepted";
    } catch (const ReplayError& e) {
        EXPECT_EQ(std::string(e.what()), "/dev/zero: is larger than 4 MB");
    }

    const testrig::ScratchFolder folder;
    const auto& dir = folder.path;
    // A folder named like a map and an HTML file give the "is a folder" and "makes no level"
    // cases.
    std::filesystem::create_directories(dir / "folder.tmx");
    std::ofstream(dir / "notamap.tmx") << "<html/>";
    struct Case {
        const char* name;
        std::string lines;
        std::string says;
    };
    const std::vector<Case> cases = {
        {"endless map", "map /dev/zero\n", "x.replay:2: the map \"/dev/zero\" is a device"},
        {"folder", "map folder.tmx\n", "x.replay:2: the map \"" + (dir / "folder.tmx").string() + "\" is a folder"},
        {"missing", "map none.tmx\n", "x.replay:2: the map \"" + (dir / "none.tmx").string() + "\" does not exist"},
        {"not a map", "map notamap.tmx\n",
         "x.replay:2: the map \"" + (dir / "notamap.tmx").string() + "\" makes no level: "},
        {"start off the map", "map " EF_REPLAY_DATA "/flat.tmx\nstart 2 24\n",
         "x.replay:3: the start cell (2, 24) is off the map, which is 32 by 24 cells"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // parse accepts each of these scripts; only readMap looks at the map. Setting script.file
        // makes its messages start with "x.replay:LINE: ", the map line being 2 after the header.
        auto script = ReplayScript::parse("epochflip-replay 1\n" + c.lines + "limit 3\nend\n", dir.string());
        script.file = "x.replay";
        try {
            replay::ReplayLevel::readMap(script);
            FAIL() << "accepted";
        } catch (const ReplayError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.says, 0), 0u) << e.what();
        }
    }
    // Cell (31, 23) is the last one of flat.tmx's 32 by 24 cells, so it fits where (2, 24) did
    // not.
    auto fits = ReplayScript::parse("epochflip-replay 1\nmap flat.tmx\nstart 31 23\nlimit 3\nend\n", EF_REPLAY_DATA);
    EXPECT_FALSE(replay::ReplayLevel::readMap(fits)->empty());
}

} // namespace
