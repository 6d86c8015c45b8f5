#pragma once
// TrueType fonts taken apart into their tables and put back together, for tests of
// what the font registry is given: a font damaged as a download or a careless edit
// leaves it (cut short, a table left out, its glyph offsets pointing past its outlines,
// no glyphs declared, some glyphs emptied or broken, a hinting program that fails).
// Tables are written back in tag order, each padded to four bytes; their checksums are
// left at 0, which nothing that opens a font checks.

#include <cstddef>
#include <cstdint>
#include <functional>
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

// The font with one table put in (or in place of the one it had).
inline std::string withTable(std::string_view file, const std::string& tag, std::string data) {
    auto tables = fontTables(file);
    tables[tag] = std::move(data);
    return fontFile(tables);
}

// The font with a hinting program ("prep", run before any glyph is hinted) of one
// undefined instruction: hinted drawing fails every glyph, unhinted drawing draws them.
inline std::string withFailingHinting(std::string_view file) { return withTable(file, "prep", std::string(1, '\x28')); }

// The font with every advance width ("hmtx") 0.
inline std::string withZeroAdvances(std::string_view file) {
    auto tables = fontTables(file);
    const std::uint32_t metrics = fontNumber(tables.at("hhea"), 34, 2); // numberOfHMetrics
    for (std::uint32_t m = 0; m < metrics; ++m) putFontNumber(tables.at("hmtx"), 4 * std::size_t{m}, 2, 0);
    return fontFile(tables);
}

// The glyph the font's Unicode character map ("cmap", format 4) gives the character; 0
// (its box) when it gives none.
inline std::uint32_t glyphOf(std::string_view file, char32_t c) {
    const std::string cmap = fontTables(file).at("cmap");
    for (std::uint32_t t = 0, n = fontNumber(cmap, 2, 2); t < n; ++t) {
        const std::uint32_t platform = fontNumber(cmap, 4 + 8 * t, 2), encoding = fontNumber(cmap, 6 + 8 * t, 2);
        const std::size_t at = fontNumber(cmap, 8 + 8 * t, 4);
        if (!((platform == 3 && encoding == 1) || platform == 0) || fontNumber(cmap, at, 2) != 4) continue;
        const std::size_t segments = fontNumber(cmap, at + 6, 2) / 2;
        const std::size_t ends = at + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                          ranges = deltas + 2 * segments;
        for (std::size_t s = 0; s < segments; ++s) {
            const std::uint32_t end = fontNumber(cmap, ends + 2 * s, 2), start = fontNumber(cmap, starts + 2 * s, 2);
            if (c < start || c > end) continue;
            const std::uint32_t delta = fontNumber(cmap, deltas + 2 * s, 2), range = fontNumber(cmap, ranges + 2 * s, 2);
            if (range == 0) return (c + delta) & 0xFFFF;
            const std::uint32_t glyph = fontNumber(cmap, ranges + 2 * s + range + 2 * (c - start), 2);
            return glyph ? (glyph + delta) & 0xFFFF : 0;
        }
        return 0;
    }
    throw std::runtime_error("no Unicode character map of format 4");
}

// The font with a Unicode character map ("cmap", format 4) that gives each character of
// `glyphs` its glyph, and no other character any.
inline std::string withCharacterMap(std::string_view file, const std::map<char32_t, std::uint32_t>& glyphs) {
    std::uint32_t segments = static_cast<std::uint32_t>(glyphs.size()) + 1, searchRange = 2, entrySelector = 0;
    while (searchRange * 2 <= 2 * segments) {
        searchRange *= 2;
        ++entrySelector;
    }
    std::string map(16 + 8 * std::size_t{segments}, '\0');
    putFontNumber(map, 0, 2, 4);
    putFontNumber(map, 2, 2, static_cast<std::uint32_t>(map.size()));
    putFontNumber(map, 6, 2, 2 * segments);
    putFontNumber(map, 8, 2, searchRange);
    putFontNumber(map, 10, 2, entrySelector);
    putFontNumber(map, 12, 2, 2 * segments - searchRange);
    std::size_t s = 0;
    const auto segment = [&](std::uint32_t c, std::uint32_t glyph) { // one character each
        putFontNumber(map, 14 + 2 * s, 2, c);
        putFontNumber(map, 16 + 2 * (segments + s), 2, c);
        putFontNumber(map, 16 + 2 * (2 * segments + s), 2, (glyph - c) & 0xFFFF);
        ++s;
    };
    for (const auto& [c, glyph] : glyphs) segment(static_cast<std::uint32_t>(c), glyph);
    segment(0xFFFF, 1); // the closing segment every map ends with
    std::string cmap(12, '\0');
    putFontNumber(cmap, 2, 2, 1);  // one encoding:
    putFontNumber(cmap, 4, 2, 3);  // Windows
    putFontNumber(cmap, 6, 2, 1);  // Unicode BMP
    putFontNumber(cmap, 8, 4, 12); // at the table's end
    return withTable(file, "cmap", cmap + map);
}

// The font with each glyph's outline data ("glyf") replaced by what `edit` makes of it
// (given the glyph's number and data; an empty string draws nothing), written back with
// long offsets.
inline std::string withGlyphs(std::string_view file,
                              const std::function<std::string(std::uint32_t glyph, std::string data)>& edit) {
    auto tables = fontTables(file);
    const std::string& glyf = tables.at("glyf");
    const std::string loca = tables.at("loca");
    const bool longOffsets = fontNumber(tables.at("head"), 50, 2) != 0; // indexToLocFormat
    const auto offset = [&](std::uint32_t g) {
        return longOffsets ? fontNumber(loca, 4 * std::size_t{g}, 4) : 2 * fontNumber(loca, 2 * std::size_t{g}, 2);
    };
    const std::uint32_t glyphs = fontNumber(tables.at("maxp"), 4, 2);
    std::string outlines, offsets(4 * (std::size_t{glyphs} + 1), '\0');
    for (std::uint32_t g = 0; g < glyphs; ++g) {
        putFontNumber(offsets, 4 * std::size_t{g}, 4, static_cast<std::uint32_t>(outlines.size()));
        outlines += edit(g, glyf.substr(offset(g), offset(g + 1) - offset(g)));
        outlines.append((4 - outlines.size() % 4) % 4, '\0');
    }
    putFontNumber(offsets, 4 * std::size_t{glyphs}, 4, static_cast<std::uint32_t>(outlines.size()));
    tables["glyf"] = outlines;
    tables["loca"] = offsets;
    putFontNumber(tables.at("head"), 50, 2, 1);
    return fontFile(tables);
}

// The outline data of a simple glyph moved `dy` font units up (down when negative): its
// first point's y offset, which every later point's is relative to, rewritten as a word
// and its flags written out one per point. Other glyphs are kept as they are.
inline std::string movedUp(const std::string& glyph, int dy) {
    if (glyph.size() < 12 || fontNumber(glyph, 0, 2) >= 0x8000) return glyph; // empty, or a composite
    const std::size_t contours = fontNumber(glyph, 0, 2);
    const std::size_t points = fontNumber(glyph, 10 + 2 * (contours - 1), 2) + 1;
    const std::size_t instructions = 10 + 2 * contours;
    std::size_t at = instructions + 2 + fontNumber(glyph, instructions, 2);
    std::string flags;
    while (flags.size() < points) {
        const char flag = glyph.at(at++);
        flags.push_back(flag);
        if (flag & 0x08)
            for (int n = static_cast<unsigned char>(glyph.at(at++)); n > 0; --n) flags.push_back(flag);
    }
    std::size_t xBytes = 0;
    for (char flag : flags) xBytes += (flag & 0x02) ? 1 : (flag & 0x10) ? 0 : 2;
    const std::size_t ys = at + xBytes;
    int first = 0;              // the first point's y offset
    std::size_t firstBytes = 0; // and the bytes it takes
    if (flags[0] & 0x04) {      // a byte, its sign in the flags
        firstBytes = 1;
        first = static_cast<unsigned char>(glyph.at(ys));
        if (!(flags[0] & 0x20)) first = -first;
    } else if (!(flags[0] & 0x20)) { // a word (else 0, and no byte)
        firstBytes = 2;
        first = static_cast<std::int16_t>(fontNumber(glyph, ys, 2));
    }
    for (char& flag : flags) flag = static_cast<char>(flag & ~0x08);
    flags[0] = static_cast<char>(flags[0] & ~0x24);
    std::string moved(2, '\0');
    putFontNumber(moved, 0, 2, static_cast<std::uint16_t>(first + dy));
    return glyph.substr(0, instructions + 2 + fontNumber(glyph, instructions, 2)) + flags +
           glyph.substr(at, xBytes) + moved + glyph.substr(ys + firstBytes);
}

// A composite glyph of one component, the glyph `component`, placed at its origin.
inline std::string compositeOf(std::uint32_t component) {
    std::string glyph(18, '\0');
    putFontNumber(glyph, 0, 2, 0xFFFF);  // numberOfContours -1: a composite
    putFontNumber(glyph, 6, 2, 100);     // xMax
    putFontNumber(glyph, 8, 2, 100);     // yMax
    putFontNumber(glyph, 10, 2, 0x0003); // flags: arguments are words, and x and y offsets
    putFontNumber(glyph, 12, 2, component);
    return glyph;
}

} // namespace testrig
