/*
 * Reads one <object> element: a non-empty name, a position, an optional size read as non-negative
 * integers, and at most one <properties> child.
 */
#include "tmx/TiledObject.hpp"

#include "tmx/TiledAttributes.hpp"
#include "tmx/TiledXml.hpp"

namespace tmx {

TiledObject::TiledObject(const pugi::xml_node& xml) {
    name = *TiledAttributes::getNonEmpty(xml, "name");
    type = *TiledAttributes::get(xml, "type");
    x = TiledAttributes::getNonNegativeInt(xml, "x");
    y = TiledAttributes::getNonNegativeInt(xml, "y");
    width = TiledAttributes::getNonNegativeInt(xml, "width", std::nullopt, false);
    height = TiledAttributes::getNonNegativeInt(xml, "height", std::nullopt, false);
    // Any other child element raises, and a second <properties> raises through loadOnce.
    forEachElement(xml, [this](const pugi::xml_node& child) {
        if (isTag(child, "properties")) _loadProperties(child);
        else invalidElement(child, "object");
    });
}

void TiledObject::_loadProperties(const pugi::xml_node& xml) { loadOnce(properties, xml); }

} // namespace tmx
