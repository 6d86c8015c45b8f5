// Process entry: runs the start-up inside the one top-level error handler.
// Any error that reaches it is shown and ends the process with a non-zero
// exit code. "--trace-startup" writes the start-up timings to standard error
// (see StartupTrace).

#include <cstring>
#include <exception>

#include "app/ApplicationMain.hpp"
#include "app/StartupTrace.hpp"

int main(int argc, char** argv) {
    bool traceStartup = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--trace-startup") == 0) traceStartup = true;
    game::StartupTrace::enable(traceStartup);
    game::StartupTrace::mark("main");
    try {
        game::ApplicationMain::main();
        return 0;
    } catch (const std::exception& e) {
        game::ApplicationMain::reportError(e.what());
    } catch (...) {
        game::ApplicationMain::reportError("Unknown error");
    }
    return 1;
}
