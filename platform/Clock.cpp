/*
 * Keeps one process-wide clock in a function-local static, created as an SdlClock on first use;
 * current(), install() and getTimer() all reach it through installed().
 */
#include "platform/Clock.hpp"

#include <chrono>

#include "platform/SdlClock.hpp"

namespace platform {

namespace {
std::shared_ptr<Clock>& installed() {
    static std::shared_ptr<Clock> clock = std::make_shared<SdlClock>();
    return clock;
}
} // namespace

Clock& Clock::current() { return *installed(); }

std::shared_ptr<Clock> Clock::install(std::shared_ptr<Clock> clock) {
    auto previous = installed();
    // A null argument puts a fresh real clock in place. The clock it replaces is returned, so a
    // test can install it again afterwards.
    installed() = clock ? std::move(clock) : std::make_shared<SdlClock>();
    return previous;
}

// The cast truncates toward zero, so 1234.9 ms gives 1234.
int getTimer() { return static_cast<int>(Clock::current().now()); }

double timeStamp() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

} // namespace platform
