/*
 * Reads a <tileset> element's attributes, then appends each <image> and <tile> child in document
 * order; any other child element raises.
 */
#include "tmx/TiledTileSet.hpp"

#include "tmx/TiledAttributes.hpp"
#include "tmx/TiledXml.hpp"

namespace tmx {

TiledTileSet::TiledTileSet(const pugi::xml_node& xml) {
    name = TiledAttributes::getNonEmpty(xml, "name", std::nullopt, false);
    // firstgid is the only attribute here that must be strictly positive; no child element is
    // required.
    firstgid = TiledAttributes::getPositiveInt(xml, "firstgid");
    source = TiledAttributes::get(xml, "source", std::nullopt, false);
    tilewidth = TiledAttributes::getNonNegativeInt(xml, "tilewidth", std::nullopt, false);
    tileheight = TiledAttributes::getNonNegativeInt(xml, "tileheight", std::nullopt, false);
    spacing = TiledAttributes::getNonNegativeInt(xml, "spacing", std::nullopt, false);
    forEachElement(xml, [this](const pugi::xml_node& child) {
        if (isTag(child, "image")) _loadImage(child);
        else if (isTag(child, "tile")) _loadTile(child);
        else invalidElement(child, "tileset");
    });
}

void TiledTileSet::_loadTile(const pugi::xml_node& xml) { tiles.emplace_back(xml); }

// Unlike TiledTile, several <image> children are kept rather than refused.
void TiledTileSet::_loadImage(const pugi::xml_node& xml) { images.emplace_back(xml); }

} // namespace tmx
