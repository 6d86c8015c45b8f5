// The start-up timer: reading the game's marks, medians, and timed launches of
// small scripts standing in for the game.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/startuptime/StartupRun.hpp"
#include "tests/common/ScratchFolder.hpp"

namespace {

// Tests the start-up timer. parseStartupMark turns a "startup:" line into a phase, mono, cpu and
// faults, or refuses it; median handles odd, even and empty lists; timeStartup launches a shell
// script standing in for the game and gathers its marks until a named phase, the game's exit or a
// timeout. Each MarkCase pairs a line with whether it is read and the fields expected. A line
// without faults reads as 0. The scripts print their marks to stderr, and the runs still collect
// them.
struct MarkCase {
    const char* line;
    bool read;
    const char* phase;
    double mono, cpu, faults;
};

TEST(StartupMark, ReadsMarksAndRefusesOtherLines) {
    const std::vector<MarkCase> cases = {
        {"startup: main mono=1000.5 main=0.000 cpu=12.25 faults=700", true, "main", 1000.5, 12.25, 700},
        {"startup: first frame drawn mono=2000 main=1000 cpu=30", true, "first frame drawn", 2000, 30, 0},
        {"Assets:44: Warning: There is no asset", false, "", 0, 0, 0},
        {"startup: mono=5 cpu=1", false, "", 0, 0, 0},            // no phase
        {"startup: main cpu=1", false, "", 0, 0, 0},               // no time
        {"startup: main mono=x main=0 cpu=1", false, "", 0, 0, 0}, // not a number
        {"startup: main mono=5 main=0", false, "", 0, 0, 0},       // no CPU time
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto mark = tools::parseStartupMark(c.line);
        // ASSERT ends the whole test on a mismatch, so the fields of a wrongly read line are never
        // checked.
        ASSERT_EQ(mark.has_value(), c.read);
        if (!mark) continue;
        EXPECT_EQ(mark->phase, c.phase);
        EXPECT_DOUBLE_EQ(mark->mono, c.mono);
        EXPECT_DOUBLE_EQ(mark->cpu, c.cpu);
        EXPECT_DOUBLE_EQ(mark->faults, c.faults);
    }
}

TEST(StartupMark, MedianOfOddEvenAndNoValues) {
    // Odd counts take the middle of the sorted values: 5,1,3 sorts to 1,3,5, giving 3. Even counts
    // average the two middle ones: 1,2,3,4 gives 2.5.
    EXPECT_DOUBLE_EQ(tools::median({5, 1, 3}), 3);
    EXPECT_DOUBLE_EQ(tools::median({4, 1, 3, 2}), 2.5);
    EXPECT_DOUBLE_EQ(tools::median({}), 0);
}

// An executable script standing in for the game.
std::string script(const testrig::ScratchFolder& folder, const std::string& name, const std::string& body) {
    const auto path = folder.path / name;
    // The temporary stream closes at the end of this statement, so the script is whole before its
    // permissions change and it is launched.
    std::ofstream(path) << "#!/bin/sh\n" << body;
    // owner_all lets the owner run the file, and the shebang line runs it with sh.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path.string();
}

TEST(StartupRun, StopsAtTheFinalMarkAndEndsTheGame) {
    // The script would run for a minute after its last mark: the run must not wait for it.
    const testrig::ScratchFolder folder;
    const auto game = script(folder, "game.sh",
                             "echo 'not a mark' >&2\n"
                             "echo 'startup: main mono=1 main=0 cpu=1 faults=10' >&2\n"
                             "echo 'startup: first frame drawn mono=2 main=1 cpu=2' >&2\n"
                             "exec sleep 60\n");
    // The last argument is a limit in milliseconds. The run passes well within the script's 60 s
    // sleep, so it must return at the final mark and not at the game's exit.
    const auto run = tools::timeStartup(game, {}, "first frame drawn", 20000);
    ASSERT_TRUE(run.ok) << run.error;
    // The "not a mark" line is skipped, so only the two marks become phases.
    ASSERT_EQ(run.phases.size(), 2u);
    EXPECT_EQ(run.phases[0].phase, "main");
    EXPECT_DOUBLE_EQ(run.phases[0].faults, 10);
    EXPECT_EQ(run.phases[1].phase, "first frame drawn");
}

TEST(StartupRun, GameThatEndsOrStallsBeforeTheMarkFails) {
    const testrig::ScratchFolder folder;
    const auto ends = script(folder, "ends.sh", "echo 'startup: main mono=1 main=0 cpu=1' >&2\nexit 3\n");
    const auto says = script(folder, "says.sh",
                             "echo 'startup: main mono=1 main=0 cpu=1' >&2\n"
                             "echo 'epochflip: no display to open a window on' >&2\n"
                             "echo 'startup: exit mono=2 main=1 cpu=1' >&2\nexit 1\n");
    const auto stalls = script(folder, "stalls.sh", "exec sleep 60\n");
    const auto ended = tools::timeStartup(ends, {}, "first frame drawn", 20000);
    const auto said = tools::timeStartup(says, {}, "first frame drawn", 20000);
    // A 300 ms limit keeps the stalled case short; its error names that limit.
    const auto stalled = tools::timeStartup(stalls, {}, "first frame drawn", 300);
    // For a path that does not exist, only a non-empty error is checked.
    const auto missing = tools::timeStartup(ends + ".missing", {}, "first frame drawn", 1000);
    EXPECT_FALSE(ended.ok);
    EXPECT_EQ(ended.error, "the game ended before \"first frame drawn\"");
    EXPECT_EQ(ended.phases.size(), 1u);
    // When the game exits, the last line that is not a mark is appended to the error. The
    // "startup: exit" mark that follows it is not.
    EXPECT_EQ(said.error, "the game ended before \"first frame drawn\": epochflip: no display to open a window on");
    EXPECT_FALSE(stalled.ok);
    EXPECT_EQ(stalled.error, "no \"first frame drawn\" within 300 ms");
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.error.empty());
}

} // namespace
