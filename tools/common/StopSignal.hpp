#pragma once
// Ctrl-C (SIGINT) and SIGTERM for a tool that runs long. watch(), first thing in
// main, catches both: a signal only marks the tool as asked to stop, and the tool
// stops at its next safe point (between two steps of play, two runs, two pictures),
// never inside a file it writes, then ends as the signal would have ended it (see
// finish). SDL, started later, leaves handlers it finds in place; without them it
// turns either signal into a quit event that a headless tool never reads.
// A second signal, while the tool stops, ends it at once.
//
//     int main(int argc, char** argv) {
//         tools::StopSignal::watch();
//         ...
//         try {
//             for (...) { tools::StopSignal::check(); work(); }
//         } catch (const tools::Stopped&) {
//         }
//         tools::StopSignal::close([] { closeDevices(); });
//         return tools::StopSignal::finish(status);
//     }

#include <chrono>
#include <functional>

namespace tools {

// Thrown by StopSignal::check() to unwind a tool's work to its main. Not a
// std::exception, so that the tool's handlers of errors let it through.
struct Stopped {
    int signal;
};

class StopSignal {
public:
    // Catches SIGINT and SIGTERM for the rest of the process (one that the process
    // was started to ignore stays ignored).
    static void watch();
    // The signal that asked the tool to stop, or 0.
    static int received();
    // Throws Stopped when a signal asked the tool to stop.
    static void check();
    // Runs `closeAll`, what closes the tool's devices. After a stop it runs on a
    // thread of its own and is waited for at most `bound`: what has not closed by
    // then (SDL's disk audio, whose writer thread the close joins, blocked in a
    // write to a slow disk or a pipe nobody reads) is left to the end of the
    // process, which cuts that write short after whole buffers. An exception it
    // throws in time is thrown here. Call it with nothing else running that
    // `closeAll` touches, and finish() next.
    static void close(const std::function<void()>& closeAll,
                      std::chrono::milliseconds bound = std::chrono::milliseconds(500));
    // What main returns: `status`, or, after a signal, nothing: standard output and
    // error (only they: another stream may be held by a thread that close() left
    // blocked) are flushed and the process ends by that signal's default action, as
    // it would have without watch() (a shell shows 130 for SIGINT, 143 for
    // SIGTERM, and a script that runs the tool stops too). Call it once the tool
    // has closed what it had open.
    static int finish(int status);
};

} // namespace tools
