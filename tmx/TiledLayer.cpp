/*
 * Builds a layer's grid of cell ids from a <layer> element. The constructor reads the name and
 * size, rejects a side above MaxSide, then hands each child to _loadProperties or _loadData.
 * _loadData picks its source by the encoding attribute: <tile> children, CSV text, or Base64 text
 * that may be zlib-compressed. Each path ends in _cutRows, which checks the count against width ×
 * height and slices it into rows.
 */
#include "tmx/TiledLayer.hpp"

#include "tmx/Base64.hpp"
#include "tmx/TiledAttributes.hpp"
#include "tmx/TiledError.hpp"
#include "tmx/TiledXml.hpp"
#include "tmx/Zlib.hpp"

namespace tmx {

namespace {

// Removes every "\r\n", then every "\n", then every blank.
std::string cleanText(const char* raw) {
    std::string text;
    for (const char* p = raw; *p; ++p) {
        if (*p == '\n' || *p == ' ') continue;
        // Tabs and a lone carriage return stay in the text; parseGid and the Base64 decoder both
        // skip them as white space.
        if (*p == '\r' && p[1] == '\n') { ++p; continue; }
        text.push_back(*p);
    }
    return text;
}

} // namespace

TiledLayer::TiledLayer(const pugi::xml_node& xml) {
    name = *TiledAttributes::getNonEmpty(xml, "name");
    width = TiledAttributes::getNonNegativeInt(xml, "width");
    height = TiledAttributes::getNonNegativeInt(xml, "height");
    opacity = TiledAttributes::getFloat(xml, "opacity", std::nullopt, false);
    // Checked before any <data> child is read, so the cell count _cutRows expects and the size
    // handed to inflate stay within MaxSide squared.
    if (width > MaxSide || height > MaxSide)
        throw TiledError("Layer '" + name + "' is too large: " + std::to_string(width) + " x " +
                         std::to_string(height) + " cells (at most " + std::to_string(MaxSide) + " a side).");
    forEachElement(xml, [this](const pugi::xml_node& child) {
        if (isTag(child, "properties")) _loadProperties(child);
        else if (isTag(child, "data")) _loadData(child);
        else invalidElement(child, "layer");
    });
}

std::string TiledLayer::_where() const { return "layer '" + name + "'"; }

void TiledLayer::_loadProperties(const pugi::xml_node& xml) {
    loadOnce(properties, xml);
}

void TiledLayer::_loadData(const pugi::xml_node& xml) {
    if (tiles) throw TiledError("Duplicated <data> tag.");
    encoding = TiledAttributes::get(xml, "encoding", std::nullopt, false);
    compression = TiledAttributes::get(xml, "compression", std::nullopt, false);
    if (!encoding) {
        tiles = _getTilesFromXml(xml);
        return;
    }
    // Only the first child node's value is read as the cell text.
    pugi::xml_node first = xml.first_child();
    if (!first) throw TiledError("Missing cell data in " + _where() + ".");
    std::string text = cleanText(first.value());
    // compression is consulted only on the Base64 path.
    if (*encoding == "csv") tiles = _getTilesFromCsv(text);
    else if (*encoding == "base64") tiles = _getTilesFromBase64(text);
    else throw TiledError("Encoding '" + *encoding + "' is not supported.");
}

TiledLayer::Rows TiledLayer::_getTilesFromCsv(const std::string& text) {
    std::vector<std::int32_t> cells;
    std::size_t start = 0;
    // Every comma starts a new cell, so "1,2," gives 1, 2 and 0, and empty text gives one 0 cell.
    while (true) {
        std::size_t comma = text.find(',', start);
        std::string_view piece(text.data() + start, (comma == std::string::npos ? text.size() : comma) - start);
        cells.push_back(TiledAttributes::parseGid(piece));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return _cutRows(cells);
}

TiledLayer::Rows TiledLayer::_getTilesFromBase64(const std::string& text) {
    if (compression && *compression != "zlib")
        throw TiledError("Compression method '" + *compression + "' is not supported.");
    std::vector<std::uint8_t> bytes;
    try {
        bytes = Base64::decode(text);
        // Empty data skips inflation. The size passed is that of a full grid at four bytes a cell,
        // for example 120 for a 10 × 3 layer.
        if (compression && !bytes.empty())
            bytes = Zlib::inflate(bytes, static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    } catch (const TiledError& e) {
        // Messages from the decoder and the inflater gain the layer's name here.
        throw TiledError(std::string("Invalid cell data in ") + _where() + ": " + e.what() + ".");
    }
    if (bytes.size() % 4 != 0) throw TiledError("End of file was encountered");
    std::vector<std::int32_t> cells(bytes.size() / 4);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::uint8_t* b = bytes.data() + i * 4;
        // Each cell is four little-endian bytes: 01 00 00 80 becomes 0x80000001, and the high bit
        // is kept as a negative int32.
        std::uint32_t v = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                          (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
        cells[i] = static_cast<std::int32_t>(v);
    }
    return _cutRows(cells);
}

TiledLayer::Rows TiledLayer::_getTilesFromXml(const pugi::xml_node& xml) {
    std::vector<std::int32_t> cells;
    for (pugi::xml_node child : xml.children("tile")) {
        std::string gid = *TiledAttributes::get(child, "gid");
        cells.push_back(TiledAttributes::parseGid(gid));
    }
    return _cutRows(cells);
}

TiledLayer::Rows TiledLayer::_cutRows(const std::vector<std::int32_t>& cells) const {
    // Cells beyond width x height are dropped; too few would leave rows short.
    const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Example: a 3 × 2 layer expects 6 cells. Given 7, it cuts rows from cells 0 to 2 and 3 to 5
    // and drops the seventh; given 5, it raises TiledError.
    if (cells.size() < expected)
        throw TiledError("Layer '" + name + "' has " + std::to_string(cells.size()) + " cells, expected " +
                         std::to_string(expected) + " (" + std::to_string(width) + " x " + std::to_string(height) + ").");
    Rows rows;
    // A zero width gives no rows at any height, and a zero height gives none through the loop
    // below.
    if (width == 0) return rows;
    rows.reserve(static_cast<std::size_t>(height));
    for (std::size_t at = 0; at < expected; at += static_cast<std::size_t>(width))
        rows.emplace_back(cells.begin() + static_cast<std::ptrdiff_t>(at), cells.begin() + static_cast<std::ptrdiff_t>(at + static_cast<std::size_t>(width)));
    return rows;
}

} // namespace tmx
