/*
 * Keeps one process-wide trace state, an enabled flag and the origin of the first mark, in a
 * function-local static. enable sets the flag once, mark reads the monotonic clock, CPU clock and
 * getrusage and prints a line, and hasPicture scans a frame for colour.
 */
#include "app/StartupTrace.hpp"

#include <sys/resource.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace game {

namespace {

struct State {
    bool enabled = false;
    // Negative means no mark yet; the first mark stores its time here, so that mark prints main=0.
    double origin = -1;
};

State& state() {
    static State s;
    return s;
}

double clockMs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

} // namespace

void StartupTrace::enable(bool flag) {
    const char* env = std::getenv("EPOCHFLIP_TRACE_STARTUP");
    // A variable set to an empty value counts as unset.
    state().enabled = flag || (env && *env);
}

bool StartupTrace::enabled() { return state().enabled; }

void StartupTrace::mark(std::string_view phase) {
    State& s = state();
    if (!s.enabled) return;
    const double mono = clockMs(CLOCK_MONOTONIC);
    if (s.origin < 0) s.origin = mono;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(stderr, "startup: %.*s mono=%.3f main=%.3f cpu=%.3f faults=%ld\n", static_cast<int>(phase.size()),
                 phase.data(), mono, mono - s.origin, clockMs(CLOCK_PROCESS_CPUTIME_ID), usage.ru_minflt);
    std::fflush(stderr);
}

bool StartupTrace::hasPicture(const void* pixels, int width, int height, int pitch) {
    if (!pixels) return false;
    const auto* bytes = static_cast<const std::uint8_t*>(pixels);
    for (int y = 0; y < height; ++y) {
        const auto* row = bytes + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = 0;
            std::memcpy(&p, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
            // The top byte is masked off, so 0xFF000000 counts as black while 0x00000001 does not.
            if ((p & 0x00FFFFFFu) != 0) return true;
        }
    }
    return false;
}

} // namespace game
