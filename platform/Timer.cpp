/*
 * Keeps a timer's due time and run count. start and stop add it to and remove it from the shared
 * TimerQueue, whose runDue calls fire; fire moves the due time on, counts the run and dispatches
 * the events.
 */
#include "platform/Timer.hpp"

#include "platform/Clock.hpp"
#include "platform/TimerEvent.hpp"
#include "platform/TimerQueue.hpp"

namespace platform {

Timer::Timer(double delayMs, int repeat) : repeatCount(repeat), _delay(delayMs < 0 ? 0 : delayMs) {}

// Stopping takes the timer off the queue before it is destroyed.
Timer::~Timer() { stop(); }

void Timer::start() {
    if (_running) return;
    _running = true;
    _due = Clock::current().now() + _delay;
    TimerQueue::current().add(this);
}

void Timer::stop() {
    if (!_running) return;
    _running = false;
    TimerQueue::current().remove(this);
}

void Timer::reset() {
    stop();
    _currentCount = 0;
}

void Timer::setDelay(double delayMs) { _delay = delayMs < 0 ? 0 : delayMs; }

void Timer::fire(double now) {
    ++_currentCount;
    _due += _delay;
    // A late timer restarts from now: delay 100, due at 100, fired at 350 gives 200 <= 350, so the
    // next due time is 450.
    if (_due <= now) _due = now + _delay;
    const bool complete = repeatCount > 0 && _currentCount >= repeatCount;
    // Stopped before dispatch, so a listener can start it again.
    if (complete) stop();
    // The local copy can still be read after the listeners run; timerComplete goes out only while
    // it reads true.
    const std::shared_ptr<bool> alive = _alive;
    TimerEvent tick(TimerEvent::TIMER);
    dispatchEvent(tick);
    if (complete && *alive) {
        TimerEvent done(TimerEvent::TIMER_COMPLETE);
        dispatchEvent(done);
    }
}

} // namespace platform
