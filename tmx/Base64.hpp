#pragma once
// Base64 decoder (RFC 4648 standard alphabet, "=" padding). White space
// between the characters is skipped; anything else outside the alphabet, a
// misplaced "=" or a length that is not a multiple of four raises TiledError
// with the reason (the caller adds where it happened).

#include <cstdint>
#include <string_view>
#include <vector>

namespace tmx {

class Base64 {
public:
    static std::vector<std::uint8_t> decode(std::string_view text);
};

} // namespace tmx
