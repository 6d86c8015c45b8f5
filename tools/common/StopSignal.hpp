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
//         closeEverything();
//         return tools::StopSignal::finish(status);
//     }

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
    // What main returns: `status`, or, after a signal, nothing: standard output and
    // error are flushed and the process ends by that signal's default action, as
    // it would have without watch() (a shell shows 130 for SIGINT, 143 for
    // SIGTERM, and a script that runs the tool stops too). Call it once the tool
    // has closed what it had open.
    static int finish(int status);
};

} // namespace tools
