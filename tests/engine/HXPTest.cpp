/*
 * Checks the static HXP helpers: number, angle, distance and colour functions through one
 * parameterized table, frame ranges, argument errors, the Park-Miller random generator and its
 * seed, movement helpers that write through an object's setters, volume and pan limits, the
 * console made on first ask, the bitmap cache fed by an asset library, and tweens with and without
 * a delay. Many of these tests change HXP's shared static state (_seed, _console, _bitmap,
 * tweener, volume, pan), so each one sets what it reads and resets what it built before it ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/HXP.hpp"

using engine::HXP;

namespace {

// One row of the table: a label that also becomes the test name, the call to check and the value
// it must give. The call sits in a lambda so it runs inside the test body, and it returns double
// so integer and colour results can share one row type.
struct ValueCase {
    const char* what;
    std::function<double()> actual;
    double expected;
};

class UtilityValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(UtilityValues, GiveTheExpectedValue) {
    const auto& c = GetParam();
    // The 1e-12 tolerance lets results such as the one third of the green hue match without exact
    // floating equality.
    EXPECT_NEAR(c.actual(), c.expected, 1e-12) << c.what;
}

// Worked rows: clamp accepts its bounds in either order, so clamp(15, 10, 0) gives 10; scaleClamp
// maps 15 from [0, 10] onto [100, 0] as -50 and then limits it to 0; angle counts y downward, so
// (0, -1) is 90; angleDifference gives the shortest signed turn, so 3610 is ten full turns plus
// 10; round sends halves upward, so -1.25 becomes -1.2 and -2.5 becomes -2; the corner rectangles
// are 3 and 4 apart, giving 5.
INSTANTIATE_TEST_SUITE_P(
    HXP, UtilityValues,
    ::testing::Values(
        ValueCase{"clamp inside reversed", [] { return HXP::clamp(5, 10, 0); }, 5},
        ValueCase{"clamp above reversed", [] { return HXP::clamp(15, 10, 0); }, 10},
        ValueCase{"clamp below reversed", [] { return HXP::clamp(-1, 10, 0); }, 0},
        ValueCase{"clamp normal", [] { return HXP::clamp(12, 0, 10); }, 10},
        ValueCase{"scaleClamp beyond", [] { return HXP::scaleClamp(15, 0, 10, 100, 0); }, 0},
        ValueCase{"scaleClamp inside", [] { return HXP::scaleClamp(5, 0, 10, 100, 0); }, 50},
        ValueCase{"scale not limited", [] { return HXP::scale(20, 0, 10, 0, 1); }, 2},
        ValueCase{"approach far", [] { return HXP::approach(0, 10, 3); }, 3},
        ValueCase{"approach close", [] { return HXP::approach(9, 10, 3); }, 10},
        ValueCase{"lerp", [] { return HXP::lerp(2, 4, 0.25); }, 2.5},
        ValueCase{"sign NaN", [] { return HXP::sign(std::nan("")); }, 0},
        ValueCase{"sign negative", [] { return HXP::sign(-0.5); }, -1},
        ValueCase{"round up", [] { return HXP::round(1.25, 1); }, 1.3},
        ValueCase{"round negative", [] { return HXP::round(-1.25, 1); }, -1.2},
        ValueCase{"round half", [] { return HXP::round(-2.5, 0); }, -2},
        ValueCase{"angle up", [] { return HXP::angle(0, 0, 0, -1); }, 90},
        ValueCase{"angle down", [] { return HXP::angle(0, 0, 0, 1); }, 270},
        ValueCase{"angle left", [] { return HXP::angle(0, 0, -1, 0); }, 180},
        ValueCase{"angleDifference wraps", [] { return HXP::angleDifference(350, 10); }, 20},
        ValueCase{"angleDifference back", [] { return HXP::angleDifference(10, 350); }, -20},
        ValueCase{"angleDifference 180 stays", [] { return HXP::angleDifference(0, 180); }, 180},
        ValueCase{"angleDifference many turns", [] { return HXP::angleDifference(0, 3610); }, 10},
        ValueCase{"distance", [] { return HXP::distance(0, 0, 3, 4); }, 5},
        ValueCase{"distanceSquared", [] { return HXP::distanceSquared(1, 1); }, 2},
        ValueCase{"rects touching", [] { return HXP::distanceRects(0, 0, 10, 10, 10, 0, 10, 10); }, 0},
        ValueCase{"rects corner", [] { return HXP::distanceRects(0, 0, 10, 10, 13, 14, 5, 5); }, 5},
        ValueCase{"rects above", [] { return HXP::distanceRects(0, 20, 10, 10, 0, 0, 10, 5); }, 15},
        ValueCase{"rect point on edge", [] { return HXP::distanceRectPoint(10, 5, 0, 0, 10, 10); }, 0},
        ValueCase{"rect point corner", [] { return HXP::distanceRectPoint(13, 14, 0, 0, 10, 10); }, 5},
        ValueCase{"hue green", [] { return HXP::getColorHue(0x00FF00); }, 1.0 / 3},
        ValueCase{"hue grey", [] { return HXP::getColorHue(0x808080); }, 0},
        ValueCase{"saturation black", [] { return HXP::getColorSaturation(0); }, 0},
        ValueCase{"value", [] { return HXP::getColorValue(0x0033FF); }, 1},
        ValueCase{"HSV red", [] { return double(HXP::getColorHSV(0, 1, 1)); }, double(0xFF0000)},
        ValueCase{"HSV cyan", [] { return double(HXP::getColorHSV(0.5, 1, 1)); }, double(0x00FFFF)},
        ValueCase{"HSV full turn", [] { return double(HXP::getColorHSV(1, 1, 1)); }, double(0xFF0000)},
        ValueCase{"HSV negative", [] { return double(HXP::getColorHSV(-0.5, 1, 1)); }, 0},
        ValueCase{"colorLerp half", [] { return double(HXP::colorLerp(0xFF000000, 0xFFFFFFFF, 0.5)); },
                  double(0xFF7F7F7Fu)},
        ValueCase{"colorLerp start", [] { return double(HXP::colorLerp(0x11223344, 0x55667788, 0)); },
                  double(0x11223344)},
        ValueCase{"colorLerp default", [] { return double(HXP::colorLerp(0x11223344, 0x55667788)); },
                  double(0x55667788)},
        ValueCase{"RGB unmasked", [] { return double(HXP::getColorRGB(1, 2, 3)); }, double(0x010203)},
        ValueCase{"next loops", [] { return double(HXP::next(3, std::vector<int>{1, 2, 3})); }, 1},
        ValueCase{"next stops", [] { return double(HXP::next(3, std::vector<int>{1, 2, 3}, false)); }, 3},
        ValueCase{"next no loop", [] { return double(HXP::next(1, std::vector<int>{1, 2, 3}, false)); }, 2},
        ValueCase{"prev loops", [] { return double(HXP::prev(1, std::vector<int>{1, 2, 3})); }, 3},
        ValueCase{"prev stops", [] { return double(HXP::prev(1, std::vector<int>{1, 2, 3}, false)); }, 1},
        ValueCase{"next of missing", [] { return double(HXP::next(9, std::vector<int>{1, 2, 3})); }, 1},
        ValueCase{"swap", [] { return double(HXP::swap(1, 1, 2)); }, 2}),
    [](const auto& param) {
        // Test names may hold only letters, digits and underscores, so every other character in
        // the label becomes '_', for example "HSV full turn" becomes "HSV_full_turn". Labels must
        // still be distinct after this change.
        std::string name = param.param.what;
        for (auto& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// The third argument counts the frames skipped between entries: from 1 to 7 skipping 2 gives 1, 4,
// 7. With no skip the range counts down one by one when the start is above the end, and equal ends
// give one frame.
TEST(HXPFrames, StepUpDownAndSingle) {
    EXPECT_EQ(HXP::frames(1, 7, 2), (std::vector<int>{1, 4, 7}));
    EXPECT_EQ(HXP::frames(5, 1), (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_EQ(HXP::frames(3, 3), (std::vector<int>{3}));
}

// Each call here would otherwise never end or divide by zero: a negative skip, next or prev over
// an empty list, and scale with equal source bounds. _choose must also give this exact message.
TEST(HXPErrors, BadArgumentsRaiseInsteadOfLoopingOrDividingByZero) {
    EXPECT_THROW(HXP::frames(1, 7, -1), std::invalid_argument);
    EXPECT_THROW(HXP::next(1, std::vector<int>{}), std::invalid_argument);
    EXPECT_THROW(HXP::prev(1, std::vector<int>{}, false), std::invalid_argument);
    EXPECT_THROW(HXP::scale(1, 5, 5, 0, 1), std::invalid_argument);
    try {
        HXP::_choose(std::vector<int>{});
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Can't choose a random element on an empty array");
    }
    EXPECT_THROW(HXP::choose(std::vector<int>{}), std::invalid_argument);
}

// Each draw sets seed = seed * 16807 mod 2147483647 and returns seed / 2147483647. From 1 this
// gives 16807; the next draw gives 16807 * 16807 = 282475249, about 0.1315 of the range, so
// rand(10) is 1.
TEST(HXPRandom, ParkMillerSequenceAndSeedLimits) {
    HXP::_seed = 1;
    EXPECT_DOUBLE_EQ(HXP::random(), 16807.0 / 2147483647.0);
    EXPECT_EQ(HXP::_seed, 16807);
    EXPECT_EQ(HXP::rand(10), 1);
    EXPECT_EQ(HXP::_seed, 16807 * 16807);

    // The seed is held to [1, 2147483646]: 0 becomes 1 and 2147483647 becomes 2147483646, and the
    // value kept is returned.
    EXPECT_EQ(HXP::set_randomSeed(0), 1);
    EXPECT_EQ(HXP::_seed, 1);
    EXPECT_EQ(HXP::set_randomSeed(2147483647), 2147483646);
    EXPECT_EQ(HXP::randomSeed, 2147483646);

    // One seed, one sequence across choose, shuffle and rand.
    auto run = [] {
        // Reseeding at the start of each run makes both runs draw the same numbers, so equal lists
        // show that shuffle, choose and rand all draw from this one seed.
        HXP::set_randomSeed(42);
        std::vector<int> list{1, 2, 3, 4, 5, 6};
        HXP::shuffle(list);
        list.push_back(HXP::choose(7, 8, 9));
        list.push_back(HXP::choose(std::vector<int>{10, 11, 12}));
        list.push_back(HXP::rand(1000));
        return list;
    };
    EXPECT_EQ(run(), run());

    // choose with a single value still takes one draw, so the seed moves from 5 to 5 * 16807 =
    // 84035.
    HXP::set_randomSeed(5);
    EXPECT_EQ(HXP::choose(4), 4);
    EXPECT_EQ(HXP::_seed, 5 * 16807);
}

TEST(HXPRandom, RandomizeSeedStaysInRange) {
    // Twenty tries give some assurance that the random seed stays inside [1, 2147483646] and is
    // copied into _seed each time.
    for (int i = 0; i < 20; ++i) {
        HXP::randomizeSeed();
        EXPECT_GE(HXP::randomSeed, 1);
        EXPECT_LE(HXP::randomSeed, 2147483646);
        EXPECT_EQ(HXP::_seed, HXP::randomSeed);
    }
}

// A plain object with only set_x and set_y; sets counts their calls, so the test can show that HXP
// moves objects through these setters.
struct Mover {
    double x = 0, y = 0;
    int sets = 0;
    void set_x(double v) { x = v; ++sets; }
    void set_y(double v) { y = v; ++sets; }
};

TEST(HXPMovement, PositionedObjectsMoveThroughTheirSetters) {
    Mover m;
    // At most 4 per step along the line: from 0 toward 10 it reaches 4, then toward 5 only 1 is
    // left, so it stops at 5.
    HXP::stepTowards(m, 10, 0, 4);
    EXPECT_DOUBLE_EQ(m.x, 4);
    HXP::stepTowards(m, 5, 0, 4);
    EXPECT_DOUBLE_EQ(m.x, 5);

    platform::Point anchor(0, 0);
    m.x = 30; m.y = 40;
    // (30, 40) is 50 from the anchor, so it is pulled back along the same direction to distance
    // 10: (6, 8).
    HXP::anchorTo(m, anchor, 10);
    EXPECT_NEAR(m.x, 6, 1e-12);
    EXPECT_NEAR(m.y, 8, 1e-12);
    m.x = 0; m.y = 0;
    HXP::anchorTo(m, anchor, -1);  // a zero offset has no direction: it stays
    EXPECT_EQ(m.x, 0);
    EXPECT_EQ(m.y, 0);

    // With y counting downward, a length of 2 at 90 degrees from (1, 1) lands on (1, -1).
    HXP::angleXY(m, 90, 2, 1, 1);  // 90 degrees points up
    EXPECT_NEAR(m.x, 1, 1e-12);
    EXPECT_NEAR(m.y, -1, 1e-12);

    platform::Point p(10, 0);
    // Under the same convention, a turn of 90 degrees moves (10, 0) around the origin to (0, -10).
    HXP::rotateAround(p, anchor, 90);
    EXPECT_NEAR(p.x, 0, 1e-12);
    EXPECT_NEAR(p.y, -10, 1e-12);

    // A padding of 2 narrows the 10 by 10 rectangle to [2, 8] on both axes, so (1, -1) moves to
    // (2, 2).
    HXP::clampInRect(m, 0, 0, 10, 10, 2);
    EXPECT_DOUBLE_EQ(m.x, 2);
    EXPECT_DOUBLE_EQ(m.y, 2);
    EXPECT_GT(m.sets, 0);
}

TEST(HXPStatics, VolumePanAndConsole) {
    // Volume has only a lower limit of 0, so 5 is kept; pan is held to [-1, 1]. The next two lines
    // put back 1 and 0.
    EXPECT_EQ(HXP::set_volume(-3), 0);
    EXPECT_EQ(HXP::set_volume(5), 5);
    EXPECT_EQ(HXP::set_pan(2), 1);
    EXPECT_EQ(HXP::set_pan(-2), -1);
    HXP::set_volume(1);
    HXP::set_pan(0);

    // With no console, log drops its text and does not make one; get_console makes the console
    // once and then keeps returning that same object.
    HXP::_console.reset();
    HXP::log("a", 1);
    EXPECT_FALSE(HXP::consoleEnabled());
    engine::Console& console = HXP::get_console();
    EXPECT_EQ(&console, &HXP::get_console());
    EXPECT_TRUE(HXP::consoleEnabled());
    // What the console held before (a banner, its default watches) stays.
    const auto logged = console.logLines().size();
    const auto watched = console.watchList().size();
    HXP::log("a", 1);
    // Arguments are joined with a space, giving "a 1", and text with a newline becomes one log
    // line for each line.
    HXP::log("two\nlines");
    EXPECT_EQ(std::vector<std::string>(console.logLines().begin() + logged, console.logLines().end()),
              (std::vector<std::string>{"a 1", "two", "lines"}));
    HXP::watch("health", "speed");
    EXPECT_EQ(std::vector<std::string>(console.watchList().begin() + watched, console.watchList().end()),
              (std::vector<std::string>{"health", "speed"}));
    // Dropping the console again leaves none behind for later tests.
    HXP::_console.reset();
}

TEST(HXPBitmaps, CreateAndRemove) {
    // With transparency on, the fill keeps its alpha of 0x80, as the pixel read shows.
    auto bmp = HXP::createBitmap(4, 3, true, 0x80FF0000);
    EXPECT_EQ(bmp->width(), 4);
    EXPECT_EQ(bmp->getPixel32(1, 1), 0x80FF0000u);
    // An entry put straight into the cache is disposed and removed by removeBitmap; a second
    // removal finds nothing and returns false.
    HXP::_bitmap["mem"] = bmp;
    EXPECT_TRUE(HXP::removeBitmap("mem"));
    EXPECT_TRUE(bmp->disposed());
    EXPECT_FALSE(HXP::removeBitmap("mem"));
}

} // namespace

#include "engine/Entity.hpp"
#include "engine/Tweener.hpp"
#include "engine/tweens/misc/MultiVarTween.hpp"
#include "platform/AssetLibrary.hpp"
#include "platform/Assets.hpp"

namespace {

TEST(HXPTween, GoesToTheObjectsOwnTweenerAndWaitsForItsDelay) {
    // With fixed set, a duration of 3 ends after three updateTweens calls on the entity's own
    // tweener.
    HXP::fixed = true;
    auto entity = std::make_shared<engine::Entity>();
    auto t = HXP::tween(entity.get(), {{"x", 30}}, 3);
    ASSERT_TRUE(t);
    EXPECT_TRUE(entity->get_hasTween());
    for (int i = 0; i < 3; ++i) entity->updateTweens();
    EXPECT_DOUBLE_EQ(entity->get_x(), 30);

    // A delayed tween: nothing now, the options lose their delay, an alarm on
    // the global tweener starts the tween after 2 steps.
    auto other = std::make_shared<engine::Entity>();
    engine::TweenOptions options;
    options.delay = 2;
    EXPECT_EQ(HXP::tween(other.get(), {{"y", 10}}, 1, &options), nullptr);
    EXPECT_FALSE(options.delay);
    EXPECT_FALSE(other->get_hasTween());
    // Two steps on the global tweener: after the first the alarm has not fired yet, after the
    // second the tween is on the entity.
    HXP::tweener->updateTweens();
    EXPECT_FALSE(other->get_hasTween());
    HXP::tweener->updateTweens();
    EXPECT_TRUE(other->get_hasTween());
    other->updateTweens();
    EXPECT_DOUBLE_EQ(other->get_y(), 10);
    // Clearing the global tweener leaves no alarm behind for other tests.
    HXP::tweener->clearTweens();
}

// A library that makes a 1x1 bitmap for "Sheet.png" and counts its loads.
class CountingLibrary : public platform::AssetLibrary {
public:
    // Counts getBitmapData calls, so the test can tell a cache hit from a new load.
    int loads = 0;
    // Only "Sheet.png" exists, so "Missing.png" fails to load.
    bool exists(const std::string& id, std::optional<platform::AssetType>) const override { return id == "Sheet.png"; }
    std::optional<std::string> getPath(const std::string& id) const override { return id; }
    std::shared_ptr<platform::BitmapData> getBitmapData(const std::string&) override {
        ++loads;
        return platform::BitmapData::create(1, 1);
    }
};

TEST(HXPBitmaps, CacheLoadsOncePerSource) {
    auto library = std::make_shared<CountingLibrary>();
    // The "hxptest:" prefix sends lookups to this library. A second getBitmap returns the cached
    // bitmap without loading again; after removal a new bitmap is loaded; a failed load gives null
    // and adds no cache entry.
    platform::Assets::registerLibrary("hxptest", library);
    auto first = HXP::getBitmap("hxptest:Sheet.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(HXP::getBitmap("hxptest:Sheet.png"), first);
    EXPECT_EQ(library->loads, 1);
    EXPECT_TRUE(HXP::removeBitmap("hxptest:Sheet.png"));
    EXPECT_NE(HXP::getBitmap("hxptest:Sheet.png"), first);
    EXPECT_EQ(library->loads, 2);
    EXPECT_EQ(HXP::getBitmap("hxptest:Missing.png"), nullptr);
    EXPECT_EQ(HXP::_bitmap.count("hxptest:Missing.png"), 0u);
    HXP::removeBitmap("hxptest:Sheet.png");
    platform::Assets::reset();
}

} // namespace
