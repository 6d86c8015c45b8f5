#pragma once
// UTF-8 sequences of a byte string: where one character ends.

#include <cstddef>
#include <string_view>

namespace platform::utf8 {

// Bytes of the sequence that starts at i (1 to 4): an invalid lead byte, or
// a sequence cut short by the end of the text, counts as one byte.
inline std::size_t sequenceLength(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    const std::size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    return i + len > s.size() ? 1 : len;
}

} // namespace platform::utf8
