#pragma once
// A <tileset> embedded in the map: first global id, tile size and images.
// An external tile set file ("source") is stored, not opened.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "tmx/TiledImage.hpp"
#include "tmx/TiledTile.hpp"

namespace tmx {

class TiledTileSet {
public:
    explicit TiledTileSet(const pugi::xml_node& xml);

    std::optional<std::string> name;
    std::int32_t firstgid = 0;
    std::optional<std::string> source;
    std::int32_t tilewidth = 0;   // pixels, 0 when absent
    std::int32_t tileheight = 0;
    std::int32_t spacing = 0;
    std::vector<TiledImage> images;  // document order; the last one describes the sheet
    std::vector<TiledTile> tiles;

protected:
    void _loadTile(const pugi::xml_node& xml);
    void _loadImage(const pugi::xml_node& xml);
};

} // namespace tmx
