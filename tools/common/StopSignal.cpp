#include "tools/common/StopSignal.hpp"

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <initializer_list>
#include <thread>
#include <utility>

namespace tools {

namespace {

volatile sig_atomic_t g_received = 0;

void setAction(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Reads and writes carry on; a wait (poll, sleep) ends early, so the tool looks again.
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

void onSignal(int signal) {
    if (!g_received) g_received = signal;
    // The next one ends the process.
    setAction(SIGINT, SIG_DFL);
    setAction(SIGTERM, SIG_DFL);
}

} // namespace

void StopSignal::watch() {
    for (int signal : {SIGINT, SIGTERM}) {
        // One the tool was started to ignore (a shell's background job) stays ignored.
        struct sigaction current {};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
        setAction(signal, onSignal);
    }
}

int StopSignal::received() { return g_received; }

void StopSignal::check() {
    if (g_received) throw Stopped{g_received};
}

void StopSignal::close(const std::function<void()>& closeAll, std::chrono::milliseconds bound) {
    if (!g_received) {
        closeAll();
        return;
    }
    std::packaged_task<void()> task(closeAll);
    std::future<void> closed = task.get_future();
    std::thread closing(std::move(task));
    if (closed.wait_for(bound) != std::future_status::ready) {
        // finish() ends the process, and this thread with it.
        closing.detach();
        return;
    }
    closing.join();
    closed.get();
}

int StopSignal::finish(int status) {
    const int signal = g_received;
    if (!signal) return status;
    std::fflush(stdout);
    std::fflush(stderr);
    setAction(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    // Not reached; the code a shell would show.
    std::_Exit(128 + signal);
}

} // namespace tools
