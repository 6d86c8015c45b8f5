// libFuzzer target for the Ogg Vorbis header reader: any input is read without a fault,
// in time and memory bounded by its size (libFuzzer's time and memory limits hold it to
// that), and what it reports holds together: no more links than streams begun, no more
// header bytes than the input holds, codebooks ending within their packet. The input is
// also read as a setup header of its own. Where it has gaps in its pages, the file written
// anew with them closed has none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/OggPages.hpp"
#include "platform/VorbisHeaders.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using platform::VorbisHeaders;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const VorbisHeaders::Result headers = VorbisHeaders::read(bytes, 16, std::size_t{1} << 20);
    if (headers.links.size() > headers.streams || headers.streams > 17) std::abort();
    std::size_t headerBytes = 0;
    for (const VorbisHeaders::Link& link : headers.links) {
        headerBytes += link.headerBytes;
        if (link.codebooks.count > 256 || link.codebooks.endBit > link.headerBytes * 8) std::abort();
    }
    if (headerBytes > size) std::abort();
    if (!headers.gaps.empty() && !VorbisHeaders::read(platform::OggPages::withGapsClosed(bytes), 16, std::size_t{1} << 20).gaps.empty())
        std::abort();
    if (const auto books = VorbisHeaders::readCodebooks(bytes))
        if (books->count < 1 || books->count > 256 || books->endBit > size * 8) std::abort();
    return 0;
}
