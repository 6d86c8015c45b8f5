// ef_startuptime [--runs N] [--until PHASE] [--timeout MS] [--game PATH] [--check] [-- GAME ARGS...]
//
// Starts the game N times (default 9), one after the other, each until it
// marks PHASE (default "first frame drawn"), and prints every run's time to
// that phase, then for every phase the median wall time since launch (with
// the fastest and slowest run), the median CPU time the game had used by
// then and its median count of minor page faults. Needs a display;
// tools/startuptime/measure.sh runs it under Xvfb on the pure software path.
// Exit code 1 when any run failed, 2 for a command it cannot use. `--check` only
// checks the rest of the command and starts nothing (exit code 0 or 2), so that
// measure.sh refuses a command before it starts Xvfb.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/common/CommandLine.hpp"
#include "tools/common/StopSignal.hpp"
#include "tools/startuptime/StartupRun.hpp"

namespace {

std::string besideSelf(const std::string& name) {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? name : (self.parent_path() / name).string();
}

} // namespace

int main(int argc, char** argv) {
    tools::StopSignal::watch();
    int runs = 9;
    std::string until = "first frame drawn";
    double timeoutMs = 30000;
    std::string game = besideSelf("epochflip");
    std::vector<std::string> gameArgs;
    bool checkOnly = false;
    tools::CommandLine args(argc, argv, "ef_startuptime",
                            "usage: ef_startuptime [--runs N] [--until PHASE] [--timeout MS] [--game PATH] [--check]\n"
                            "                      [-- ARGS...]\n"
                            "\n"
                            "Starts the game (default: the one beside this tool) N times (1 to 1000, default\n"
                            "9), each until it marks PHASE (default \"first frame drawn\") or MS milliseconds\n"
                            "pass (1 to 600000, default 30000), and prints the median time of each phase.\n"
                            "ARGS go to the game. Needs a display: tools/startuptime/measure.sh runs it under\n"
                            "Xvfb. --check only checks the command (exit code 0, or 2 with the reason) and\n"
                            "starts nothing.\n");
    if (auto exit = args.parse([&] {
            if (args.is("--")) gameArgs = args.rest();
            else if (args.is("--runs")) runs = static_cast<int>(args.whole(1, 1000));
            else if (args.is("--until")) until = args.text();
            else if (args.is("--timeout")) timeoutMs = args.real(1, 600000);
            else if (args.is("--game")) game = args.path();
            else if (args.is("--check")) checkOnly = true;
            else args.refuse();
        }))
        return *exit;
    if (!std::filesystem::is_regular_file(game)) return args.fail("no game at " + game);
    if (checkOnly) return 0;

    std::vector<std::string> order;
    std::map<std::string, std::vector<double>> wall, cpu, faults;
    int failed = 0;
    for (int r = 1; r <= runs; ++r) {
        const tools::StartupRun run = tools::timeStartup(game, gameArgs, until, timeoutMs);
        if (tools::StopSignal::received()) return tools::StopSignal::finish(1);
        if (!run.ok) {
            ++failed;
            std::printf("run %d: failed: %s\n", r, run.error.c_str());
            continue;
        }
        const tools::PhaseTime& last = run.phases.back();
        std::printf("run %d: \"%s\" after %.1f ms wall, %.1f ms CPU\n", r, until.c_str(), last.wallMs, last.cpuMs);
        std::map<std::string, bool> seen;  // a phase marked twice counts once, at its first mark
        for (const auto& phase : run.phases) {
            if (seen[phase.phase]) continue;
            seen[phase.phase] = true;
            if (!wall.count(phase.phase)) order.push_back(phase.phase);
            wall[phase.phase].push_back(phase.wallMs);
            cpu[phase.phase].push_back(phase.cpuMs);
            faults[phase.phase].push_back(phase.faults);
        }
        std::fflush(stdout);
    }
    std::printf("\n%-40s %10s %10s %10s %10s %10s   (%d runs)\n", "phase", "wall ms", "min", "max", "CPU ms", "faults",
                runs - failed);
    for (const auto& phase : order) {
        const auto& w = wall[phase];
        std::printf("%-40s %10.1f %10.1f %10.1f %10.1f %10.0f%s\n", phase.c_str(), tools::median(w),
                    *std::min_element(w.begin(), w.end()), *std::max_element(w.begin(), w.end()),
                    tools::median(cpu[phase]), tools::median(faults[phase]),
                    w.size() < static_cast<std::size_t>(runs - failed) ? "  (not every run)" : "");
    }
    return failed ? 1 : 0;
}
