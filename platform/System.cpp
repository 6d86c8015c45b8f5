#include "platform/System.hpp"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__unix__) && !defined(__APPLE__)
#include <sys/stat.h>
#endif

#include "platform/SdlHandles.hpp"
#include "platform/Trace.hpp"

namespace platform {

namespace {
PackageData& stored() {
    static PackageData data;
    return data;
}
} // namespace

void System::setPackage(PackageData package) { stored() = std::move(package); }

const PackageData& System::package() { return stored(); }

std::string System::dataHome(const char* xdgDataHome, const char* home) {
    const auto absolute = [](const char* path) { return path && path[0] == '/'; };
    if (absolute(xdgDataHome)) return xdgDataHome;
    if (absolute(home)) return std::string(home) + (std::string(home).back() == '/' ? "" : "/") + ".local/share";
    return {};
}

std::string System::storageFolder() {
    const PackageData& p = stored();
    const std::string company = p.company.empty() ? "Nordvale" : p.company;
    const std::string file = p.file.empty() ? "Epochflip" : p.file;
#if defined(__unix__) && !defined(__APPLE__)
    // SDL would take a relative XDG_DATA_HOME as it stands, and so save wherever the
    // game's working directory happens to be.
    const std::string base = dataHome(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (base.empty()) return {};
    std::string folder = base;
    for (const std::string& part : {company, file}) {
        if (folder.back() != '/') folder += '/';
        folder += part;
    }
    // Each missing folder on the way is made private to the user.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string step = folder.substr(0, slash);
        std::error_code error;
        if (::mkdir(step.c_str(), 0700) != 0 && !std::filesystem::is_directory(step, error)) return {};
        if (slash == std::string::npos) break;
    }
    return folder + '/';
#else
    SdlStringPtr path(SDL_GetPrefPath(company.c_str(), file.c_str()));
    return path ? std::string(path.get()) : std::string();
#endif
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
    std::cerr << title << ": " << escapeControls(message) << std::endl; // one line, whatever names it holds
    // A box needs a real display: not the headless drivers, not a machine without one.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::string(driver) == "dummy" || std::string(driver) == "offscreen")) return;
#if defined(__linux__)
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return;
#endif
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

} // namespace platform
