#pragma once
// Decodes image files (PNG, JPEG, BMP) through SDL_image into CPU bitmaps:
// straight 32-bit ARGB; transparent when the file has an alpha channel or a
// colour key, opaque otherwise. The size a picture declares is read from its
// header, the way its decoder reads it, and checked before anything is
// decoded, so a small file cannot ask for gigabytes. Only these three formats
// are read: each goes to its own decoder, never to SDL_image's guess of the
// format, which would take a file for one whose size nothing here checked.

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

    enum class Format { PNG, JPEG, BMP };

    struct Size {
        Format format = Format::PNG;
        std::uint32_t width = 0;
        std::uint32_t height = 0;
    };
    // The format and size declared by the header of a PNG, JPEG or BMP file; nullopt
    // when the bytes are none of these, or their header is cut short or is one their
    // decoder refuses before it reaches the size. A JPEG's size is that of its first
    // frame header as the decoder finds it: stray bytes and fill bytes before a marker
    // are passed over, and RST0-RST7 and TEM carry no length.
    static std::optional<Size> declaredSize(std::string_view bytes);
};

} // namespace platform
