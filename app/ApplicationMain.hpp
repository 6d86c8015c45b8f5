#pragma once
// The program's start-up: records the package data, requests the one window
// and, once it is ready, prepares the stage and the working directory and
// hands control to the main game class. No instances.

#include <string>

namespace game {

class ApplicationMain {
public:
    ApplicationMain() = delete;

    // Runs the program until the window closes. Errors escape to the caller
    // (the process entry), which reports them through reportError().
    static void main();

    // The top-level error report: message box titled "Error" (standard
    // error without a display).
    static void reportError(const std::string& message);
};

} // namespace game
