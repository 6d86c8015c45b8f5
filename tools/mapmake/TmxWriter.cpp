/*
 * Turns a MapGrid into TMX text. writeTmx emits the map header, one tileset per Sheet from
 * sheetInfo, and one layer per Layer. It passes each layer's gids through encodeLayer, which lays
 * them out as little-endian bytes, compresses them with zlib and encodes the result with base64.
 */
#include "tools/mapmake/TmxWriter.hpp"

#include <zlib.h>

#include <sstream>
#include <stdexcept>

namespace mapmake {

namespace {

// Standard base64 with '=' padding: each 3 bytes become 4 characters. With 2 bytes left the last
// character is '=', with 1 left the last two are, and the missing bytes are taken as 0.
std::string base64(const std::vector<std::uint8_t>& bytes) {
    static const char* const alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::uint32_t b0 = bytes[i];
        const std::uint32_t b1 = i + 1 < bytes.size() ? bytes[i + 1] : 0;
        const std::uint32_t b2 = i + 2 < bytes.size() ? bytes[i + 2] : 0;
        const std::uint32_t v = (b0 << 16) | (b1 << 8) | b2;
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[v & 63] : '=';
    }
    return out;
}

// Little-endian gids, zlib-compressed, base64-encoded: Tiled's "base64" + "zlib".
std::string encodeLayer(const std::vector<std::uint32_t>& gids) {
    // A layer of 768 gids becomes 3072 bytes, with the lowest byte of each gid first.
    std::vector<std::uint8_t> raw;
    raw.reserve(gids.size() * 4);
    for (std::uint32_t g : gids)
        for (int k = 0; k < 4; ++k) raw.push_back(static_cast<std::uint8_t>(g >> (8 * k)));
    // compressBound gives the worst-case output size. compress2 then sets size to the number of
    // bytes actually written, and the buffer is cut to that length.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(size);
    if (compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("zlib could not compress a layer");
    packed.resize(size);
    return base64(packed);
}

} // namespace

std::string writeTmx(const MapGrid& grid) {
    std::ostringstream out;
    // Map tiles are 25 pixels, even though the Characters tileset declares its own 50-pixel tiles.
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<map version=\"1.0\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" << kColumns
        << "\" height=\"" << kRows << "\" tilewidth=\"25\" tileheight=\"25\">\n";
    for (Sheet sheet : {Sheet::Present, Sheet::Past, Sheet::Characters}) {
        const SheetInfo& s = sheetInfo(sheet);
        std::string name = s.image;
        // The tileset name is the image name up to its first dot, so "Sheet2.png" gives "Sheet2".
        name = name.substr(0, name.find('.'));
        // tilecount and image size follow from the sheet's columns, rows and tile size; the
        // Characters image is declared 8*50 = 400 pixels wide.
        out << " <tileset firstgid=\"" << s.firstgid << "\" name=\"" << name << "\" tilewidth=\"" << s.tileSize
            << "\" tileheight=\"" << s.tileSize << "\" tilecount=\"" << s.columns * s.rows << "\" columns=\""
            << s.columns << "\">\n"
            << "  <image source=\"" << s.image << "\" width=\"" << s.columns * s.tileSize << "\" height=\""
            << s.rows * s.tileSize << "\"/>\n"
            << " </tileset>\n";
    }
    // Layers are written in Layer enum order, matching layerName.
    for (int i = 0; i < kLayerCount; ++i) {
        out << " <layer name=\"" << layerName(static_cast<Layer>(i)) << "\" width=\"" << kColumns << "\" height=\""
            << kRows << "\">\n"
            << "  <data encoding=\"base64\" compression=\"zlib\">\n   " << encodeLayer(grid.layers[i]) << "\n  </data>\n"
            << " </layer>\n";
    }
    out << "</map>\n";
    return out.str();
}

} // namespace mapmake
