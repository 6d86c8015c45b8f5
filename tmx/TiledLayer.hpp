#pragma once
// One <layer> of a TMX map: its attributes, optional properties and its
// cells as rows of raw global tile ids (flip bits kept in bits 31..29, so a
// horizontally flipped cell is negative). Cells arrive as csv, base64 (with
// optional zlib) or one <tile> element each; all three read alike.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "tmx/TiledProperties.hpp"

namespace tmx {

class TiledLayer {
public:
    using Rows = std::vector<std::vector<std::int32_t>>;

    // Largest accepted width or height, in cells.
    static constexpr std::int32_t MaxSide = 10000;

    explicit TiledLayer(const pugi::xml_node& xml);

    std::string name;
    std::int32_t width = 0;
    std::int32_t height = 0;
    double opacity = 0;
    std::optional<std::string> encoding;
    std::optional<std::string> compression;
    std::unique_ptr<TiledProperties> properties;
    // Exactly `height` rows of `width` cells once <data> was read; absent
    // (std::nullopt) for a layer without <data>.
    std::optional<Rows> tiles;

protected:
    Rows _getTilesFromBase64(const std::string& text);
    Rows _getTilesFromCsv(const std::string& text);
    Rows _getTilesFromXml(const pugi::xml_node& xml);
    void _loadData(const pugi::xml_node& xml);
    void _loadProperties(const pugi::xml_node& xml);

private:
    // Cuts the first width x height cells into rows; any beyond are dropped,
    // fewer are refused (naming the layer).
    Rows _cutRows(const std::vector<std::int32_t>& cells) const;
    std::string _where() const;
};

} // namespace tmx
