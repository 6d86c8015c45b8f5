#pragma once
// Start-up timing: when enabled (the game's --trace-startup flag, or the
// environment variable EPOCHFLIP_TRACE_STARTUP set to anything but empty),
// every mark writes one line to standard error:
//
//   startup: <phase> mono=<ms> main=<ms> cpu=<ms> faults=<n>
//
// mono is CLOCK_MONOTONIC in milliseconds (comparable with a launcher's own
// monotonic clock, so a script can measure from the moment it started the
// process), main is milliseconds since the first mark ("main"), cpu is the
// process's CPU time (all threads) in milliseconds, faults the minor page
// faults so far (first touches of fresh memory). Disabled, a mark costs one
// flag test. Main thread only.

#include <string_view>

namespace game {

class StartupTrace {
public:
    StartupTrace() = delete;

    // Turns tracing on when `flag` is true or the environment asks for it.
    static void enable(bool flag);
    static bool enabled();
    // Writes the phase's line when enabled; the first mark sets the "main" origin.
    static void mark(std::string_view phase);
    // Whether a frame (ARGB8888, `pitch` bytes a row) holds any pixel that is
    // not black; alpha is ignored.
    static bool hasPicture(const void* pixels, int width, int height, int pitch);
};

} // namespace game
