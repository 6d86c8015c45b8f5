/*
 * Decodes Base64 text through a 256-entry table that sorts each byte into an alphabet value from 0
 * to 63, padding, skippable white space or an invalid character. decode collects the values it
 * does not skip in groups of four, checks where "=" stands, and turns each group into one to three
 * bytes.
 */
#include "tmx/Base64.hpp"

#include <array>

#include "tmx/TiledError.hpp"

namespace tmx {

namespace {

constexpr int Skip = -2;
constexpr int Invalid = -1;
constexpr int Pad = 64;

// Every byte starts Invalid, so bytes above 127 and any punctuation other than "+", "/" and "="
// are rejected. Pad is 64, just past the alphabet's 0 to 63.
constexpr std::array<std::int8_t, 256> makeTable() {
    std::array<std::int8_t, 256> t{};
    for (auto& v : t) v = Invalid;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
    for (char c : {' ', '\t', '\n', '\r', '\v', '\f'}) t[static_cast<unsigned char>(c)] = Skip;
    t[static_cast<unsigned char>('=')] = Pad;
    return t;
}

constexpr std::array<std::int8_t, 256> Table = makeTable();

} // namespace

std::vector<std::uint8_t> Base64::decode(std::string_view text) {
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    int group[4];
    int filled = 0;
    bool ended = false; // a padded group closes the data
    for (char ch : text) {
        int v = Table[static_cast<unsigned char>(ch)];
        if (v == Skip) continue;
        if (v == Invalid) throw TiledError("invalid Base64 character");
        if (ended) throw TiledError("Base64 data continues after its padding");
        group[filled++] = v;
        if (filled < 4) continue;
        filled = 0;
        // "=" may only fill the last one or two places of the last group.
        bool pad2 = group[2] == Pad, pad3 = group[3] == Pad;
        if (group[0] == Pad || group[1] == Pad || (pad2 && !pad3))
            throw TiledError("misplaced Base64 padding");
        // Example: "AQI=" gives 0, 16, 8 and Pad, so bits is 0x010200 and the group yields the two
        // bytes 0x01 and 0x02.
        std::uint32_t bits = (static_cast<std::uint32_t>(group[0]) << 18) | (static_cast<std::uint32_t>(group[1]) << 12) |
                             (static_cast<std::uint32_t>(pad2 ? 0 : group[2]) << 6) | static_cast<std::uint32_t>(pad3 ? 0 : group[3]);
        out.push_back(static_cast<std::uint8_t>(bits >> 16));
        if (!pad2) out.push_back(static_cast<std::uint8_t>(bits >> 8));
        if (!pad3) out.push_back(static_cast<std::uint8_t>(bits));
        // White space may still follow the padding, since Skip is tested before ended.
        ended = pad3;
    }
    if (filled != 0) throw TiledError("Base64 data length is not a multiple of four");
    return out;
}

} // namespace tmx
