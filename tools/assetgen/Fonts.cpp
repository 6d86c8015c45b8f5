/*
 * Finds the display and pixel font files when constructed, then opens Font objects lazily, one per
 * requested size, each family in its own cache for the lifetime of Fonts. Fonts owns SDL_ttf: it
 * calls TTF_Init in the constructor and TTF_Quit only after the cached fonts are destroyed.
 */
#include "tools/assetgen/Fonts.hpp"

#include <SDL_ttf.h>

#include <filesystem>
#include <stdexcept>

namespace assetgen {

namespace {

// Prefers the copy under the runtime root, then the system path. If neither exists it throws
// naming both.
std::string locate(const std::string& runtimeRoot, const std::string& relative, const std::string& system) {
    const std::filesystem::path inTree = std::filesystem::path(runtimeRoot) / relative;
    if (std::filesystem::exists(inTree)) return inTree.string();
    if (std::filesystem::exists(system)) return system;
    throw std::runtime_error("font not found: " + inTree.string() + " (nor " + system + ")");
}

// Linear search by size alone. Each family has its own cache with a fixed smooth flag. Fonts live
// behind unique_ptr, so returned references stay valid when the vector grows.
const Font& cached(std::vector<std::pair<int, std::unique_ptr<Font>>>& cache, const std::string& path, int size,
                   bool smooth) {
    for (auto& [s, f] : cache)
        if (s == size) return *f;
    cache.emplace_back(size, std::make_unique<Font>(path, size, smooth));
    return *cache.back().second;
}

} // namespace

Fonts::Fonts(const std::string& runtimeRoot) {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
    try {
        _displayPath = locate(runtimeRoot, "assets/Chunkfive.ttf",
                              "/usr/share/fonts/opentype/roboto/slab/RobotoSlab-Bold.otf");
        _pixelPath = locate(runtimeRoot, "font/04B_03__.ttf", "/usr/share/fonts/pc/Px_IBM_VGA8.ttf");
    } catch (...) {
        // A throwing constructor never runs the destructor, so SDL_ttf is shut down here.
        TTF_Quit();
        throw;
    }
}

Fonts::~Fonts() {
    // Clearing the caches first closes every face before TTF_Quit.
    _display.clear();
    _pixel.clear();
    TTF_Quit();
}

const Font& Fonts::display(int size) { return cached(_display, _displayPath, size, true); }
const Font& Fonts::pixel(int size) { return cached(_pixel, _pixelPath, size, false); }

} // namespace assetgen
