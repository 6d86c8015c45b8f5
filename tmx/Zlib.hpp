#pragma once
// Inflate of a zlib stream (RFC 1950, with its header and checksum), bounded
// by the size the caller expects. A corrupt or truncated stream, or one that
// inflates to more than `maxSize` bytes, raises TiledError with the reason.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tmx {

class Zlib {
public:
    static std::vector<std::uint8_t> inflate(const std::vector<std::uint8_t>& compressed, std::size_t maxSize);
};

} // namespace tmx
