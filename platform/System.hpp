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
    // path separator; empty when it cannot be found or made.
    static std::string storageFolder();
    // The executable's directory, ending in a separator; empty when unknown.
    static std::string executableDirectory();
    // Changes the working directory; false (and nothing changed) on failure.
    static bool setWorkingDirectory(const std::string& directory);

    // Reports a fatal error: always on standard error, and in a modal
    // message box with one OK button when a display is available.
    static void showError(const std::string& title, const std::string& message);
};

} // namespace platform
