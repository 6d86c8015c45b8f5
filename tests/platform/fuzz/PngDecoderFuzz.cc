// libFuzzer target for the PNG decoder: any input is decoded or refused without a fault
// (libpng's errors come back through the decoder's guard), in time and memory bounded by
// its size and its declared pixels, which are held to a small picture here as the
// image loader holds them to its bound before decoding. What it reports holds together:
// a refusal says why, and image data that goes on past the pixels is never decoded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/PngDecoder.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using platform::PngDecoder;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    PngDecoder png(bytes, 4096);
    if (!png.readHeader()) {
        if (png.error().empty()) std::abort();
        return 0;
    }
    const std::uint64_t pixels = std::uint64_t{png.width()} * png.height();
    if (pixels == 0 || pixels > (std::uint64_t{1} << 18)) return 0;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(pixels));
    const bool decoded = png.readPixels(out.data());
    if (!decoded && png.error().empty()) std::abort();
    if (decoded && png.inflatesBeyond()) std::abort();
    return 0;
}
