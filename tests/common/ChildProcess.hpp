#pragma once
// A command run as a child process, as a user starts it from a shell: in a folder of
// the test's choice, with SIGINT and SIGTERM at their defaults whatever the test
// process ignores, some environment variables set, its standard output and error
// together in a file. The test waits for it with a bound; a child still running when
// this goes is killed.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/common/ReadFile.hpp"

namespace testrig {

class ChildProcess {
public:
    using Clock = std::chrono::steady_clock;
    using Environment = std::vector<std::pair<std::string, std::string>>;

    // Standard output and error go to the file "output" in `folder`.
    ChildProcess(const std::vector<std::string>& command, const std::filesystem::path& folder,
                 const Environment& environment = {})
        : _output(folder / "output") {
        _pid = ::fork();
        if (_pid != 0) return;
        std::vector<char*> argv;
        for (const auto& a : command) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
        ::signal(SIGINT, SIG_DFL);
        ::signal(SIGTERM, SIG_DFL);
        const int out = ::open(_output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0 || ::chdir(folder.c_str()) != 0) ::_exit(126);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ~ChildProcess() {
        if (_pid > 0 && !_ended) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, nullptr, 0);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return _pid; }
    std::string output() const { return readFile(_output.string()); }

    // Waits until `ready` holds: false when the child ends first or the bound passes.
    bool waitUntil(const std::function<bool()>& ready, Clock::duration bound) {
        for (const auto until = Clock::now() + bound; Clock::now() < until;) {
            if (ended()) return false;
            if (ready()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    // Waits at most `bound` for `done` to hold (looked at every 20 ms): false when
    // it never did.
    static bool waitFor(const std::function<bool()>& done, Clock::duration bound) {
        for (const auto until = Clock::now() + bound;; std::this_thread::sleep_for(std::chrono::milliseconds(20))) {
            if (done()) return true;
            if (Clock::now() >= until) return false;
        }
    }
    // Waits at most `bound` for the child to end: its wait status, or nothing.
    std::optional<int> waitEnd(Clock::duration bound) {
        for (const auto until = Clock::now() + bound; Clock::now() < until;) {
            if (ended()) return _status;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return std::nullopt;
    }
    // Waits at most `bound` for the child to end: its exit code, or -1 (still running,
    // or ended by a signal).
    int exitCode(Clock::duration bound) {
        const auto status = waitEnd(bound);
        return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
    }

private:
    bool ended() {
        if (!_ended && ::waitpid(_pid, &_status, WNOHANG) == _pid) _ended = true;
        return _ended;
    }

    std::filesystem::path _output;
    pid_t _pid = -1;
    int _status = 0;
    bool _ended = false;
};

} // namespace testrig
