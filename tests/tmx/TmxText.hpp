/*
 * Builds TMX texts in memory for the map reader's tests. Cell values become CSV text, one tile
 * element per cell, or little-endian 32-bit words that may be zlib-compressed before they are
 * Base64-encoded. The chosen data element is wrapped by layer, and mapWithLayer puts that layer
 * after the fixed tile set inside a map element. The functions share no state beyond the constant
 * tile set text. Nothing checks that the width times the height given to layer or map matches the
 * number of cells.
 */
#pragma once
// Builders of small TMX texts for the reader's tests: a map around some
// layers, the three cell encodings, and a Base64 encoder for fixtures.

#include <cstdint>
#include <string>
#include <vector>

#include <zlib.h>

namespace tmxtest {

// Each cell becomes four bytes, lowest first. For example, 258 (0x102) gives 02 01 00 00.
inline std::vector<std::uint8_t> littleEndian(const std::vector<std::uint32_t>& cells) {
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t c : cells)
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(c >> (8 * i)));
    return bytes;
}

// compressBound gives the largest size the compressed data can reach. The buffer is then cut down
// to the size that compress writes back into size.
inline std::vector<std::uint8_t> zlibCompress(const std::vector<std::uint8_t>& bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<std::uint8_t> out(size);
    compress(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()));
    out.resize(size);
    return out;
}

// Each three bytes become four characters, and a last group of one or two bytes is padded with
// '='. For example, the single byte 0x4D gives v = 0x4D0000, which maps to indices 19 and 16, so
// the result is "TQ==".
inline std::string base64(const std::vector<std::uint8_t>& bytes) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t v = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) v |= bytes[i + 2];
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[v & 63] : '=';
    }
    return out;
}

// Values are joined by commas with no spaces, and an empty list gives an empty text.
inline std::string csv(const std::vector<std::uint32_t>& cells) {
    std::string out;
    for (std::size_t i = 0; i < cells.size(); ++i) out += (i ? "," : "") + std::to_string(cells[i]);
    return out;
}

inline std::string layer(const std::string& name, int width, int height, const std::string& data) {
    return "<layer name=\"" + name + "\" width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\">" + data + "</layer>";
}

// The Base64 text sits on its own indented line, so the reader gets line feeds and spaces around
// it.
inline std::string base64Data(const std::vector<std::uint32_t>& cells, bool zlib) {
    auto bytes = littleEndian(cells);
    if (zlib) return "<data encoding=\"base64\" compression=\"zlib\">\n   " + base64(zlibCompress(bytes)) + "\n  </data>";
    return "<data encoding=\"base64\">\n   " + base64(bytes) + "\n  </data>";
}

inline std::string tileData(const std::vector<std::uint32_t>& cells) {
    std::string out = "<data>";
    for (std::uint32_t c : cells) out += "<tile gid=\"" + std::to_string(c) + "\"/>";
    return out + "</data>";
}

// With 25-pixel tiles, this 400 by 300 image holds 16 columns and 12 rows of tiles, numbered from
// gid 1.
inline const char* const SheetTileset =
    "<tileset firstgid=\"1\" name=\"Sheet\" tilewidth=\"25\" tileheight=\"25\">"
    "<image source=\"Sheet.png\" width=\"400\" height=\"300\"/></tileset>";

// A map with the given children (tile sets and layers).
inline std::string map(const std::string& children, int width = 4, int height = 2) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.0\" orientation=\"orthogonal\" width=\"" +
           std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\" tilewidth=\"25\" tileheight=\"25\">\n" + children + "\n</map>\n";
}

// The tile set comes before the layer, so the layer's gids from 1 up fall within this sheet.
inline std::string mapWithLayer(const std::string& layerXml) { return map(std::string(SheetTileset) + layerXml); }

} // namespace tmxtest
