// The forty level classes' data, read back through their hooks: map, start
// cell, era, swap, flags, win rule, keys, teleports, locks, moving-platform
// paths and story texts, each level against one row of a table.

#include "LevelFixture.hpp"

#include "engine/Scene.hpp"
#include "engine/graphics/Text.hpp"
#include "game/foundation/CustomEntity.hpp"
#include "game/foundation/FadeEntity.hpp"
#include "game/foundation/TypingText.hpp"
#include "game/levels/LevelFactory.hpp"
#include "game/levels/LevelHooks.hpp"
#include "game/levels/LevelLinks.hpp"
#include "game/levels/Level1.hpp"
#include "game/levels/Level10.hpp"
#include "game/levels/Level11.hpp"
#include "game/levels/Level12.hpp"
#include "game/levels/Level13.hpp"
#include "game/levels/Level14.hpp"
#include "game/levels/Level15.hpp"
#include "game/levels/Level16.hpp"
#include "game/levels/Level17.hpp"
#include "game/levels/Level18.hpp"
#include "game/levels/Level19.hpp"
#include "game/levels/Level2.hpp"
#include "game/levels/Level20.hpp"
#include "game/levels/Level21.hpp"
#include "game/levels/Level22.hpp"
#include "game/levels/Level23.hpp"
#include "game/levels/Level24.hpp"
#include "game/levels/Level25.hpp"
#include "game/levels/Level26.hpp"
#include "game/levels/Level27.hpp"
#include "game/levels/Level28.hpp"
#include "game/levels/Level29.hpp"
#include "game/levels/Level3.hpp"
#include "game/levels/Level30.hpp"
#include "game/levels/Level31.hpp"
#include "game/levels/Level32.hpp"
#include "game/levels/Level33.hpp"
#include "game/levels/Level34.hpp"
#include "game/levels/Level35.hpp"
#include "game/levels/Level36.hpp"
#include "game/levels/Level37.hpp"
#include "game/levels/Level38.hpp"
#include "game/levels/Level39.hpp"
#include "game/levels/Level4.hpp"
#include "game/levels/Level40.hpp"
#include "game/levels/Level5.hpp"
#include "game/levels/Level6.hpp"
#include "game/levels/Level7.hpp"
#include "game/levels/Level8.hpp"
#include "game/levels/Level9.hpp"
#include "game/menus/PauseButton.hpp"
#include "game/menus/SoundButton.hpp"
#include "game/menus/VolumeButton.hpp"
#include "game/play/MainCharacterModel.hpp"
#include "game/tiles/DoorTile.hpp"
#include "game/tiles/MovingPlatform.hpp"
#include "game/tiles/PlatformTile.hpp"
#include "platform/Rectangle.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <tuple>
#include <typeinfo>

using namespace game;
using platform::Point;

namespace game {

// Readable failure messages for the link records.
void PrintTo(const KeyLink& k, std::ostream* os) {
    *os << "key (" << k.column << ", " << k.row << ") -> door (" << k.doorColumn << ", " << k.doorRow << ")";
}
// gtest finds these printers by argument-dependent lookup, which is why they sit in namespace game
// beside the link types.
void PrintTo(const TeleportLink& t, std::ostream* os) {
    *os << "teleport (" << t.column << ", " << t.row << ") -> (" << t.x << ", " << t.y << ")";
}
void PrintTo(const LockCell& l, std::ostream* os) { *os << "lock (" << l.column << ", " << l.row << ")"; }
// Prints the axis as x or y, then the two turning points in the order stored.
void PrintTo(const PlatformPath& p, std::ostream* os) {
    *os << "platform (" << p.column << ", " << p.row << ") " << (p.horizontal ? "x " : "y ") << p.moveStart << " / "
        << p.moveEnd;
}

} // namespace game

namespace {

// The cells each lock-pick set-up of a level was given, in call order.
struct PickLog {
    virtual ~PickLog() = default;
    // One entry per SetPicking call, each the list of cells passed to it.
    std::vector<std::vector<Point>> picks;
};

// A level class whose lock-pick set-up is recorded instead of run.
template <class L> class Probe : public L, public PickLog {
public:
    // Records the cells and does not call L's version, so nothing happens to the tile passed in.
    void SetPicking(const std::shared_ptr<PlatformTile>&, std::vector<Point> cells) override {
        picks.push_back(std::move(cells));
    }
};

// make builds a Probe of the level class, while type holds typeid of the bare class, so the
// factory test compares against the class createLevel should make rather than the Probe.
struct Kind {
    std::function<std::unique_ptr<BaseLevel>()> make;
    const std::type_info* type;
};

template <class L> Kind kind() {
    // The lambda captures nothing, so each call builds a fresh Probe with no picks recorded.
    return {[] { return std::unique_ptr<BaseLevel>(std::make_unique<Probe<L>>()); }, &typeid(L)};
}

// Each rule maps to the set of situation names winsOf(Win) expects the level to count as won.
enum class Win { ExitDoor, RightEdge, LeftEdge, LeftEdgeLow, AfterHiding, EndingKey };

// One level's expected data: start is StartPnt, present StartInPresent, swap EnableEpochflip, and
// mirror, allowBothTiles and fadeOut compare with Mirror, AllowBothTiles and FadeOut.
struct Row {
    int number;
    Kind kind;
    Point start;
    bool present;
    bool swap;
    bool mirror;
    bool allowBothTiles;
    bool fadeOut;
    Win win;
    // keys, teleports and locks are compared after sorting by cell, so their order here is free;
    // paths are compared in the order given.
    std::vector<KeyLink> keys;
    std::vector<TeleportLink> teleports;
    std::vector<LockCell> locks;
    std::vector<PlatformPath> paths;
};

// What the base level links in a level that does not override the hook.
const std::vector<KeyLink> DefaultKey{{10, 10, 27, 15}};
// Teleport doors at cells (6, 8) and (27, 10), sending to positions (700, 275) and (175, 225).
const std::vector<TeleportLink> DefaultTeleports{{6, 8, 700, 275}, {27, 10, 175, 225}};
const std::vector<LockCell> DefaultLock{{6, 19}};

// Row i holds level i + 1, since other tests index Rows by level number minus one and pass that
// index to createLevel. A path reads column, row, horizontal, then the two turning points on its
// axis: {12, 9, true, 475, 150} in level 14 moves along x between 475 and 150.
const std::vector<Row> Rows{
    {1, kind<Level1>(), {20, 19}, true, false, true, true, false, Win::RightEdge,
     DefaultKey,
     DefaultTeleports,
     DefaultLock,
     {}},
    {2, kind<Level2>(), {0, 19}, true, false, false, false, false, Win::RightEdge,
     DefaultKey,
     DefaultTeleports,
     DefaultLock,
     {}},
    {3, kind<Level3>(), {0, 19}, true, false, false, false, false, Win::RightEdge,
     DefaultKey,
     DefaultTeleports,
     DefaultLock,
     {}},
    {4, kind<Level4>(), {0, 19}, false, false, false, false, false, Win::RightEdge,
     DefaultKey,
     DefaultTeleports,
     DefaultLock,
     {}},
    {5, kind<Level5>(), {0, 19}, false, false, false, false, true, Win::RightEdge,
     DefaultKey,
     DefaultTeleports,
     DefaultLock,
     {}},
    {6, kind<Level6>(), {15, 19}, false, false, false, false, true, Win::RightEdge,
     DefaultKey,
     DefaultTeleports,
     DefaultLock,
     {}},
    {7, kind<Level7>(), {0, 19}, true, false, false, false, true, Win::ExitDoor,
     DefaultKey,
     DefaultTeleports,
     DefaultLock,
     {}},
    {8, kind<Level8>(), {0, 19}, true, false, false, false, true, Win::ExitDoor,
     {{15, 10, 3, 9}},
     DefaultTeleports,
     DefaultLock,
     {}},
    {9, kind<Level9>(), {0, 19}, true, true, false, false, true, Win::ExitDoor,
     {{28, 10, 4, 3}},
     DefaultTeleports,
     DefaultLock,
     {}},
    {10, kind<Level10>(), {0, 4}, true, true, false, false, true, Win::ExitDoor,
     DefaultKey,
     DefaultTeleports,
     DefaultLock,
     {}},
    {11, kind<Level11>(), {31, 19}, true, true, false, false, true, Win::ExitDoor,
     {{13, 11, 15, 18}},
     DefaultTeleports,
     {{6, 19}, {22, 11}},
     {}},
    {12, kind<Level12>(), {0, 19}, true, true, false, false, true, Win::RightEdge,
     DefaultKey,
     {{17, 8, 450, 450}, {17, 17, 450, 225}},
     {{8, 19}},
     {}},
    {13, kind<Level13>(), {0, 8}, true, true, false, false, true, Win::ExitDoor,
     {{13, 4, 3, 15}},
     {{3, 3, 650, 475}, {25, 18, 100, 100}},
     {{23, 4}},
     {}},
    {14, kind<Level14>(), {31, 19}, true, true, false, false, true, Win::ExitDoor,
     DefaultKey,
     {{6, 13, 650, 325}, {25, 12, 175, 350}},
     {{4, 19}},
     {{12, 16, false, 500, 400}, {13, 16, false, 500, 400}, {12, 9, true, 475, 150}, {13, 9, true, 500, 175}, {14, 9, true, 525, 200}, {27, 16, false, 400, 225}, {28, 16, false, 400, 225}}},
    {15, kind<Level15>(), {31, 19}, true, true, false, false, true, Win::ExitDoor,
     {{23, 13, 3, 18}},
     DefaultTeleports,
     {{26, 19}},
     {{27, 21, false, 525, 375}, {28, 21, false, 525, 375}, {29, 21, false, 525, 375}}},
    {16, kind<Level16>(), {31, 19}, true, true, false, false, true, Win::ExitDoor,
     {{10, 19, 24, 3}},
     DefaultTeleports,
     DefaultLock,
     {{8, 22, false, 550, 125}, {9, 22, false, 550, 125}, {10, 22, false, 550, 125}, {11, 22, false, 550, 125}, {12, 22, false, 550, 125}}},
    {17, kind<Level17>(), {31, 19}, true, true, false, false, true, Win::ExitDoor,
     {{14, 12, 27, 11}},
     DefaultTeleports,
     {{11, 12}, {17, 12}},
     {}},
    {18, kind<Level18>(), {31, 19}, true, true, false, false, true, Win::ExitDoor,
     {{29, 9, 15, 3}},
     DefaultTeleports,
     DefaultLock,
     {{6, 6, false, 300, 150}, {7, 6, false, 300, 150}, {8, 6, false, 300, 150}, {11, 11, false, 275, 150}, {12, 11, false, 275, 150}, {11, 16, false, 500, 400}, {12, 16, false, 500, 400}, {16, 16, false, 400, 275}, {17, 16, false, 400, 275}, {21, 11, false, 275, 150}, {22, 11, false, 275, 150}, {26, 6, false, 275, 150}, {27, 6, false, 275, 150}}},
    {19, kind<Level19>(), {31, 19}, true, true, false, false, true, Win::ExitDoor,
     {{23, 12, 22, 16}},
     {{2, 11, 425, 100}, {16, 3, 75, 300}},
     DefaultLock,
     {{6, 14, true, 275, 150}, {7, 14, true, 300, 175}, {8, 14, true, 325, 200}, {18, 14, true, 575, 450}, {19, 14, true, 600, 475}, {20, 14, true, 625, 500}}},
    {20, kind<Level20>(), {31, 19}, true, true, false, false, true, Win::ExitDoor,
     DefaultKey,
     {{13, 4, 650, 125}, {25, 4, 325, 125}},
     {{20, 20}},
     {}},
    {21, kind<Level21>(), {31, 19}, true, true, false, false, true, Win::ExitDoor,
     DefaultKey,
     {{9, 4, 650, 125}, {25, 4, 250, 125}},
     DefaultLock,
     {}},
    {22, kind<Level22>(), {31, 19}, true, true, false, false, true, Win::ExitDoor,
     {{15, 16, 26, 11}},
     {{14, 9, 675, 475}, {26, 18, 375, 250}},
     {{22, 10}},
     {}},
    {23, kind<Level23>(), {31, 19}, true, true, false, false, true, Win::ExitDoor,
     {{14, 8, 21, 2}},
     {{9, 4, 650, 125}, {25, 4, 250, 125}},
     {{26, 19}},
     {{3, 14, true, 675, 75}, {4, 14, true, 700, 100}, {5, 14, true, 725, 125}, {6, 14, true, 750, 150}, {18, 18, true, 450, 125}, {19, 18, true, 475, 150}, {20, 18, true, 500, 175}, {21, 18, true, 525, 200}}},
    {24, kind<Level24>(), {31, 19}, true, true, false, false, true, Win::ExitDoor,
     {{12, 13, 27, 7}},
     DefaultTeleports,
     DefaultLock,
     {{23, 10, false, 475, 250}, {24, 10, false, 475, 250}, {25, 10, false, 475, 250}}},
    {25, kind<Level25>(), {31, 19}, true, true, false, false, true, Win::ExitDoor,
     {{12, 16, 3, 5}},
     {{6, 18, 600, 475}, {23, 18, 175, 475}},
     DefaultLock,
     {{24, 10, false, 300, 250}, {25, 10, false, 300, 250}}},
    {26, kind<Level26>(), {31, 19}, true, true, false, false, true, Win::ExitDoor,
     {{23, 20, 2, 20}},
     {{6, 18, 600, 475}, {23, 18, 175, 475}},
     DefaultLock,
     {}},
    {27, kind<Level27>(), {31, 19}, true, true, false, false, true, Win::ExitDoor,
     {{28, 19, 1, 2}},
     {{10, 18, 700, 75}, {27, 2, 275, 475}},
     DefaultLock,
     {{6, 21, false, 525, 150}, {7, 21, false, 525, 150}, {8, 21, false, 525, 150}}},
    {28, kind<Level28>(), {31, 19}, true, true, false, false, true, Win::ExitDoor,
     {{23, 20, 2, 20}},
     {{6, 18, 600, 475}, {23, 18, 175, 475}},
     DefaultLock,
     {{8, 21, false, 525, 375}, {9, 21, false, 525, 375}, {22, 13, false, 325, 225}, {23, 13, false, 325, 225}}},
    {29, kind<Level29>(), {31, 19}, true, true, false, false, true, Win::ExitDoor,
     {{28, 3, 13, 18}},
     {{6, 2, 525, 350}, {21, 13, 175, 75}},
     DefaultLock,
     {}},
    {30, kind<Level30>(), {31, 19}, true, true, false, false, true, Win::ExitDoor,
     {{28, 2, 2, 13}},
     {{2, 2, 75, 450}, {2, 18, 75, 75}},
     DefaultLock,
     {}},
    {31, kind<Level31>(), {31, 19}, true, true, false, false, true, Win::ExitDoor,
     DefaultKey,
     DefaultTeleports,
     DefaultLock,
     {{1, 12, false, 400, 300}, {2, 12, false, 400, 300}, {5, 7, true, 225, 125}, {6, 7, true, 250, 150}, {1, 3, false, 175, 75}, {2, 3, false, 175, 75}, {13, 7, false, 300, 175}, {14, 7, false, 300, 175}, {22, 11, false, 375, 275}, {23, 11, false, 375, 275}, {26, 11, false, 375, 275}, {27, 11, false, 375, 275}}},
    {32, kind<Level32>(), {31, 19}, true, true, false, false, true, Win::ExitDoor,
     {{29, 2, 9, 10}},
     {{19, 18, 500, 50}, {19, 1, 500, 475}},
     DefaultLock,
     {{29, 12, false, 300, 125}, {30, 12, false, 300, 125}}},
    {33, kind<Level33>(), {31, 19}, true, true, false, false, true, Win::ExitDoor,
     {{21, 3, 28, 9}},
     {{27, 15, 325, 75}, {12, 2, 700, 400}},
     DefaultLock,
     {}},
    {34, kind<Level34>(), {31, 19}, true, true, false, false, true, Win::ExitDoor,
     {{16, 3, 26, 18}},
     DefaultTeleports,
     DefaultLock,
     {}},
    {35, kind<Level35>(), {28, 2}, true, true, false, false, true, Win::LeftEdgeLow,
     DefaultKey,
     {{23, 14, 75, 75}, {2, 2, 600, 375}},
     DefaultLock,
     {{6, 5, true, 325, 150}, {7, 5, true, 350, 175}, {8, 5, true, 375, 200}, {24, 5, true, 600, 425}, {25, 5, true, 625, 450}, {26, 5, true, 650, 475}}},
    {36, kind<Level36>(), {31, 19}, true, true, false, false, true, Win::LeftEdge,
     DefaultKey,
     {{8, 6, 600, 75}, {23, 2, 225, 175}},
     DefaultLock,
     {}},
    {37, kind<Level37>(), {31, 19}, true, true, false, false, false, Win::LeftEdge,
     DefaultKey,
     DefaultTeleports,
     {{15, 7}},
     {}},
    {38, kind<Level38>(), {31, 19}, true, true, false, false, true, Win::AfterHiding,
     DefaultKey,
     DefaultTeleports,
     DefaultLock,
     {}},
    {39, kind<Level39>(), {31, 19}, true, false, false, false, true, Win::LeftEdge,
     DefaultKey,
     DefaultTeleports,
     DefaultLock,
     {}},
    {40, kind<Level40>(), {31, 19}, true, false, true, true, true, Win::EndingKey,
     DefaultKey,
     DefaultTeleports,
     DefaultLock,
     {}},
};

// Present makes a text show only in the present, Past only in the past, and Both in either,
// checked through PresentEnabled and PastEnabled.
enum class Era { Present, Past, Both };

// One story text as AddText should make it; the test pairs these with AddedText by index within a
// level.
struct Line {
    int level;
    std::string text;
    double x;
    double y;
    int timeDelay;
    Era era;
    // Whether AddText puts the text into the level's scene at once; the others are made but not
    // placed in that scene.
    bool shownAtStart;
    // Laid out left of where the table puts it, clear of the HUD's icons.
    bool movedClearOfHud = false;
};

// Compared verbatim, double spaces and line breaks included.
const std::string EndingText = "Thank you for playing.  This game started off as a 3 day project for the\n"
                               "Torvenfest 2014 and we kept working on it to make a more-or-less full\n"
                               "game out of the original concept.";

// Lines of one level must stay in the order the level creates them. Leading spaces inside the
// strings are part of the expected text, and level 37's curly apostrophe differs from level 16's
// straight one.
const std::vector<Line> Lines{
    {2, "                    Almost done moving out,\njust need to clean up the attic of the old place.", 195, 245, 20, Era::Past, true},
    {3, "Wonder what's up there, most of it was my Dad's.", 195, 64, 20, Era::Present, true},
    {4, "Today's the day.  It's time to take back what's mine.", 185, 64, 20, Era::Past, true},
    {5, "The device isn't even\nfinished yet and\nthey've already\nstolen it from me.", 575, 255, 20, Era::Past, true},
    {6, "What a joke...'The Organization'...none of them can finish their inventions.\n                                              ...and then they FIRE ME?!", 35, 175, 20, Era::Past, true},
    {6, "That gave me a huge headache...", 248, 205, 20, Era::Present, false},
    {7, "I'll get some aspirin\n        from work.", 50, 333, 20, Era::Past, true},
    {8, "Should have some medicine\n       on my desk upstairs.", 352, 65, 20, Era::Present, true},
    {8, "Here it is, I'll need to\n       hide this well", 400, 75, 20, Era::Past, false},
    {8, "Press \\I to epochflip", 400, 555, 120, Era::Past, false},
    {9, "Where am I going?", 445, 170, 20, Era::Present, true},
    {9, "How do I get out of here?", 445, 170, 20, Era::Past, false},
    {10, "They'll fire me if I'm caught on the cameras...", 145, 170, 20, Era::Present, true},
    {11, "I could try shutting them\n    off for a few seconds.", 230, 155, 20, Era::Present, true},
    {11, "Good thing I know how to lockpick.", 50, 565, 20, Era::Past, false},
    {12, "It's magnificent how this company is making advances on travelling", 105, 315, 20, Era::Present, true},
    {12, "Look at this junk...they're wasting time on teleportation in this age.", 105, 315, 20, Era::Past, false},
    {16, "They don't know about my family, I can hide the device at their house.", 75, 185, 20, Era::Past, false},
    {36, "This is wrong...I shouldn't be here.", 450, 15, 20, Era::Present, true, true},
    {36, "I'm almost out... I can feel it", 75, 285, 20, Era::Past, false},
    {37, "They don\u2019t know about my family, I can hide the device at their house.", 75, 285, 20, Era::Past, false},
    {38, "Maybe I won't get\nanything out of it.", 615, 455, 20, Era::Past, false},
    {38, "At least it might help\nmy children one day.", 325, 305, 220, Era::Past, false},
    {38, "I'll put it here for safe keeping.", 275, 185, 420, Era::Past, false},
    {39, "It's time for me to disappear.", 275, 185, 420, Era::Past, false},
    {40, EndingText, 25, 105, 0, Era::Both, true},
    {40, "Press Pause To Select Level", 25, 305, 500, Era::Both, true},
};

// Each test runs with leveltest::LevelAssets installed in SetUp and the platform assets reset in
// TearDown.
class LevelData : public ::testing::Test {
protected:
    // requested collects the paths levels ask the assets for; the tests read its last entry to see
    // which map a level loaded.
    void SetUp() override { assets = leveltest::LevelAssets::install(); }
    void TearDown() override { platform::Assets::reset(); }

    // Builds the level as its Probe and runs its LevelData hook, after which the first test reads
    // the start, the flags and the map requested.
    static std::unique_ptr<BaseLevel> made(const Row& row) {
        auto level = row.kind.make();
        level->LevelData();
        return level;
    }

    std::shared_ptr<leveltest::LevelAssets> assets;
};

// Link records in cell order, so a table compares whatever order it lists them in.
template <class T> std::vector<T> byCell(std::vector<T> links) {
    std::sort(links.begin(), links.end(),
              [](const T& a, const T& b) { return std::tie(a.column, a.row) < std::tie(b.column, b.row); });
    return links;
}

// Every cell of the map handed to a hook, in row-major order.
template <class F> void everyCell(F&& f) {
    // Row-major over a leveltest::MapColumns by leveltest::MapRows map, so a level's hooks are
    // probed at every cell it could list.
    for (int row = 0; row < leveltest::MapRows; ++row)
        for (int column = 0; column < leveltest::MapColumns; ++column) f(column, row);
}

// Offers one key tile to SetRedKey at every cell; the cells where the hook sets InfoPoint are the
// level's keys, and InfoPoint gives the door's cell, truncated to int.
std::vector<KeyLink> keysOf(BaseLevel& level) {
    std::vector<KeyLink> found;
    auto key = std::make_shared<PlatformTile>("Normal", false);
    everyCell([&](int column, int row) {
        // Cleared before each call so a value left from an earlier cell is not read as this cell's
        // key.
        key->InfoPoint.reset();
        level.SetRedKey(key, column, row);
        if (key->InfoPoint) found.push_back({column, row, int(key->InfoPoint->x), int(key->InfoPoint->y)});
    });
    return byCell(found);
}

// The same probe with a door tile: a TeleportLocation set by SetTeleportLocation marks a teleport
// and holds its target, kept as doubles.
std::vector<TeleportLink> teleportsOf(BaseLevel& level) {
    std::vector<TeleportLink> found;
    auto door = std::make_shared<DoorTile>(false);
    everyCell([&](int column, int row) {
        door->TeleportLocation.reset();
        level.SetTeleportLocation(door, column, row);
        if (door->TeleportLocation) found.push_back({column, row, door->TeleportLocation->x, door->TeleportLocation->y});
    });
    return byCell(found);
}

// The locks, checking on the way that each takes the next number and opens its
// own column from the row above to the row below.
std::vector<LockCell> locksOf(BaseLevel& level, std::vector<std::vector<Point>>& picks) {
    std::vector<LockCell> found;
    auto lock = std::make_shared<PlatformTile>("Normal", false);
    everyCell([&](int column, int row) {
        const int number = level.LockNum;
        const std::size_t before = picks.size();
        level.SetPickLocation(lock, column, row);
        // A cell is a lock exactly when the hook called SetPicking; at any other cell LockNum must
        // not move.
        if (picks.size() == before) {
            EXPECT_EQ(level.LockNum, number) << "(" << column << ", " << row << ")";
            return;
        }
        found.push_back({column, row});
        // The lock takes LockNum's value from before the call and the counter goes up by one;
        // since cells are visited row by row, Level11's lock at (22, 11) gets a lower number than
        // the one at (6, 19).
        EXPECT_EQ(lock->InteractNumber, number);
        EXPECT_EQ(level.LockNum, number + 1);
        // The cells handed to SetPicking are the lock's column at the rows above, at and below it:
        // for (6, 19) they are (6, 18), (6, 19) and (6, 20).
        EXPECT_EQ(picks.back(), (std::vector<Point>{{double(column), double(row - 1)},
                                                    {double(column), double(row)},
                                                    {double(column), double(row + 1)}}));
    });
    return byCell(found);
}

// The path a platform was given, read back from its fields; checks that it
// moves one pixel per step along one axis, forward first.
PlatformPath pathOf(const MovingPlatform& p, int column, int row) {
    // A horizontal platform must move at +1 in x and 0 in y, both in its stored speeds and in its
    // current velocity.
    if (p.GoesOffX) {
        EXPECT_FALSE(p.GoesOffY);
        EXPECT_EQ(p.SpeedVX, 1);
        EXPECT_EQ(p.get_vx(), 1);
        EXPECT_EQ(p.SpeedVY, 0);
        EXPECT_EQ(p.get_vy(), 0);
    } else {
        EXPECT_TRUE(p.GoesOffY);
        EXPECT_EQ(p.SpeedVY, 1);
        EXPECT_EQ(p.get_vy(), 1);
        EXPECT_EQ(p.SpeedVX, 0);
    }
    // Without turning points the failure is reported and zeros are returned, so the path
    // comparison fails too but the loop goes on to the other platforms.
    if (!p.MoveStart || !p.MoveEnd) {
        ADD_FAILURE() << "no turning points at (" << column << ", " << row << ")";
        return {column, row, p.GoesOffX, 0, 0};
    }
    // Only the coordinate along the platform's axis is kept from each turning point.
    return {column, row, p.GoesOffX, p.GoesOffX ? p.MoveStart->x : p.MoveStart->y,
            p.GoesOffX ? p.MoveEnd->x : p.MoveEnd->y};
}

// Which of five situations the level counts as won: State "Win"; the player
// at the right edge; at the left edge low and high; Q held after 500 steps.
std::set<std::string> winsOf(BaseLevel& level) {
    // checkWin reads the player model, so one is made first; each situation then sets position,
    // state, frame and keys afresh so nothing carries over from the previous one.
    level.PlayerModel = std::make_shared<MainCharacterModel>(25);
    auto situation = [&](double x, double y, const std::string& state, int frame, bool q) {
        level.PlayerModel->set_x(x);
        level.PlayerModel->set_y(y);
        level.State = state;
        level.CurrentFrame = frame;
        level.mKeyDown.clear();
        // Only key 81 is pressed, after clearing, so a press from an earlier situation cannot
        // linger.
        if (q) level.mKeyDown.press(81);
        return level.checkWin();
    };
    std::set<std::string> wins;
    // (400, 300) is away from every edge, so only a rule that reads State "Win" counts this as
    // won.
    if (situation(400, 300, "Win", 0, false)) wins.insert("door");
    if (situation(763, 400, "Play", 0, false)) wins.insert("right");
    if (situation(-10, 402, "Play", 0, false)) wins.insert("left low");
    if (situation(-10, 100, "Play", 0, false)) wins.insert("left high");
    // Frame 501 is the first step past 500; WinRulesTurnTrueExactlyAtTheirBounds checks that 500
    // itself does not win.
    if (situation(400, 300, "Play", 501, true)) wins.insert("Q");
    return wins;
}

// The situation names winsOf(BaseLevel&) should report for each rule.
std::set<std::string> winsOf(Win rule) {
    switch (rule) {
    case Win::ExitDoor: return {"door"};
    case Win::RightEdge: return {"right"};
    case Win::LeftEdge: return {"left low", "left high"};
    case Win::LeftEdgeLow: return {"left low"};
    case Win::AfterHiding: return {}; // nothing before the device is hidden
    case Win::EndingKey: return {"Q"};
    }
    // Reached only for a value outside the enum.
    return {};
}

} // namespace

TEST_F(LevelData, EveryLevelMatchesItsRow) {
    // Forty rows, one per level class.
    ASSERT_EQ(Rows.size(), 40u);
    for (const Row& row : Rows) {
        SCOPED_TRACE("Level" + std::to_string(row.number));
        auto level = made(row);
        // LevelData must have asked for a map, and the last path asked for must be this level's
        // file.
        ASSERT_FALSE(assets->requested.empty());
        EXPECT_EQ(assets->requested.back(), "assets/Level" + std::to_string(row.number) + ".tmx");
        EXPECT_TRUE(level->LevelTiles);
        EXPECT_EQ(level->StartPnt, row.start);
        EXPECT_EQ(level->StartInPresent, row.present);
        EXPECT_EQ(level->EnableEpochflip, row.swap);
        EXPECT_EQ(level->Mirror, row.mirror);
        EXPECT_EQ(level->AllowBothTiles, row.allowBothTiles);
        EXPECT_EQ(level->FadeOut, row.fadeOut);

        EXPECT_EQ(keysOf(*level), byCell(row.keys));
        EXPECT_EQ(teleportsOf(*level), byCell(row.teleports));
        // The cross-cast reaches the picks the Probe recorded while locksOf ran SetPickLocation
        // over the map.
        EXPECT_EQ(locksOf(*level, dynamic_cast<PickLog&>(*level).picks), byCell(row.locks));

        // Seeded with a cell no row lists so InitMovingPlat must replace it: a level without
        // platforms has to leave the list empty rather than keep (1, 1).
        level->MovingPlatLoc = {{1, 1}};
        level->InitMovingPlat();
        std::vector<Point> cells;
        // The expected cells follow the table's order, and so must the level's list, since this
        // comparison is not sorted.
        for (const PlatformPath& path : row.paths) cells.emplace_back(path.column, path.row);
        EXPECT_EQ(level->MovingPlatLoc, cells);
        std::vector<PlatformPath> paths;
        for (const Point& cell : level->MovingPlatLoc) {
            auto platform = std::make_shared<MovingPlatform>("Normal");
            // Each listed cell gets a fresh platform so one cell's path cannot show up in
            // another's.
            level->SetMovPath(platform, int(cell.x), int(cell.y));
            paths.push_back(pathOf(*platform, int(cell.x), int(cell.y)));
        }
        EXPECT_EQ(paths, row.paths);
        // A cell the level does not list leaves the platform alone.
        auto idle = std::make_shared<MovingPlatform>("Normal");
        level->SetMovPath(idle, 0, 0);
        EXPECT_FALSE(idle->GoesOffX || idle->GoesOffY || idle->MoveStart || idle->MoveEnd);

        // Both sides are sets of situation names, so the level must win in exactly the situations
        // its rule lists and no others.
        EXPECT_EQ(winsOf(*level), winsOf(row.win));
    }
}

TEST_F(LevelData, TheFactoryMakesTheLevelOfEachIndex) {
    // Indexes run from 0 to 39; one step outside either end gives null.
    EXPECT_EQ(createLevel(-1), nullptr);
    EXPECT_EQ(createLevel(40), nullptr);
    for (const Row& row : Rows) {
        auto level = createLevel(row.number - 1);
        ASSERT_TRUE(level) << row.number;
        // Compared with the bare class, so createLevel must make the level class itself, not a
        // subclass of it.
        EXPECT_EQ(typeid(*level), *row.kind.type) << row.number;
        // Making a level through the factory also asks for its map, at the path
        // LevelHooks::mapPath gives for the level's number.
        EXPECT_EQ(assets->requested.back(), LevelHooks::mapPath(row.number));
    }
}

TEST_F(LevelData, StoryTextsAreMadeVerbatimInTheirEras) {
    for (const Row& row : Rows) {
        SCOPED_TRACE("Level" + std::to_string(row.number));
        auto level = made(row);
        level->Area = std::make_shared<engine::Scene>();
        level->AddText();
        level->Area->updateLists();
        std::vector<Line> expected;
        for (const Line& line : Lines)
            if (line.level == row.number) expected.push_back(line);
        // The counts must match before texts are paired with table lines by index.
        ASSERT_EQ(level->AddedText.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const TypingText& text = *level->AddedText[i];
            const Line& line = expected[i];
            EXPECT_EQ(text.TotalText, line.text);
            // A text moved clear of the HUD only has to end up left of its table x; the exact spot
            // is checked by the layout-rule test.
            if (line.movedClearOfHud) EXPECT_LT(text.get_x(), line.x) << line.text;
            else EXPECT_EQ(text.get_x(), line.x) << line.text;
            EXPECT_EQ(text.get_y(), line.y);
            // DisplayX follows the final x, moved or not, while DisplayY stays at the table's y.
            EXPECT_EQ(text.DisplayX, text.get_x());
            EXPECT_EQ(text.DisplayY, line.y);
            EXPECT_EQ(text.TimeDelay, line.timeDelay);
            EXPECT_EQ(text.PresentEnabled, line.era != Era::Past) << line.text;
            EXPECT_EQ(text.PastEnabled, line.era != Era::Present) << line.text;
            // Only texts shown at start belong to the level's scene after AddText.
            EXPECT_EQ(text.get_scene() == level->Area.get(), line.shownAtStart) << line.text;
        }
    }
}

// Every story text of the forty levels, whole and in each era it shows in, stands
// clear of the music, sound and pause icons (which show in both eras) by the
// layout's margin, and on the screen.
TEST_F(LevelData, StoryTextsStandClearOfTheHudIcons) {
    for (const Row& row : Rows) {
        // Built through createLevel rather than made, so the level checked is the real class with
        // its HUD buttons, not a Probe.
        auto level = createLevel(row.number - 1);
        ASSERT_TRUE(level && level->VolBut && level->SoundBut && level->PauseBut) << row.number;
        level->Area = std::make_shared<engine::Scene>();
        level->AddText();
        for (const auto& text : level->AddedText) {
            // The box uses typedSize for both width and height, placed at the text's final
            // position.
            const Point size = text->typedSize();
            const platform::Rectangle box(text->get_x(), text->get_y(), size.x, size.y);
            const std::string where = "level " + std::to_string(row.number) + ", \"" + text->TotalText + "\" at (" +
                                      std::to_string(box.x) + ", " + std::to_string(box.y) + ")";
            // The text must start at or right of 0 and end at or left of MaxX.
            EXPECT_GE(box.x, 0) << where;
            EXPECT_LE(box.x + box.width, level->MaxX) << where;
            for (bool present : {true, false}) {
                if (!(present ? text->PresentEnabled : text->PastEnabled)) continue;
                // The icons show in both eras, so each is checked in every era the text shows in.
                const engine::Entity* icons[] = {level->VolBut.get(), level->SoundBut.get(), level->PauseBut.get()};
                for (const engine::Entity* icon : icons) {
                    // Each icon's rectangle is grown by HudMargin on every side before testing.
                    const double m = LevelHooks::HudMargin;
                    const platform::Rectangle clear(icon->get_x() - m, icon->get_y() - m, icon->width + 2 * m,
                                                    icon->height + 2 * m);
                    // Strict comparisons: a box that only touches the grown rectangle's edge does
                    // not count as overlapping it.
                    const bool overlap = box.left() < clear.right() && clear.left() < box.right() &&
                                         box.top() < clear.bottom() && clear.top() < box.bottom();
                    EXPECT_FALSE(overlap)
                        << where << " reaches under the icon at x " << icon->get_x() << " in the "
                        << (present ? "present" : "past");
                }
            }
        }
    }
}

// The layout rule on its own, one situation per row.
TEST_F(LevelData, TextsReachingUnderTheHudIconsMoveLeftOrBelowThem) {
    const std::string wide(60, 'W');  // wider than the room left of the icons
    struct Case {
        const char* name;
        std::string text;
        double x, y;
        bool movedLeft, movedDown;
    };
    // y 35 lies below the icons plus margin and stays; y 15 at x 450 runs under them and moves
    // left; x 780 at y 0 moves left too; the 60-letter line cannot fit left of them, so it moves
    // down and keeps its x.
    const std::vector<Case> cases{
        {"far from the icons", "Short.", 100, 15, false, false},
        {"below the icons' margin", "This is wrong...I shouldn't be here.", 450, 35, false, false},
        {"under the icons", "This is wrong...I shouldn't be here.", 450, 15, true, false},
        {"running off the top right", "Short.", 780, 0, true, false},
        {"too wide to fit left of them", wide, 20, 10, false, true},
    };
    for (const Case& c : cases) {
        TypingText text(c.text);
        text.set_x(c.x);
        text.set_y(c.y);
        LevelHooks::keepClearOfHud(text);
        const double width = text.typedSize().x;
        // Moved left means the right edge ends exactly HudMargin short of HudIconsLeft.
        if (c.movedLeft) EXPECT_EQ(text.get_x() + width, BaseLevel::HudIconsLeft - LevelHooks::HudMargin) << c.name;
        else EXPECT_EQ(text.get_x(), c.x) << c.name;
        // Moved down means the top lands exactly HudMargin below HudIconsHeight.
        EXPECT_EQ(text.get_y(), c.movedDown ? BaseLevel::HudIconsHeight + LevelHooks::HudMargin : c.y) << c.name;
    }
}

TEST_F(LevelData, LevelOneShowsTheTitleCardAndTheMovementHint) {
    auto level = made(Rows[0]);
    level->Area = std::make_shared<engine::Scene>();
    level->AddText();
    level->Area->updateLists();
    // Level 1 makes no typing texts; it adds two custom entities to the scene instead.
    EXPECT_TRUE(level->AddedText.empty());
    std::vector<CustomEntity*> shown;
    level->Area->getClass(shown);
    ASSERT_EQ(shown.size(), 2u);
    // The order of the two in the scene is not relied on: the FadeEntity is taken as the hint and
    // the other as the card.
    auto* hint = dynamic_cast<FadeEntity*>(shown[0]) ? shown[0] : shown[1];
    auto* card = hint == shown[0] ? shown[1] : shown[0];
    EXPECT_EQ(card->get_x(), 0);
    EXPECT_EQ(card->get_y(), 0);
    EXPECT_EQ(card->get_layer(), 99);
    EXPECT_TRUE(card->get_graphic());
    ASSERT_TRUE(dynamic_cast<FadeEntity*>(hint));
    EXPECT_EQ(hint->get_x(), 675);
    EXPECT_EQ(hint->get_y(), 437);
    EXPECT_TRUE(dynamic_cast<FadeEntity*>(hint)->FadeImage);
    EXPECT_EQ(hint->get_layer(), 99);  // behind the pause overlay, like the card
}

TEST_F(LevelData, LevelEightsHelpTextCarriesTheSwapKeyGlyph) {
    auto level = made(Rows[7]);
    level->AddText();
    // Level 8 makes three texts, and the third is the help line, matching the order of its Lines
    // rows.
    ASSERT_EQ(level->AddedText.size(), 3u);
    TypingText& help = *level->AddedText[2];
    EXPECT_EQ(help.ButtonType, "ButtonLeft");
    EXPECT_EQ(help.Center, Point(75, 11));
    // The special graphic is a Text showing "Z" at size 19, and the current special graphic starts
    // as the default one.
    auto glyph = std::dynamic_pointer_cast<engine::graphics::Text>(help.DefaultSpecialGraphic);
    ASSERT_TRUE(glyph);
    EXPECT_EQ(glyph->get_text(), "Z");
    EXPECT_EQ(glyph->format().size, 19);
    EXPECT_EQ(help.SpecialGraphic, help.DefaultSpecialGraphic);
    // The key stands on the text's line, not above it.
    help.Finish();
    const auto line = help.CurrentText->field().lineBounds(0);
    EXPECT_GT(line.height, 0);
    // The glyph's top is its y plus its first line's offset; it must equal the help line's top,
    // with equal line heights.
    EXPECT_EQ(glyph->y + glyph->field().lineBounds(0).y, line.y);
    EXPECT_EQ(glyph->field().lineBounds(0).height, line.height);
}

// The edges of each win rule, one situation per row.
TEST_F(LevelData, WinRulesTurnTrueExactlyAtTheirBounds) {
    struct Case {
        const char* name;
        int level;
        double x;
        double y;
        int frame;
        std::vector<int> keysDown;
        bool hidden; // Level38's device hidden
        bool wins;
    };
    // Bounds traced: level 1 loses at x 762 and wins at 763; level 36 wins at x -10 and loses at
    // -9.5; level 35 wins at y 402 but not at 401, and loses at x -9; level 40 wins at frame 501
    // with key 81 held, while frame 500 or another key is not enough.
    const std::vector<Case> cases{
        {"right edge one pixel short", 1, 762, 400, 0, {}, false, false},
        {"right edge reached", 1, 763, 400, 0, {}, false, true},
        {"right edge in level 12", 12, 763, 100, 0, {}, false, true},
        {"left box at 2", 36, -10, 400, 0, {}, false, true},
        {"left box at 2.5", 36, -9.5, 400, 0, {}, false, false},
        {"left edge of level 37", 37, -12, 100, 0, {}, false, true},
        {"low left edge, box top 424", 35, -10, 401, 0, {}, false, false},
        {"low left edge, box top 425", 35, -10, 402, 0, {}, false, true},
        {"low left edge, further right", 35, -9, 450, 0, {}, false, false},
        {"left edge before hiding", 38, -10, 400, 0, {}, false, false},
        {"left edge after hiding", 38, -10, 400, 0, {}, true, true},
        {"hidden, not at the edge", 38, 100, 400, 0, {}, true, false},
        {"Q held at step 500", 40, 400, 400, 500, {81}, false, false},
        {"Q held at step 501", 40, 400, 400, 501, {81}, false, true},
        {"another key at step 501", 40, 400, 400, 501, {80}, false, false},
        {"Q released after a later key", 40, 400, 400, 501, {90}, false, false},
        {"exit door level at the right edge", 7, 763, 400, 0, {}, false, false},
        {"exit door level at the left edge", 34, -10, 400, 0, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows[level - 1] is that level's row; made runs LevelData before the win check.
        auto level = made(Rows[std::size_t(c.level - 1)]);
        level->State = "Play";
        level->PlayerModel = std::make_shared<MainCharacterModel>(25);
        level->PlayerModel->set_x(c.x);
        level->PlayerModel->set_y(c.y);
        level->CurrentFrame = c.frame;
        for (int code : c.keysDown) level->mKeyDown.press(code);
        // SetHat marks Level38's device as hidden; only the hidden cases cast, so only Level38
        // rows reach the cast.
        if (c.hidden) dynamic_cast<Level38&>(*level).SetHat = true;
        EXPECT_EQ(level->checkWin(), c.wins);
    }
}

TEST_F(LevelData, WinRulesWithoutAPlayerAreFalse) {
    for (const Row& row : Rows) {
        auto level = made(row);
        level->State = "Play";
        // No PlayerModel is set, so every level's checkWin must return false here.
        EXPECT_FALSE(level->checkWin()) << row.number;
    }
}
