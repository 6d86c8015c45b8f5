#include "platform/System.hpp"

#include <filesystem>
#include <system_error>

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

} // namespace platform
