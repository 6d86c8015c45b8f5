#include "tools/common/StopSignal.hpp"

#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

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

int StopSignal::finish(int status) {
    const int signal = g_received;
    if (!signal) return status;
    std::fflush(nullptr);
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
