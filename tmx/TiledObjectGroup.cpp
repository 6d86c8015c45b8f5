/*
 * Reads an <objectgroup>: a non-empty name, its width and height, and one TiledObject for each
 * <object> child, in document order.
 */
#include "tmx/TiledObjectGroup.hpp"

#include "tmx/TiledAttributes.hpp"
#include "tmx/TiledXml.hpp"

namespace tmx {

TiledObjectGroup::TiledObjectGroup(const pugi::xml_node& xml) {
    name = *TiledAttributes::getNonEmpty(xml, "name");
    width = TiledAttributes::getNonNegativeInt(xml, "width");
    height = TiledAttributes::getNonNegativeInt(xml, "height");
    forEachElement(xml, [this](const pugi::xml_node& child) {
        if (isTag(child, "object")) _loadObject(child);
        else invalidElement(child, "objectgroup");
    });
    // An empty group is refused after the loop, so a stray child element is reported first.
    if (objects.empty()) throw TiledError("Missing element <object>.");
}

void TiledObjectGroup::_loadObject(const pugi::xml_node& xml) { objects.emplace_back(xml); }

} // namespace tmx
