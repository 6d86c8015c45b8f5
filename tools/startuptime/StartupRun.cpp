/*
 * Launches the game as a child process, reads its standard error through a pipe and turns its
 * "startup:" lines into phase times measured from just before the spawn. timeStartup() polls the
 * pipe in short slices so that a stop or the timeout is noticed, splits the bytes into lines and
 * parses each with parseStartupMark, stopping at the `until` phase. However the loop ends,
 * endChild() then ends and reaps the child before the pipe is closed. median() picks the middle of
 * a list of values.
 */
#include "tools/startuptime/StartupRun.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

#include "tools/common/StopSignal.hpp"

// Handed to posix_spawn so the game inherits this process's environment.
extern char** environ;

namespace tools {

namespace {

// The longest one poll may wait, so StopSignal is checked at least every 100 ms.
constexpr int PollSliceMs = 100;

double monotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // 12 s and 500000000 ns give 12500 ms.
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The number after "<key>=" in the line, or empty.
std::optional<double> field(std::string_view line, std::string_view key) {
    // The leading space keeps a key from matching the tail of a longer one: " mono=" is not found
    // in " xmono=".
    const std::string tag = " " + std::string(key) + "=";
    const auto at = line.find(tag);
    if (at == std::string_view::npos) return std::nullopt;
    const char* begin = line.data() + at + tag.size();
    const char* end = line.data() + line.size();
    double value = 0;
    // from_chars starts just after '=' and stops at the first character that is not part of a
    // number, so "mono=12.5 main=3" gives 12.5.
    const auto [next, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || next == begin) return std::nullopt;
    return value;
}

// Ends the child: SIGTERM, then SIGKILL when it has not gone within a second.
void endChild(pid_t pid) {
    // 100 checks 10 ms apart give the child about a second after SIGTERM; waitpid with WNOHANG
    // both checks for and reaps it.
    kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    // The blocking wait reaps the killed child so no zombie is left.
    waitpid(pid, nullptr, 0);
}

} // namespace

std::optional<StartupMark> parseStartupMark(std::string_view line) {
    constexpr std::string_view prefix = "startup: ";
    // The phase is the text between the prefix and " mono=", so "startup: window ready mono=…"
    // gives "window ready"; an empty phase is refused below.
    if (line.substr(0, prefix.size()) != prefix) return std::nullopt;
    const auto monoAt = line.find(" mono=");
    if (monoAt == std::string_view::npos || monoAt <= prefix.size()) return std::nullopt;
    const auto mono = field(line, "mono");
    const auto cpu = field(line, "cpu");
    if (!mono || !cpu) return std::nullopt;
    return StartupMark{std::string(line.substr(prefix.size(), monoAt - prefix.size())), *mono, *cpu,
                       field(line, "faults").value_or(0)};
}

StartupRun timeStartup(const std::string& game, const std::vector<std::string>& extraArgs, const std::string& until,
                       double timeoutMs) {
    StartupRun run;
    int pipeFds[2];
    // O_CLOEXEC keeps both pipe ends out of the child; the dup2 action gives it a copy of the
    // write end as stderr, and dup2 does not carry the flag over.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        run.error = std::string("pipe: ") + std::strerror(errno);
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    // args owns the strings argv points into, so it must outlive the spawn.
    std::vector<std::string> args{game, "--trace-startup"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    // Taken before the spawn, so wall times include starting the process.
    const double launched = monotonicMs();
    const int spawned = posix_spawn(&pid, game.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end is closed at once, so a read returns 0 as soon as the
    // child, the last writer, closes it or exits.
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        run.error = "cannot start " + game + ": " + std::strerror(spawned);
        return run;
    }

    std::string pending;
    std::string said; // the game's last line that is no mark: why it ended, when it ends early
    bool done = false;
    while (!done) {
        if (StopSignal::received()) {
            run.error = "stopped";
            break;
        }
        // The timeout counts from launch, not from the last read.
        const double left = launched + timeoutMs - monotonicMs();
        if (left <= 0) {
            run.error = "no \"" + until + "\" within " + std::to_string(static_cast<int>(timeoutMs)) + " ms";
            break;
        }
        // In slices, so that a stop is seen soon.
        pollfd p{pipeFds[0], POLLIN, 0};
        // The +1 keeps a fraction of a millisecond left from rounding to a zero wait; a timeout or
        // a failed poll just rechecks the stop and the time.
        if (poll(&p, 1, std::min(static_cast<int>(left) + 1, PollSliceMs)) <= 0) continue;
        char buffer[4096];
        // A read can end in the middle of a line; pending keeps the rest until its newline
        // arrives.
        const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
        if (got <= 0) {
            if (!pending.empty()) said = pending; // a last line without its newline
            run.error = "the game ended before \"" + until + "\"" + (said.empty() ? "" : ": " + said);
            break;
        }
        pending.append(buffer, static_cast<std::size_t>(got));
        for (auto newline = pending.find('\n'); newline != std::string::npos; newline = pending.find('\n')) {
            const std::string line = pending.substr(0, newline);
            pending.erase(0, newline + 1);
            if (auto mark = parseStartupMark(line)) {
                // Mark times become time since launch by subtracting launched; cpu and faults are
                // kept as the game reported them.
                run.phases.push_back({mark->phase, mark->mono - launched, mark->cpu, mark->faults});
                // Any further lines in this buffer are still parsed, but the loop ends once it is
                // done.
                if (mark->phase == until) done = true;
            } else if (!line.empty()) {
                said = line;
            }
        }
    }
    // Reached on every way out of the loop, success included.
    endChild(pid);
    close(pipeFds[0]);
    // True only when the until phase arrived, and error is left empty then.
    run.ok = done;
    return run;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    // For four values middle is index 2, the upper of the middle two.
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2) return *middle;
    const double upper = *middle;
    // After nth_element no value before middle is larger, so the largest of them is the lower
    // middle value: {4, 1, 3, 2} gives 2 and 3, a median of 2.5.
    const double lower = *std::max_element(values.begin(), middle);
    return (lower + upper) / 2;
}

} // namespace tools
