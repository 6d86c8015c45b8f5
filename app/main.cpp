// Process entry: reads the command line, then runs the start-up inside the
// one top-level error handler. Any error that reaches it is shown and ends the
// process with a non-zero exit code. "--trace-startup" writes the start-up
// timings to standard error (see StartupTrace); "--help" prints the usage; any
// other argument is refused, named (escaped as the log escapes names), with exit
// code 2, before a window opens.

#include <cstdio>
#include <cstring>
#include <exception>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/ApplicationMain.hpp"
#include "app/StartupTrace.hpp"
#include "platform/Trace.hpp"

namespace {

constexpr const char* UsageLine = "usage: epochflip [--trace-startup]\n";
constexpr const char* OptionNotes = "\n"
                                    "  --trace-startup  write a line per start-up phase to standard error\n"
                                    "  --help           print this and exit\n";

} // namespace

int main(int argc, char** argv) {
    bool traceStartup = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("%s%s", UsageLine, OptionNotes);
            return 0;
        }
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--trace-startup") == 0) {
            traceStartup = true;
        } else {
            // Shown as the log shows a name from outside: on one line, whatever it holds.
            std::fprintf(stderr, "epochflip: %s %s\n%s", argv[i][0] == '-' ? "unknown option" : "unexpected argument",
                         platform::escapeControls(argv[i]).c_str(), UsageLine);
            return 2;
        }
    }
#if defined(__GLIBC__)
    // Pictures are megabytes each (a full-screen one about 2 MB) and pass through
    // temporary buffers as they are decoded and uploaded. Served from the heap and
    // kept there when freed, those buffers reuse memory already mapped instead of
    // mapping fresh pages and faulting each one in, a large part of what loading
    // the title costs. Blocks over 4 MB are still mapped apart and given back when
    // freed, and at most 8 MB of freed memory stays at the top of the heap.
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
    mallopt(M_TRIM_THRESHOLD, 8 << 20);
#endif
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
