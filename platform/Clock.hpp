#pragma once
// The millisecond clock: time since the program started. One clock is
// installed per process; it is the real one (SdlClock) unless a test
// installs a FakeClock. Timers and the engine's loop read this clock.

#include <memory>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since start (may carry a fraction).
    virtual double now() const = 0;

    // The installed clock.
    static Clock& current();
    // Installs a clock and returns the previous one; null restores the real clock.
    static std::shared_ptr<Clock> install(std::shared_ptr<Clock> clock);
};

// Whole milliseconds of the installed clock.
int getTimer();
// Seconds since the Unix epoch, wall time (a time stamp, not for measuring).
double timeStamp();

} // namespace platform
