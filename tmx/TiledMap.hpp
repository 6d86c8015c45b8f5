#pragma once
// A TMX map document read into records: tile sets, tile layers, object
// groups and properties. It reads orthogonal (and the other listed
// orientations), finite maps with embedded tile sets and refuses anything
// else with a TiledError naming what is wrong. A map exists only as a whole:
// the constructor either reads everything or raises.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "tmx/TiledLayer.hpp"
#include "tmx/TiledObjectGroup.hpp"
#include "tmx/TiledProperties.hpp"
#include "tmx/TiledTileSet.hpp"

namespace tmx {

class TiledMap {
public:
    // Reads the whole document beneath `xml`, the <map> element. A map or
    // layer wider or higher than `maxSide` cells is refused before any
    // layer's cells are decoded.
    explicit TiledMap(const pugi::xml_node& xml, std::int32_t maxSide = TiledLayer::MaxSide);

    // Parses a TMX text: leading white space is skipped and the document's
    // last element must be <map>. XML syntax errors are reported with their
    // byte offset.
    static std::unique_ptr<TiledMap> fromText(std::string_view text, std::int32_t maxSide = TiledLayer::MaxSide);

    // Reads the map text held in the program under `name` (platform::Resources), as
    // fromText does. A name the program holds no text for is a TiledError naming it.
    static std::unique_ptr<TiledMap> fromResource(std::string_view name);

    // Refuses, as the constructor does, a map or layer wider or higher than
    // `maxSide` cells (for a map read with a larger limit).
    void checkSize(std::int32_t maxSide) const;

    std::string version;
    std::string orientation;
    std::int32_t width = 0;        // tiles
    std::int32_t height = 0;
    std::int32_t tilewidth = 0;    // pixels
    std::int32_t tileheight = 0;
    std::unique_ptr<TiledProperties> properties;
    std::vector<TiledTileSet> tilesets;
    std::vector<TiledLayer> layers;
    std::vector<TiledObjectGroup> objectGroups;

protected:
    void _loadObjectGroup(const pugi::xml_node& xml);
    void _loadLayer(const pugi::xml_node& xml);
    void _loadTileset(const pugi::xml_node& xml);
    void _loadProperties(const pugi::xml_node& xml);
    std::vector<std::string> _getValidOrientation() const;

private:
    void _checkSizes(const pugi::xml_node& xml, std::int32_t maxSide) const;
};

} // namespace tmx
