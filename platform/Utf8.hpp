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

// Bytes of the well-formed character that starts at i (1 to 4), or 0 when the bytes
// there begin none: a lone continuation byte, an overlong form (C0 8A for a line
// feed), a surrogate (ED A0 80), a code point above U+10FFFF (F4 90 80 80), a lead
// byte that no valid sequence starts with, or a sequence cut short.
inline std::size_t wellFormedLength(std::string_view s, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char b = at(0);
    if (b < 0x80) return 1;
    // The lead byte bounds the second byte more narrowly than 80..BF where a wider range
    // would let in an overlong form, a surrogate or a code point past U+10FFFF.
    std::size_t len = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) len = 2;
    else if (b >= 0xE0 && b <= 0xEF) len = 3;
    else if (b >= 0xF0 && b <= 0xF4) len = 4;
    else return 0;
    if (b == 0xE0) low = 0xA0;
    else if (b == 0xED) high = 0x9F;
    else if (b == 0xF0) low = 0x90;
    else if (b == 0xF4) high = 0x8F;
    if (i + len > s.size() || at(1) < low || at(1) > high) return 0;
    for (std::size_t k = 2; k < len; ++k)
        if ((at(k) & 0xC0) != 0x80) return 0;
    return len;
}

} // namespace platform::utf8
