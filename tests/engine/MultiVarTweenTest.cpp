// Tweens of members by name, and the colour and alarm tweens.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "engine/Entity.hpp"
#include "engine/Core.hpp"
#include "engine/PropertyTable.hpp"
#include "engine/tweens/misc/Alarm.hpp"
#include "engine/tweens/misc/ColorTween.hpp"
#include "engine/tweens/misc/MultiVarTween.hpp"

using engine::Tweener;
using engine::TweenType;
using engine::tweens::misc::Alarm;
using engine::tweens::misc::ColorTween;
using engine::tweens::misc::MultiVarTween;

namespace {

// A game-style class registering its own members on top of Entity's.
class Crate : public engine::Entity {
    EF_CLASS(Crate, "tests.Crate")
public:
    double weight = 0;
    int setterRuns = 0;
    double get_heat() const { return _heat; }
    double set_heat(double v) {
        ++setterRuns;
        return _heat = v;
    }
    const engine::PropertyTable& propertyTable() const override {
        // The table is built once and lists Entity's members followed by these two. "heat" goes
        // through get_heat and set_heat, so each tween step that writes it increments setterRuns.
        static const engine::PropertyTable table(Entity::propertyTable(), {
            engine::field("weight", &Crate::weight),
            engine::property("heat", &Crate::get_heat, &Crate::set_heat),
        });
        return table;
    }

private:
    double _heat = 0;
};

class MultiVarTweenTest : public ::testing::Test {
protected:
    // Core::fixed is a static, so it is set per test and reset afterwards. With it set, the
    // expectations treat each updateTweens call as one unit of a tween's duration.
    void SetUp() override { engine::Core::fixed = true; }
    void TearDown() override { engine::Core::fixed = false; }
    void steps(int n) {
        for (int i = 0; i < n; ++i) owner.updateTweens();
    }

    Tweener owner;
};

TEST_F(MultiVarTweenTest, MovesMembersThroughTheirSetters) {
    Crate crate;
    auto t = owner.addTween(std::make_shared<MultiVarTween>());
    t->tween(&crate, {{"x", 100}, {"y", 50}, {"heat", 10}, {"weight", -4}}, 10);
    // The duration is 10, so five steps are half way. x goes 0 to 100 and lands on 50, heat goes 0
    // to 10 and lands on 5, and weight goes 0 to -4 and lands on -2.
    steps(5);
    EXPECT_EQ(crate.get_x(), 50);
    // DisplayY only matches if y was written through set_y rather than stored directly.
    EXPECT_EQ(crate.DisplayY, 25) << "through set_y";
    EXPECT_EQ(crate.get_heat(), 5);
    // Five steps give five setter runs, one per step.
    EXPECT_EQ(crate.setterRuns, 5);
    EXPECT_EQ(crate.weight, -2);
    steps(5);
    EXPECT_EQ(crate.get_x(), 100);
}

// A plain record of targets, as option objects are.
struct Goal : engine::Object {
    double weight = 8;
    double heat = 2;
    const engine::PropertyTable& propertyTable() const override {
        // This table has no base table, so only these two names are offered as targets.
        static const engine::PropertyTable table{engine::field("weight", &Goal::weight), engine::field("heat", &Goal::heat)};
        return table;
    }
};

// A tween of Core::tween ends with the object it moves: released mid-tween, the object
// is never written again (the sanitized build catches any write to freed memory), the
// tween leaves its tweener without "finish", and a delayed tween of a released object
// never starts. A copy of the object is another object: releasing it ends nothing.
TEST_F(MultiVarTweenTest, EndsWithTheObjectItMoves) {
    auto goal = std::make_shared<Goal>();
    int finished = 0;
    engine::TweenOptions options;
    options.tweener = &owner;
    options.complete = [&finished](platform::Event&) { ++finished; };
    // weight runs from 8 to 0 over 8 steps, one unit per step. That gives 4 after four steps and 3
    // after the fifth.
    auto t = engine::Core::tween(goal.get(), {{"weight", 0}}, 8, &options);
    ASSERT_TRUE(t);
    steps(4);
    EXPECT_DOUBLE_EQ(goal->weight, 4);
    {
        // The copy is destroyed at the end of this block, and the tween on the original is
        // expected to carry on.
        Goal copy(*goal);
    }
    steps(1);
    EXPECT_DOUBLE_EQ(goal->weight, 3) << "a copy's end is not the object's";
    // Releasing goal is expected to end the tween: it becomes inactive, has no owner, and the
    // complete callback never runs.
    goal.reset();
    steps(8);
    EXPECT_FALSE(t->active);
    EXPECT_EQ(t->owner(), nullptr);
    EXPECT_FALSE(owner.get_hasTween());
    EXPECT_EQ(finished, 0);

    auto later = std::make_shared<Goal>();
    options.delay = 2;
    // With a delay, Core::tween returns nullptr. The test then steps Core::tweener past the delay
    // and clears it at the end, so nothing carries into later tests.
    EXPECT_EQ(engine::Core::tween(later.get(), {{"weight", 0}}, 3, &options), nullptr);
    later.reset();
    for (int i = 0; i < 3; ++i) engine::Core::tweener->updateTweens();
    EXPECT_FALSE(owner.get_hasTween()) << "the delayed tween did not start";
    engine::Core::tweener->clearTweens();
}

TEST_F(MultiVarTweenTest, TargetsFromARecordObject) {
    Crate crate;
    Goal goal;
    auto t = owner.addTween(std::make_shared<MultiVarTween>());
    // Goal supplies the targets 8 for weight and 2 for heat over 2 steps, so one step lands half
    // way, on 4 and 1.
    t->tween(&crate, &goal, 2);
    steps(1);
    EXPECT_EQ(crate.weight, 4);
    EXPECT_EQ(crate.get_heat(), 1);
}

TEST_F(MultiVarTweenTest, Errors) {
    Crate crate;
    auto t = owner.addTween(std::make_shared<MultiVarTween>());
    try {
        // A null record is rejected with invalid_argument, and the tween is left inactive.
        t->tween(&crate, static_cast<const engine::Object*>(nullptr), 5);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Unsupported MultiVar properties container - use Object containing key/value pairs.");
    }
    EXPECT_FALSE(t->active);

    // A NaN current value is refused as not numeric. The whole call fails even though "x" comes
    // first and is valid.
    crate.weight = std::nan("");
    try {
        t->tween(&crate, {{"x", 1}, {"weight", 1}}, 5);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The property \"weight\" is not numeric.");
    }
    EXPECT_FALSE(t->active);

    // The unknown name is accepted here, and the error only surfaces on the first step.
    t->tween(&crate, {{"missing", 10}}, 5); // reads as 0
    try {
        steps(1);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid field:missing");
    }
}

TEST_F(MultiVarTweenTest, ColorTweenFromRedToBlue) {
    auto t = owner.addTween(std::make_shared<ColorTween>());
    // A fresh ColorTween starts with alpha 1 and color 0.
    EXPECT_EQ(t->alpha, 1);
    EXPECT_EQ(t->color, 0);
    int seenByListener = -1;
    t->addEventListener("update", [&](platform::Event&) { seenByListener = t->color; });
    // The arguments are a duration of 10, start colour, end colour, start alpha and end alpha. At
    // step 5, red falls from 255 and blue rises from 0; the half-way 127.5 truncates to 127, and
    // alpha lands on 0.5.
    t->tween(10, 0xFFFF0000, 0x0000FF, 1, 0); // the alpha byte of the start is ignored
    EXPECT_EQ(t->color, 0xFF0000);
    steps(5);
    EXPECT_EQ(t->red, 127);
    EXPECT_EQ(t->green, 0);
    EXPECT_EQ(t->blue, 127);
    EXPECT_EQ(t->color, 0x7F007F);
    EXPECT_DOUBLE_EQ(t->alpha, 0.5);
    // The listener is expected to see step 4's colour. Red is 255*6/10 = 153 and blue is 255*4/10
    // = 102, so the listener runs before this step's colour is stored.
    EXPECT_EQ(seenByListener, (0xFF * 6 / 10) << 16 | (0xFF * 4 / 10)) << "the value of the previous update";
    steps(5);
    EXPECT_EQ(t->red, 0);
    EXPECT_EQ(t->blue, 255);
    EXPECT_EQ(t->alpha, 0);
}

TEST_F(MultiVarTweenTest, AlarmCountsStepsAndResets) {
    int fired = 0;
    auto alarm = owner.addTween(std::make_shared<Alarm>(30, [&](platform::Event&) { ++fired; }), true);
    steps(10);
    // After 10 of 30 steps, elapsed is 10 and remaining is 20.
    EXPECT_EQ(alarm->get_elapsed(), 10);
    EXPECT_EQ(alarm->get_remaining(), 20);
    EXPECT_EQ(alarm->get_duration(), 30);
    // reset(60) zeroes elapsed and sets a new duration. Running the full 60 steps then fires the
    // callback exactly once.
    alarm->reset(60);
    EXPECT_EQ(alarm->get_elapsed(), 0);
    steps(60);
    EXPECT_EQ(fired, 1);
    // A reset to zero steps is expected to leave the alarm inactive.
    alarm->reset(0);
    EXPECT_FALSE(alarm->active);
}

} // namespace
