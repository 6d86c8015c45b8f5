/*
 * Tests Core's static helpers. Math and colour utilities are checked through a table of deferred
 * calls, and there are separate tests for frame lists, argument errors, the seeded random
 * generator, movement helpers that write through an object's set_x and set_y, volume and pan
 * limits, the lazily built console, bitmaps, tweens and the bitmap cache behind an asset library.
 * Several tests change shared Core state, such as the seed, the console, the global tweener, the
 * bitmap cache and the registered libraries, and undo most of those changes before they end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Core.hpp"

using engine::Core;

namespace {

// Each case defers its call in a lambda so it runs inside the test. Integer colour results are
// widened to double so one tolerance check fits every case.
struct ValueCase {
    const char* what;
    std::function<double()> actual;
    double expected;
};

class UtilityValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(UtilityValues, GiveTheExpectedValue) {
    const auto& c = GetParam();
    EXPECT_NEAR(c.actual(), c.expected, 1e-12) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Core, UtilityValues,
    ::testing::Values(
        ValueCase{"clamp inside reversed", [] { return Core::clamp(5, 10, 0); }, 5},
        ValueCase{"clamp above reversed", [] { return Core::clamp(15, 10, 0); }, 10},
        ValueCase{"clamp below reversed", [] { return Core::clamp(-1, 10, 0); }, 0},
        ValueCase{"clamp normal", [] { return Core::clamp(12, 0, 10); }, 10},
        ValueCase{"scaleClamp beyond", [] { return Core::scaleClamp(15, 0, 10, 100, 0); }, 0},
        ValueCase{"scaleClamp inside", [] { return Core::scaleClamp(5, 0, 10, 100, 0); }, 50},
        ValueCase{"scale not limited", [] { return Core::scale(20, 0, 10, 0, 1); }, 2},
        ValueCase{"approach far", [] { return Core::approach(0, 10, 3); }, 3},
        ValueCase{"approach close", [] { return Core::approach(9, 10, 3); }, 10},
        ValueCase{"lerp", [] { return Core::lerp(2, 4, 0.25); }, 2.5},
        ValueCase{"sign NaN", [] { return Core::sign(std::nan("")); }, 0},
        ValueCase{"sign negative", [] { return Core::sign(-0.5); }, -1},
        ValueCase{"round up", [] { return Core::round(1.25, 1); }, 1.3},
        ValueCase{"round negative", [] { return Core::round(-1.25, 1); }, -1.2},
        ValueCase{"round half", [] { return Core::round(-2.5, 0); }, -2},
        ValueCase{"angle up", [] { return Core::angle(0, 0, 0, -1); }, 90},
        ValueCase{"angle down", [] { return Core::angle(0, 0, 0, 1); }, 270},
        ValueCase{"angle left", [] { return Core::angle(0, 0, -1, 0); }, 180},
        ValueCase{"angleDifference wraps", [] { return Core::angleDifference(350, 10); }, 20},
        ValueCase{"angleDifference back", [] { return Core::angleDifference(10, 350); }, -20},
        ValueCase{"angleDifference 180 stays", [] { return Core::angleDifference(0, 180); }, 180},
        ValueCase{"angleDifference many turns", [] { return Core::angleDifference(0, 3610); }, 10},
        ValueCase{"distance", [] { return Core::distance(0, 0, 3, 4); }, 5},
        ValueCase{"distanceSquared", [] { return Core::distanceSquared(1, 1); }, 2},
        ValueCase{"rects touching", [] { return Core::distanceRects(0, 0, 10, 10, 10, 0, 10, 10); }, 0},
        ValueCase{"rects corner", [] { return Core::distanceRects(0, 0, 10, 10, 13, 14, 5, 5); }, 5},
        ValueCase{"rects above", [] { return Core::distanceRects(0, 20, 10, 10, 0, 0, 10, 5); }, 15},
        ValueCase{"rect point on edge", [] { return Core::distanceRectPoint(10, 5, 0, 0, 10, 10); }, 0},
        ValueCase{"rect point corner", [] { return Core::distanceRectPoint(13, 14, 0, 0, 10, 10); }, 5},
        ValueCase{"hue green", [] { return Core::getColorHue(0x00FF00); }, 1.0 / 3},
        ValueCase{"hue grey", [] { return Core::getColorHue(0x808080); }, 0},
        ValueCase{"saturation black", [] { return Core::getColorSaturation(0); }, 0},
        ValueCase{"value", [] { return Core::getColorValue(0x0033FF); }, 1},
        ValueCase{"HSV red", [] { return double(Core::getColorHSV(0, 1, 1)); }, double(0xFF0000)},
        ValueCase{"HSV cyan", [] { return double(Core::getColorHSV(0.5, 1, 1)); }, double(0x00FFFF)},
        ValueCase{"HSV full turn", [] { return double(Core::getColorHSV(1, 1, 1)); }, double(0xFF0000)},
        ValueCase{"HSV negative", [] { return double(Core::getColorHSV(-0.5, 1, 1)); }, 0},
        ValueCase{"colorLerp half", [] { return double(Core::colorLerp(0xFF000000, 0xFFFFFFFF, 0.5)); },
                  double(0xFF7F7F7Fu)},
        ValueCase{"colorLerp start", [] { return double(Core::colorLerp(0x11223344, 0x55667788, 0)); },
                  double(0x11223344)},
        ValueCase{"colorLerp default", [] { return double(Core::colorLerp(0x11223344, 0x55667788)); },
                  double(0x55667788)},
        ValueCase{"RGB unmasked", [] { return double(Core::getColorRGB(1, 2, 3)); }, double(0x010203)},
        ValueCase{"next loops", [] { return double(Core::next(3, std::vector<int>{1, 2, 3})); }, 1},
        ValueCase{"next stops", [] { return double(Core::next(3, std::vector<int>{1, 2, 3}, false)); }, 3},
        ValueCase{"next no loop", [] { return double(Core::next(1, std::vector<int>{1, 2, 3}, false)); }, 2},
        ValueCase{"prev loops", [] { return double(Core::prev(1, std::vector<int>{1, 2, 3})); }, 3},
        ValueCase{"prev stops", [] { return double(Core::prev(1, std::vector<int>{1, 2, 3}, false)); }, 1},
        ValueCase{"next of missing", [] { return double(Core::next(9, std::vector<int>{1, 2, 3})); }, 1},
        ValueCase{"swap", [] { return double(Core::swap(1, 1, 2)); }, 2}),
    [](const auto& param) {
        // gtest parameter names may hold only letters, digits and underscores, so every other
        // character in the description becomes '_'.
        std::string name = param.param.what;
        for (auto& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(CoreFrames, StepUpDownAndSingle) {
    // Frames run from start to end inclusive by step, counting down when end is below start. Equal
    // ends give one frame.
    EXPECT_EQ(Core::frames(1, 7, 2), (std::vector<int>{1, 4, 7}));
    EXPECT_EQ(Core::frames(5, 1), (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_EQ(Core::frames(3, 3), (std::vector<int>{3}));
}

TEST(CoreErrors, BadArgumentsRaiseInsteadOfLoopingOrDividingByZero) {
    // A negative step, an empty list and an empty source range for scale each throw
    // std::invalid_argument. Choosing from an empty list throws too, with the message checked
    // here.
    EXPECT_THROW(Core::frames(1, 7, -1), std::invalid_argument);
    EXPECT_THROW(Core::next(1, std::vector<int>{}), std::invalid_argument);
    EXPECT_THROW(Core::prev(1, std::vector<int>{}, false), std::invalid_argument);
    EXPECT_THROW(Core::scale(1, 5, 5, 0, 1), std::invalid_argument);
    try {
        Core::_choose(std::vector<int>{});
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Can't choose a random element on an empty array");
    }
    EXPECT_THROW(Core::choose(std::vector<int>{}), std::invalid_argument);
}

TEST(CoreRandom, ParkMillerSequenceAndSeedLimits) {
    // Each draw multiplies the seed by 16807 modulo 2147483647. From seed 1 the seed becomes
    // 16807, then 16807 * 16807 = 282475249. rand(10) is floor(282475249 / 2147483647 * 10), which
    // is 1.
    Core::_seed = 1;
    EXPECT_DOUBLE_EQ(Core::random(), 16807.0 / 2147483647.0);
    EXPECT_EQ(Core::_seed, 16807);
    EXPECT_EQ(Core::rand(10), 1);
    EXPECT_EQ(Core::_seed, 16807 * 16807);

    // Seeds are kept within 1 to 2147483646: 0 becomes 1 and 2147483647 becomes 2147483646.
    EXPECT_EQ(Core::set_randomSeed(0), 1);
    EXPECT_EQ(Core::_seed, 1);
    EXPECT_EQ(Core::set_randomSeed(2147483647), 2147483646);
    EXPECT_EQ(Core::randomSeed, 2147483646);

    // One seed, one sequence across choose, shuffle and rand.
    auto run = [] {
        Core::set_randomSeed(42);
        std::vector<int> list{1, 2, 3, 4, 5, 6};
        Core::shuffle(list);
        list.push_back(Core::choose(7, 8, 9));
        list.push_back(Core::choose(std::vector<int>{10, 11, 12}));
        list.push_back(Core::rand(1000));
        return list;
    };
    EXPECT_EQ(run(), run());

    Core::set_randomSeed(5);
    // choose with a single value returns it, but it still draws once, moving the seed from 5 to 5
    // * 16807.
    EXPECT_EQ(Core::choose(4), 4);
    EXPECT_EQ(Core::_seed, 5 * 16807);
}

TEST(CoreRandom, RandomizeSeedStaysInRange) {
    for (int i = 0; i < 20; ++i) {
        // randomizeSeed keeps the public randomSeed and the working seed equal and in range.
        Core::randomizeSeed();
        EXPECT_GE(Core::randomSeed, 1);
        EXPECT_LE(Core::randomSeed, 2147483646);
        EXPECT_EQ(Core::_seed, Core::randomSeed);
    }
}

// Counts setter calls so the test can check that the movement helpers write through set_x and
// set_y.
struct Mover {
    double x = 0, y = 0;
    int sets = 0;
    void set_x(double v) { x = v; ++sets; }
    void set_y(double v) { y = v; ++sets; }
};

TEST(CoreMovement, PositionedObjectsMoveThroughTheirSetters) {
    Mover m;
    // stepTowards moves at most 4 per call and stops on the target, so from 4 toward 5 it lands on
    // 5.
    Core::stepTowards(m, 10, 0, 4);
    EXPECT_DOUBLE_EQ(m.x, 4);
    Core::stepTowards(m, 5, 0, 4);
    EXPECT_DOUBLE_EQ(m.x, 5);

    platform::Point anchor(0, 0);
    m.x = 30; m.y = 40;
    // The point 30,40 lies 50 from the anchor, and anchoring to 10 keeps its direction, giving
    // 6,8.
    Core::anchorTo(m, anchor, 10);
    EXPECT_NEAR(m.x, 6, 1e-12);
    EXPECT_NEAR(m.y, 8, 1e-12);
    m.x = 0; m.y = 0;
    Core::anchorTo(m, anchor, -1);  // a zero offset has no direction: it stays
    EXPECT_EQ(m.x, 0);
    EXPECT_EQ(m.y, 0);

    // From 1,1 a length of 2 at 90 degrees leaves x at 1 and moves y up to -1.
    Core::angleXY(m, 90, 2, 1, 1);  // 90 degrees points up
    EXPECT_NEAR(m.x, 1, 1e-12);
    EXPECT_NEAR(m.y, -1, 1e-12);

    platform::Point p(10, 0);
    Core::rotateAround(p, anchor, 90);
    EXPECT_NEAR(p.x, 0, 1e-12);
    EXPECT_NEAR(p.y, -10, 1e-12);

    // clampInRect with padding 2 pulls the point 1,-1 inside the padded rectangle to 2,2.
    Core::clampInRect(m, 0, 0, 10, 10, 2);
    EXPECT_DOUBLE_EQ(m.x, 2);
    EXPECT_DOUBLE_EQ(m.y, 2);
    EXPECT_GT(m.sets, 0);
}

TEST(CoreStatics, VolumePanAndConsole) {
    // Volume is only bounded below at 0, while pan is held within -1 to 1. Both are put back to 1
    // and 0 for later tests.
    EXPECT_EQ(Core::set_volume(-3), 0);
    EXPECT_EQ(Core::set_volume(5), 5);
    EXPECT_EQ(Core::set_pan(2), 1);
    EXPECT_EQ(Core::set_pan(-2), -1);
    Core::set_volume(1);
    Core::set_pan(0);

    // consoleEnabled is false until get_console builds the console, and a Core::log made before
    // that is dropped.
    Core::_console.reset();
    Core::log("a", 1);
    EXPECT_FALSE(Core::consoleEnabled());
    engine::Console& console = Core::get_console();
    EXPECT_EQ(&console, &Core::get_console());
    EXPECT_TRUE(Core::consoleEnabled());
    // What the console held before (a banner, its default watches) stays.
    const auto logged = console.logLines().size();
    const auto watched = console.watchList().size();
    Core::log("a", 1);
    Core::log("two\nlines");
    EXPECT_EQ(std::vector<std::string>(console.logLines().begin() + logged, console.logLines().end()),
              (std::vector<std::string>{"a 1", "two", "lines"}));
    Core::watch("health", "speed");
    EXPECT_EQ(std::vector<std::string>(console.watchList().begin() + watched, console.watchList().end()),
              (std::vector<std::string>{"health", "speed"}));
    Core::_console.reset();
}

TEST(CoreBitmaps, CreateAndRemove) {
    // The bitmap is filled with the given 32-bit colour. removeBitmap disposes a cached bitmap and
    // returns false once nothing is cached under that name.
    auto bmp = Core::createBitmap(4, 3, true, 0x80FF0000);
    EXPECT_EQ(bmp->width(), 4);
    EXPECT_EQ(bmp->getPixel32(1, 1), 0x80FF0000u);
    Core::_bitmap["mem"] = bmp;
    EXPECT_TRUE(Core::removeBitmap("mem"));
    EXPECT_TRUE(bmp->disposed());
    EXPECT_FALSE(Core::removeBitmap("mem"));
}

} // namespace

#include "engine/Entity.hpp"
#include "engine/Tweener.hpp"
#include "engine/tweens/misc/MultiVarTween.hpp"
#include "platform/AssetLibrary.hpp"
#include "platform/Assets.hpp"

namespace {

TEST(CoreTween, GoesToTheObjectsOwnTweenerAndWaitsForItsDelay) {
    // With fixed on, a 3 step tween on the entity's own tweener reaches its target after three
    // updates.
    Core::fixed = true;
    auto entity = std::make_shared<engine::Entity>();
    auto t = Core::tween(entity.get(), {{"x", 30}}, 3);
    ASSERT_TRUE(t);
    EXPECT_TRUE(entity->get_hasTween());
    for (int i = 0; i < 3; ++i) entity->updateTweens();
    EXPECT_DOUBLE_EQ(entity->get_x(), 30);

    // A delayed tween: nothing now, the options lose their delay, an alarm on
    // the global tweener starts the tween after 2 steps.
    auto other = std::make_shared<engine::Entity>();
    engine::TweenOptions options;
    options.delay = 2;
    // A delayed tween returns null and clears the delay in the caller's options. After 2 updates
    // of the global tweener, the tween appears on the object. clearTweens leaves the global
    // tweener empty for later tests.
    EXPECT_EQ(Core::tween(other.get(), {{"y", 10}}, 1, &options), nullptr);
    EXPECT_FALSE(options.delay);
    EXPECT_FALSE(other->get_hasTween());
    Core::tweener->updateTweens();
    EXPECT_FALSE(other->get_hasTween());
    Core::tweener->updateTweens();
    EXPECT_TRUE(other->get_hasTween());
    other->updateTweens();
    EXPECT_DOUBLE_EQ(other->get_y(), 10);
    Core::tweener->clearTweens();
}

// A library that makes a 1x1 bitmap for "Sheet.png" and counts its loads.
class CountingLibrary : public platform::AssetLibrary {
public:
    int loads = 0;
    bool exists(const std::string& id, std::optional<platform::AssetType>) const override { return id == "Sheet.png"; }
    std::optional<std::string> getPath(const std::string& id) const override { return id; }
    std::shared_ptr<platform::BitmapData> getBitmapData(const std::string&) override {
        ++loads;
        return platform::BitmapData::create(1, 1);
    }
};

TEST(CoreBitmaps, CacheLoadsOncePerSource) {
    auto library = std::make_shared<CountingLibrary>();
    platform::Assets::registerLibrary("coretest", library);
    // Ids are prefixed with the registered library name. A second get returns the cached pointer
    // without loading again.
    auto first = Core::getBitmap("coretest:Sheet.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(Core::getBitmap("coretest:Sheet.png"), first);
    EXPECT_EQ(library->loads, 1);
    EXPECT_TRUE(Core::removeBitmap("coretest:Sheet.png"));
    // Removing the cached entry forces a fresh load, making a different bitmap and a second load.
    EXPECT_NE(Core::getBitmap("coretest:Sheet.png"), first);
    EXPECT_EQ(library->loads, 2);
    // An asset the library lacks yields null and leaves no cache entry. The cleanup removes the
    // entry and unregisters the libraries.
    EXPECT_EQ(Core::getBitmap("coretest:Missing.png"), nullptr);
    EXPECT_EQ(Core::_bitmap.count("coretest:Missing.png"), 0u);
    Core::removeBitmap("coretest:Sheet.png");
    platform::Assets::reset();
}

} // namespace
