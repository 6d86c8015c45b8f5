// Tween life cycles driven by a tweener in fixed-step mode.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Core.hpp"
#include "engine/Tweener.hpp"
#include "engine/tweens/TweenEvent.hpp"

using engine::Tween;
using engine::Tweener;
using engine::TweenType;
using engine::tweens::TweenEvent;

namespace {

// Each test gets a fresh Tweener and log. SetUp sets the static Core::fixed flag, and every
// percent check below assumes it: each updateTweens call then moves a tween by one unit of its
// duration. For example, a tween of duration 3 reads 1/3, 2/3 and then 1.
class TweenerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Core::fixed = true; }
    // Core::fixed is static, so it is cleared again here; otherwise later tests in the same
    // process would inherit fixed stepping.
    void TearDown() override { engine::Core::fixed = false; }

    // Records the tween events and callback runs of a tween, in order.
    void record(Tween& t, const std::string& tag = "") {
        // Each entry is the tag followed by the event's type name, which the expectations show as
        // "start", "update" and "finish". So with tag "a." an update logs "a.update".
        for (const char* type : {TweenEvent::START, TweenEvent::UPDATE, TweenEvent::FINISH})
            t.addEventListener(type, [this, tag, type](platform::Event&) { log.push_back(tag + type); });
    }
    // The constructor callback logs with a "callback:" prefix, which keeps it apart from listeners
    // added through record. The tests can then show which events reach the callback and which
    // reach listeners.
    std::shared_ptr<Tween> tweenWithCallback(double duration, TweenType type) {
        return std::make_shared<Tween>(duration, type, [this](platform::Event& e) {
            log.push_back("callback:" + e.type());
        });
    }

    Tweener owner;
    std::vector<std::string> log;
};

TEST_F(TweenerTest, AddedTweenWaitsForStartAndNewestIsAdvancedFirst) {
    auto a = owner.addTween(std::make_shared<Tween>(5));
    auto b = owner.addTween(std::make_shared<Tween>(5));
    record(*a, "a.");
    record(*b, "b.");
    // Neither tween has been started or added as active, so this pass must not touch them.
    owner.updateTweens();
    EXPECT_TRUE(log.empty()) << "not started";
    a->start();
    b->start();
    // Drops whatever the start() calls logged, so only the update pass is compared.
    log.clear();
    owner.updateTweens();
    EXPECT_EQ(log, (std::vector<std::string>{"b.update", "a.update"}));
    EXPECT_TRUE(owner.get_hasTween());
}

// Duration 3 under fixed steps gives percents 1/3, 2/3 and 1. On reaching 1, a Persist tween goes
// inactive with scale 1 but stays with its owner, and later passes skip it.
TEST_F(TweenerTest, PersistCompletesOnTheNthUpdateAndStaysOwned) {
    // The true argument makes the tween run without a start() call, since the very first update
    // already moves it.
    auto t = owner.addTween(std::make_shared<Tween>(3), true);
    const double expected[] = {1.0 / 3, 2.0 / 3, 1};
    for (double percent : expected) {
        owner.updateTweens();
        EXPECT_DOUBLE_EQ(t->get_percent(), percent);
    }
    EXPECT_FALSE(t->active);
    EXPECT_EQ(t->owner(), &owner);
    EXPECT_EQ(t->get_scale(), 1);
    owner.updateTweens();
    EXPECT_DOUBLE_EQ(t->get_percent(), 1) << "inactive: untouched";
}

// The OneShot of duration 1 ends on the first pass and its owner lets it go. The older tween was
// added first and so is advanced after it. It still gets its step in that pass: 1/10 = 0.1.
TEST_F(TweenerTest, OneShotLeavesTheListAndTheRestOfThePassStillRuns) {
    auto older = owner.addTween(std::make_shared<Tween>(10), true);
    auto shot = owner.addTween(std::make_shared<Tween>(1, TweenType::OneShot), true);
    std::weak_ptr<Tween> watch = shot;
    shot.reset(); // the list holds the only reference
    owner.updateTweens();
    EXPECT_TRUE(watch.expired()) << "released by its owner";
    EXPECT_DOUBLE_EQ(older->get_percent(), 0.1);
    // removeTween hands back the shared pointer it held, which here equals the local one.
    EXPECT_EQ(owner.removeTween(older.get()), older);
    EXPECT_FALSE(owner.get_hasTween());
}

// A Looping tween of duration 2 logs two updates per loop. Its restart's start event comes before
// the finish listener. The constructor callback appears only on the first loop's finish, while the
// finish listener fires on every loop.
TEST_F(TweenerTest, LoopingCallbackRunsOnceWhileFinishKeepsComing) {
    auto t = owner.addTween(tweenWithCallback(2, TweenType::Looping), true);
    record(*t);
    for (int i = 0; i < 4; ++i) owner.updateTweens();
    EXPECT_EQ(log, (std::vector<std::string>{"update", "update", "start", "callback:finish", "finish", "update",
                                             "update", "start", "finish"}));
    EXPECT_TRUE(t->active);
}

// With duration 0 each start() finishes inside the call, without any update pass. So the callback
// runs once per start, and the OneShot removal never happens.
TEST_F(TweenerTest, ZeroDurationFinishesAtOnceEveryStart) {
    auto t = tweenWithCallback(0, TweenType::OneShot);
    owner.addTween(t);
    t->start();
    t->start();
    EXPECT_EQ(log, (std::vector<std::string>{"callback:finish", "callback:finish"}));
    EXPECT_FALSE(t->active);
    EXPECT_EQ(t->owner(), &owner) << "no life cycle applied";
}

// The ease result is NaN, and the expectations show it treated as scale 0. The ease is called only
// for percents strictly between 0 and 1.
TEST_F(TweenerTest, EaseResultThatIsNoNumberCountsAsZero) {
    std::vector<double> seen;
    auto t = owner.addTween(std::make_shared<Tween>(4, TweenType::Persist, nullptr, [&](double v) {
        seen.push_back(v);
        return std::nan("");
    }), true);
    owner.updateTweens();
    EXPECT_EQ(t->get_scale(), 0);
    for (int i = 0; i < 3; ++i) owner.updateTweens();
    // The fourth update reaches percent 1, and scale is set to 1 without calling the ease.
    EXPECT_EQ(seen, (std::vector<double>{0.25, 0.5, 0.75})) << "never called with 0 or 1";
    EXPECT_EQ(t->get_scale(), 1);
}

TEST_F(TweenerTest, PercentSetsTimeAndReturnsIt) {
    Tween t(10);
    // Setting percent 0.5 on duration 10 sets and returns time 10 × 0.5 = 5.
    EXPECT_EQ(t.set_percent(0.5), 5);
    EXPECT_EQ(t.get_percent(), 0.5);
}

// Adding a tween owned elsewhere and removing it from a non-owner both throw logic_error, and
// leave the owner and both lists as they were.
TEST_F(TweenerTest, OwnershipErrorsChangeNothing) {
    Tweener other;
    auto t = owner.addTween(std::make_shared<Tween>(3));
    try {
        other.addTween(t);
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Cannot add a Tween object more than once.");
    }
    try {
        other.removeTween(t.get());
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Core object does not contain Tween.");
    }
    EXPECT_EQ(t->owner(), &owner);
    EXPECT_FALSE(other.get_hasTween());

    // A tween never added can still be cancelled, which clears active, but removing it from a
    // tweener throws.
    Tween loose(3);
    loose.active = true;
    loose.cancel();
    EXPECT_FALSE(loose.active);
    EXPECT_THROW(owner.removeTween(&loose), std::logic_error);
}

// The canceller was added last, so it is advanced first. Its update listener cancels the victim,
// whose only strong reference is in the list. The pass must still finish normally, and the
// canceller moves 1/5 = 0.2.
TEST_F(TweenerTest, CancelFromAListenerOfTheNextTweenEndsThePassSafely) {
    auto victim = owner.addTween(std::make_shared<Tween>(5), true);
    auto canceller = owner.addTween(std::make_shared<Tween>(5), true);
    Tween* raw = victim.get();
    canceller->addEventListener(TweenEvent::UPDATE, [raw](platform::Event&) { raw->cancel(); });
    victim.reset();
    owner.updateTweens(); // the victim dies while the pass holds it, not before
    EXPECT_EQ(canceller->get_percent(), 0.2);
}

// clearTweens empties the list whether or not a tween was active, deactivating and detaching each
// one.
TEST_F(TweenerTest, ClearTweensEmptiesAndTypePrints) {
    auto a = owner.addTween(std::make_shared<Tween>(1), true);
    owner.addTween(std::make_shared<Tween>(1));
    owner.clearTweens();
    EXPECT_FALSE(owner.get_hasTween());
    EXPECT_FALSE(a->active);
    EXPECT_EQ(a->owner(), nullptr);
    EXPECT_EQ(engine::toString(TweenType::Looping), "TweenType.Looping");
}

} // namespace
