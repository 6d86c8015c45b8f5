#pragma once
// TrueType fonts taken apart into their tables and put back together, for tests of
// what the font registry is given: a font damaged as a download or a careless edit
// leaves it (cut short, a table left out, its glyph offsets pointing past its outlines,
// no glyphs declared). Tables are written back in tag order, each padded to four
// bytes; their checksums are left at 0, which nothing that opens a font checks.

#include <cstddef>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace testrig {

inline std::uint32_t fontNumber(std::string_view bytes, std::size_t at, int width) {
    if (at + static_cast<std::size_t>(width) > bytes.size()) throw std::runtime_error("not a TrueType font");
    std::uint32_t v = 0;
    for (int k = 0; k < width; ++k) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)]);
    return v;
}

inline void putFontNumber(std::string& bytes, std::size_t at, int width, std::uint32_t v) {
    for (int k = width - 1; k >= 0; --k, v >>= 8) bytes[at + static_cast<std::size_t>(k)] = static_cast<char>(v & 0xFF);
}

// The tables of a TrueType font file, by tag. The table directory is 12 bytes, then
// 16 for each table (tag, checksum, offset, length).
inline std::map<std::string, std::string> fontTables(std::string_view file) {
    std::map<std::string, std::string> tables;
    const std::uint32_t count = fontNumber(file, 4, 2);
    for (std::uint32_t t = 0; t < count; ++t) {
        const std::size_t entry = 12 + 16 * std::size_t{t};
        const std::size_t offset = fontNumber(file, entry + 8, 4), length = fontNumber(file, entry + 12, 4);
        if (offset + length > file.size()) throw std::runtime_error("a font table past the file's end");
        tables[std::string(file.substr(entry, 4))] = std::string(file.substr(offset, length));
    }
    return tables;
}

inline std::string fontFile(const std::map<std::string, std::string>& tables) {
    std::string directory(12 + 16 * tables.size(), '\0'), body;
    putFontNumber(directory, 0, 4, 0x00010000); // TrueType outlines
    putFontNumber(directory, 4, 2, static_cast<std::uint32_t>(tables.size()));
    std::size_t entry = 12;
    for (const auto& [tag, data] : tables) {
        directory.replace(entry, 4, tag);
        putFontNumber(directory, entry + 8, 4, static_cast<std::uint32_t>(directory.size() + body.size()));
        putFontNumber(directory, entry + 12, 4, static_cast<std::uint32_t>(data.size()));
        body += data;
        body.append((4 - data.size() % 4) % 4, '\0');
        entry += 16;
    }
    return directory + body;
}

// The font with its glyph outlines table ("glyf") left out, every other table kept.
inline std::string withoutTable(std::string_view file, const std::string& tag) {
    auto tables = fontTables(file);
    if (!tables.erase(tag)) throw std::runtime_error("no " + tag + " table");
    return fontFile(tables);
}

// The font with every glyph's offset into its outlines ("loca") set far past them.
inline std::string withGlyphsPastTheirOutlines(std::string_view file) {
    auto tables = fontTables(file);
    std::string& loca = tables.at("loca");
    const bool longOffsets = fontNumber(tables.at("head"), 50, 2) != 0; // indexToLocFormat
    const int width = longOffsets ? 4 : 2;
    for (std::size_t at = 0; at + static_cast<std::size_t>(width) <= loca.size(); at += static_cast<std::size_t>(width))
        putFontNumber(loca, at, width, longOffsets ? 0x7FFFFFF0u : 0xFFF0u);
    return fontFile(tables);
}

// The font whose header (its "maxp" table) declares no glyphs: it opens, and maps no
// character to a glyph. Edited in place, so that an OpenType font stays one.
inline std::string withoutGlyphs(std::string file) {
    const std::uint32_t count = fontNumber(file, 4, 2);
    for (std::uint32_t t = 0; t < count; ++t) {
        const std::size_t entry = 12 + 16 * std::size_t{t};
        if (file.compare(entry, 4, "maxp") == 0) putFontNumber(file, fontNumber(file, entry + 8, 4) + 4, 2, 0);
    }
    return file;
}

} // namespace testrig
