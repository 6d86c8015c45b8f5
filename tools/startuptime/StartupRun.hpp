#pragma once
// One timed launch of the game: starts it with --trace-startup, reads its
// phase marks from standard error (see app/StartupTrace.hpp) until the mark
// that ends the run, then asks it to quit (SIGTERM, SIGKILL after a second).
// Wall times are measured from the moment just before the process was
// started, on the same monotonic clock the game's marks use.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

struct StartupMark {
    std::string phase;
    double mono = 0;  // CLOCK_MONOTONIC, milliseconds
    double cpu = 0;   // the game's CPU time so far, milliseconds
    double faults = 0;  // the game's minor page faults so far (0 when not given)
};

// Reads "startup: <phase> mono=<ms> main=<ms> cpu=<ms> [faults=<n>]"; empty for any other line.
std::optional<StartupMark> parseStartupMark(std::string_view line);

struct PhaseTime {
    std::string phase;
    double wallMs = 0;  // since launch
    double cpuMs = 0;
    double faults = 0;
};

struct StartupRun {
    bool ok = false;
    std::string error;              // why the run did not reach the final mark
    std::vector<PhaseTime> phases;  // in the order the game marked them
};

// Starts `game` (with --trace-startup and any extra arguments) and waits at
// most timeoutMs for the phase `until`. The game's standard output is discarded;
// when it ends before the phase, the error ends with the last line it wrote to
// standard error that is no mark (its own reason). Once the process is asked to
// stop (tools::StopSignal) the game is ended and the run fails ("stopped").
StartupRun timeStartup(const std::string& game, const std::vector<std::string>& extraArgs, const std::string& until,
                       double timeoutMs);

// The median of the values (the mean of the middle two for an even count); 0 when empty.
double median(std::vector<double> values);

} // namespace tools
