#include "platform/System.hpp"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/SdlHandles.hpp"

namespace platform {

namespace {
PackageData& stored() {
    static PackageData data;
    return data;
}
} // namespace

void System::setPackage(PackageData package) { stored() = std::move(package); }

const PackageData& System::package() { return stored(); }

std::string System::storageFolder() {
    const PackageData& p = stored();
    const std::string company = p.company.empty() ? "Nordvale" : p.company;
    const std::string file = p.file.empty() ? "Epochflip" : p.file;
    SdlStringPtr path(SDL_GetPrefPath(company.c_str(), file.c_str()));
    return path ? std::string(path.get()) : std::string();
}

std::string System::executableDirectory() {
    SdlStringPtr path(SDL_GetBasePath());
    return path ? std::string(path.get()) : std::string();
}

bool System::setWorkingDirectory(const std::string& directory) {
    if (directory.empty()) return false;
    std::error_code error;
    std::filesystem::current_path(directory, error);
    return !error;
}

void System::setUpHeap() {
#if defined(__GLIBC__)
    // A fixed threshold also stops glibc from raising it after the first large free,
    // which would send later pictures to the heap.
    mallopt(M_MMAP_THRESHOLD, LargeBlockBytes);
#endif
}

void System::returnFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void System::showError(const std::string& title, const std::string& message) {
    std::cerr << title << ": " << message << std::endl;
    // A box needs a real display: not the headless drivers, not a machine without one.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::string(driver) == "dummy" || std::string(driver) == "offscreen")) return;
#if defined(__linux__)
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return;
#endif
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

} // namespace platform
