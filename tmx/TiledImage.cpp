/*
 * Reads an <image> element's attributes into fields: absent numbers read as 0, format defaults to
 * "png" and rejects any other value, and source and trans stay absent when missing. A <data> child
 * is accepted and discarded; any other child goes to invalidElement.
 */
#include "tmx/TiledImage.hpp"

#include "tmx/TiledAttributes.hpp"
#include "tmx/TiledXml.hpp"

namespace tmx {

TiledImage::TiledImage(const pugi::xml_node& xml) {
    id = TiledAttributes::getNonNegativeInt(xml, "id", std::nullopt, false);
    format = *TiledAttributes::getEnum(xml, "format", _getValidFormat(), std::string("png"), false);
    width = TiledAttributes::getNonNegativeInt(xml, "width", std::nullopt, false);
    height = TiledAttributes::getNonNegativeInt(xml, "height", std::nullopt, false);
    source = TiledAttributes::get(xml, "source", std::nullopt, false);
    trans = TiledAttributes::get(xml, "trans", std::nullopt, false);
    forEachElement(xml, [this](const pugi::xml_node& child) {
        if (isTag(child, "data")) _loadData(child);
        else invalidElement(child, "image");
    });
}

void TiledImage::_loadData(const pugi::xml_node&) {}

std::vector<std::string> TiledImage::_getValidFormat() const { return {"png"}; }

} // namespace tmx
