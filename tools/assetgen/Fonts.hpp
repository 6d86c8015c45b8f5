#pragma once
// The two faces the pictures are lettered with, opened from the run-time
// tree (the build copies them there before the generator runs) or, failing
// that, from the system's font folders. Opens SDL_ttf for its lifetime.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tools/assetgen/Font.hpp"

namespace assetgen {

class Fonts {
public:
    // Throws std::runtime_error naming the missing face.
    explicit Fonts(const std::string& runtimeRoot);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // Bold slab serif at the given pixel size (cached per size).
    const Font& display(int size);
    // Pixel face at a whole multiple of its native 16-pixel size, unsmoothed.
    const Font& pixel(int size);

private:
    std::string _displayPath;
    std::string _pixelPath;
    std::vector<std::pair<int, std::unique_ptr<Font>>> _display;
    std::vector<std::pair<int, std::unique_ptr<Font>>> _pixel;
};

} // namespace assetgen
