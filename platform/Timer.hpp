#pragma once
// A repeating timer with an interval in milliseconds, on the installed
// Clock. It dispatches "timer" each time the interval has run out and, after
// repeatCount runs (0: forever), "timerComplete" and stops.
//
// Timers fire on the main thread only, when the event loop (or a test) calls
// TimerQueue::current().runDue(). A timer that falls behind fires once and
// starts its next interval from the current time (no burst of catch-up calls).

#include <functional>

#include "platform/EventDispatcher.hpp"

namespace platform {

class Timer : public EventDispatcher {
public:
    explicit Timer(double delayMs, int repeatCount = 0);
    ~Timer() override;

    // Starts counting from now; a running timer is not restarted.
    void start();
    void stop();
    // Stops and sets currentCount to 0.
    void reset();

    bool running() const { return _running; }
    int currentCount() const { return _currentCount; }
    double delay() const { return _delay; }
    // Takes effect at the next start or the next run.
    void setDelay(double delayMs);
    int repeatCount = 0;

    // Clock time at which the timer is due next (meaningful while running).
    double due() const { return _due; }

private:
    friend class TimerQueue;
    // Called by the queue when due.
    void fire(double now);

    double _delay;
    double _due = 0;
    int _currentCount = 0;
    bool _running = false;
};

} // namespace platform
