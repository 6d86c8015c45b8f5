#pragma once
// The running timers of the process. The event loop asks nextDue() to know
// how long it may sleep and calls runDue() to fire the timers whose time has
// come; tests with a FakeClock call runDue() after moving the clock.

#include <optional>
#include <vector>

namespace platform {

class Timer;

class TimerQueue {
public:
    static TimerQueue& current();

    // Fires every running timer due at the installed clock's time, in order
    // of their due times. Timers started or stopped by a listener take effect
    // for the next call (a stopped or destroyed one does not fire).
    // Returns the number of timers fired.
    int runDue();
    // Clock time of the earliest due timer; empty when none runs.
    std::optional<double> nextDue() const;
    bool empty() const { return _timers.empty(); }

private:
    friend class Timer;
    void add(Timer* timer);
    void remove(Timer* timer);
    bool has(const Timer* timer) const;

    std::vector<Timer*> _timers;
};

} // namespace platform
