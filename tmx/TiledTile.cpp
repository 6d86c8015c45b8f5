/*
 * Reads a <tile> record: a non-negative id plus at most one <properties> child and one <image>
 * child. A second one of either raises through loadOnce, and any other child element raises.
 */
#include "tmx/TiledTile.hpp"

#include "tmx/TiledAttributes.hpp"
#include "tmx/TiledXml.hpp"

namespace tmx {

TiledTile::TiledTile(const pugi::xml_node& xml) {
    id = TiledAttributes::getNonNegativeInt(xml, "id");
    forEachElement(xml, [this](const pugi::xml_node& child) {
        if (isTag(child, "properties")) _loadProperties(child);
        else if (isTag(child, "image")) _loadImage(child);
        else invalidElement(child, "tile");
    });
}

void TiledTile::_loadImage(const pugi::xml_node& xml) { loadOnce(image, xml); }

void TiledTile::_loadProperties(const pugi::xml_node& xml) { loadOnce(properties, xml); }

} // namespace tmx
