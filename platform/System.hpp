#pragma once
// Process-wide facts: the package data recorded at start-up, the per-user
// storage folder derived from it, and the executable's directory.

#include <string>

namespace platform {

struct PackageData {
    std::string company;
    std::string file;
    std::string packageId;
    std::string version;
};

class System {
public:
    // Recorded once at start-up; read by storage.
    static void setPackage(PackageData package);
    static const PackageData& package();

    // The per-user folder for saved data (created if needed), ending in a
    // path separator; empty when it cannot be found or made. Never relative: it
    // does not move with the working directory.
    static std::string storageFolder();
    // Where per-user data goes on Linux and the like, by the XDG rules: the
    // value of XDG_DATA_HOME when it is an absolute path (an empty or relative
    // one is ignored), else HOME/.local/share; empty when neither gives an
    // absolute path. The arguments are the two variables (null: unset).
    static std::string dataHome(const char* xdgDataHome, const char* home);
    // The executable's directory, ending in a separator; empty when unknown.
    static std::string executableDirectory();
    // Changes the working directory; false (and nothing changed) on failure.
    static bool setWorkingDirectory(const std::string& directory);

    // The heap of a window process, set once when the window opens: blocks of a
    // picture's size (a megabyte and up) come straight from the system and go back
    // to it when freed, so a level's pictures leave nothing behind in the heap.
    static void setUpHeap();
    static constexpr int LargeBlockBytes = 1 << 20;
    // Gives back to the system the memory the heap holds free. Walks the heap: for
    // moments such as a level change, not for every step.
    static void returnFreeMemory();

    // Reports a fatal error: always on standard error (one line, its control
    // characters escaped), and in a modal message box with one OK button when a
    // display is available.
    static void showError(const std::string& title, const std::string& message);
};

} // namespace platform
