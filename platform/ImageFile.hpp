#pragma once
// Decodes image files (PNG, JPEG, BMP) through SDL_image into CPU bitmaps:
// straight 32-bit ARGB; transparent when the file has an alpha channel or a
// colour key, opaque otherwise. The size a picture declares is read from its
// header, the way its decoder reads it, and checked before anything is
// decoded, so a small file cannot ask for gigabytes. The work its decoder would
// do beyond the size is bounded the same way, by walking the file first as the
// decoder will: a JPEG's scans (passes over its blocks), a PNG's image data and the
// metadata its decoder would inflate, a BMP's run-length codes. Only these three
// formats are read: each goes to its own decoder, never to SDL_image's guess of the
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
    // Most scans of a JPEG that may carry any one colour component. Each is a pass of
    // the decoder over every block of the component, however few bytes it takes (1 MB
    // holds 68,000 of them, over half a minute of decoding at the largest size).
    // Encoders write up to about 10 (a usual progressive picture: 6 for its brightness,
    // 4 for each colour); 32 cost about half a second more at the largest size.
    static constexpr std::uint32_t MaxScansPerComponent = 32;
    // How much more a PNG's image data may inflate to than its pixels need: a valid
    // picture needs none, but the decoder inflates whatever more there is to its end.
    static constexpr std::uint64_t MaxExtraImageBytes = std::uint64_t{64} << 10;

    // Null, after a trace naming the file and the reason, when it cannot be read, is
    // larger than the limits above, or would cost its decoder more work than they allow.
    static std::shared_ptr<BitmapData> load(const std::string& path);

    enum class Format { PNG, JPEG, BMP };

    struct Size {
        Format format = Format::PNG;
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        // A JPEG's most scans that carry any one of its components, counted from its
        // frame header to its end as the decoder walks the stream; 0 for PNG and BMP.
        std::uint32_t scans = 0;
    };
    // The format and size declared by the header of a PNG, JPEG or BMP file; nullopt
    // when the bytes are none of these, or their header is cut short or is one their
    // decoder refuses before it reaches the size. A JPEG's size is that of its first
    // frame header as the decoder finds it: stray bytes and fill bytes before a marker
    // are passed over, and RST0-RST7 and TEM carry no length.
    static std::optional<Size> declaredSize(std::string_view bytes);

    // The bytes to hand a PNG's decoder: the file without its compressed text and
    // colour profile chunks (zTXt, iTXt, iCCP), which the decoder would inflate, up
    // to 8 MB each and a thousand of them, and which nothing here reads. Empty when
    // the file has none: then it is decoded as it is.
    static std::string withoutInflatedMetadata(std::string_view png);
};

} // namespace platform
