#pragma once
// Shared by the tools: finding the game's run-time tree (the folder that holds
// "manifest", assets/ and font/, beside the game's executable) from wherever a
// tool is started, and moving into it as the game does.

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "tools/common/CommandLine.hpp"

namespace tools {

// The folder given (a tool's --runtime flag) when not empty; else the tool's own
// folder or the nearest folder above it that holds "manifest", so a tool built in
// build/tools/<name>/ finds build/, where the game's executable lies. Throws
// std::runtime_error saying where it looked when there is no tree.
inline std::filesystem::path findRuntimeTree(const std::string& given = "") {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!given.empty()) {
        const fs::path dir = fs::absolute(given, error);
        if (!error && fs::is_regular_file(dir / "manifest", error)) return dir;
        throw std::runtime_error("no run-time tree (no \"manifest\") in " + given);
    }
    char* base = SDL_GetBasePath();
    const std::string own = base ? base : "";
    SDL_free(base);
    if (own.empty()) throw std::runtime_error("cannot tell where the tool lies; give --runtime <folder>");
    for (fs::path dir = fs::path(own).lexically_normal(); !dir.empty(); dir = dir.parent_path()) {
        if (!dir.has_filename()) dir = dir.parent_path(); // a trailing separator
        if (fs::is_regular_file(dir / "manifest", error)) return dir;
        if (dir == dir.parent_path()) break;
    }
    throw std::runtime_error("no run-time tree (no \"manifest\") in " + own +
                             " or above it; give --runtime <folder>");
}

// SDL's disk audio driver records what is played into the file SDL_DISKAUDIOFILE
// names, opened at the first sound: a relative name is made absolute from the
// folder the tool started in, as the command line's paths are.
inline void diskAudioFileFromStartFolder() {
    const char* file = std::getenv("SDL_DISKAUDIOFILE");
    if (!file || !*file) return;
    std::error_code error;
    const auto absolute = std::filesystem::absolute(file, error);
    if (!error) setenv("SDL_DISKAUDIOFILE", absolute.string().c_str(), 1);
}

// Finds the tree and makes it the working directory, so relative asset paths and
// "manifest" resolve as in the game. Make the command line's relative paths
// absolute before (SDL_DISKAUDIOFILE is made so here).
inline std::filesystem::path enterRuntimeTree(const std::string& given = "") {
    const std::filesystem::path dir = findRuntimeTree(given);
    diskAudioFileFromStartFolder();
    std::error_code error;
    std::filesystem::current_path(dir, error);
    if (error) throw std::runtime_error("cannot enter " + dir.string() + ": " + error.message());
    return dir;
}

// The tree, found (findRuntimeTree) or entered (enterRuntimeTree) as a check
// before a tool's work: nothing once `args` has reported why there is none. The
// tool then exits 2, as for any other command it cannot use.
inline std::optional<std::filesystem::path> findRuntimeTree(const CommandLine& args, const std::string& given) {
    return args.reportFailure([&] { return findRuntimeTree(given); });
}
inline std::optional<std::filesystem::path> enterRuntimeTree(const CommandLine& args, const std::string& given) {
    return args.reportFailure([&] { return enterRuntimeTree(given); });
}

// A path of the command line, made absolute from the folder the tool started in.
inline std::string fromStartFolder(const std::string& path) {
    if (path.empty()) return path;
    std::error_code error;
    const auto absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.string();
}

} // namespace tools
