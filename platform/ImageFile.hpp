#pragma once
// Decodes image files (PNG, JPEG, BMP) through SDL_image into CPU bitmaps:
// straight 32-bit ARGB; transparent when the file has an alpha channel or a
// colour key, opaque otherwise. The size a picture declares is read from its
// header and checked before anything is decoded, so a small file cannot ask
// for gigabytes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/BitmapData.hpp"

namespace platform {

class ImageFile {
public:
    ImageFile() = delete;
    // Largest picture file read, largest width or height decoded (pixels), and most
    // pixels in all: 2048 x 2048, 16 MB as a decoded bitmap (decoding it holds about
    // three times that at its peak). The game's largest pictures are 800 x 600.
    static constexpr std::size_t MaxFileBytes = std::size_t{64} << 20;
    static constexpr int MaxSide = 8192;
    static constexpr std::uint64_t MaxPixels = std::uint64_t{2048} * 2048;

    // Null, after a trace naming the file and the reason, when it cannot be read or
    // is larger than the limits above.
    static std::shared_ptr<BitmapData> load(const std::string& path);

    struct Size {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
    };
    // The size declared by the header of a PNG, JPEG or BMP file; nullopt when the
    // bytes are none of these or their header is cut short.
    static std::optional<Size> declaredSize(std::string_view bytes);
};

} // namespace platform
