/*
 * Tests timers against a fake clock that starts at 1000 ms, installed by the fixture as the
 * process clock. Timers fire only when a test calls TimerQueue::current().runDue(), never just
 * because the clock advances. Each test starts timers, advances the fake clock, runs what is due
 * and checks the listener counts and the next due time.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/FakeClock.hpp"
#include "platform/Timer.hpp"
#include "platform/TimerEvent.hpp"
#include "platform/TimerQueue.hpp"

using namespace platform;

namespace {

struct FakeTime : ::testing::Test {
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(1000);
    std::shared_ptr<Clock> previous;
    // install returns the clock it replaces, which TearDown puts back so later tests do not see
    // the fake clock.
    void SetUp() override { previous = Clock::install(clock); }
    void TearDown() override { Clock::install(previous); }
};

TEST_F(FakeTime, RepeatingTimerFiresOncePerIntervalWithoutBursts) {
    Timer timer(4);
    int ticks = 0;
    timer.addEventListener(TimerEvent::TIMER, [&](Event&) { ++ticks; });
    timer.start();
    EXPECT_EQ(getTimer(), 1000);
    clock->advance(3);
    TimerQueue::current().runDue();
    EXPECT_EQ(ticks, 0);
    clock->advance(1);
    TimerQueue::current().runDue();
    EXPECT_EQ(ticks, 1);
    // The timer fired at 1004, and the next interval runs from there: 1004 + 4 = 1008.
    EXPECT_EQ(TimerQueue::current().nextDue(), 1008.0);
    // Far behind: one call, and the next interval starts now.
    clock->advance(100);
    TimerQueue::current().runDue();
    EXPECT_EQ(ticks, 2);
    // After the firing at 1104 the next is due at 1104 + 4, and the missed intervals at 1008, 1012
    // and so on are dropped.
    EXPECT_EQ(TimerQueue::current().nextDue(), 1108.0);
    timer.stop();
    // Stopping removes the only queued timer, so nothing is due at all.
    EXPECT_FALSE(TimerQueue::current().nextDue().has_value());
}

TEST_F(FakeTime, RepeatCountCompletesAndStops) {
    // The repeat count is 2: five 10 ms steps give two ticks, one completion, and then the timer
    // is stopped.
    Timer timer(10, 2);
    int ticks = 0, complete = 0;
    timer.addEventListener(TimerEvent::TIMER, [&](Event&) { ++ticks; });
    timer.addEventListener(TimerEvent::TIMER_COMPLETE, [&](Event&) { ++complete; });
    timer.start();
    for (int i = 0; i < 5; ++i) {
        clock->advance(10);
        TimerQueue::current().runDue();
    }
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(complete, 1);
    EXPECT_FALSE(timer.running());
}

TEST_F(FakeTime, ListenerMayStopOrDestroyTimers) {
    auto first = std::make_unique<Timer>(5);
    auto second = std::make_unique<Timer>(5);
    int secondTicks = 0;
    // The listener destroys both timers during dispatch. second was due at the same instant but
    // must not fire, and runDue reports one firing.
    first->addEventListener(TimerEvent::TIMER, [&](Event&) { second.reset(); first.reset(); });
    second->addEventListener(TimerEvent::TIMER, [&](Event&) { ++secondTicks; });
    first->start();
    second->start();
    clock->advance(5);
    EXPECT_EQ(TimerQueue::current().runDue(), 1);
    EXPECT_EQ(secondTicks, 0);
    EXPECT_TRUE(TimerQueue::current().empty());
}

} // namespace
