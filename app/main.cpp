// Process entry: runs the start-up inside the one top-level error handler.
// Any error that reaches it is shown and ends the process with a non-zero
// exit code.

#include <exception>

#include "app/ApplicationMain.hpp"

int main(int, char**) {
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
