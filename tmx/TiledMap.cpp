/*
 * Builds a TiledMap from a <map> element, from TMX text or from a named resource. fromText trims
 * leading white space, parses with pugixml and hands the last top-level element to the
 * constructor; fromResource fetches the text and goes through fromText. The constructor reads the
 * map attributes, checks every declared size against the limit, then passes each child element to
 * a reader that stores or appends a record. Finally it requires at least one tile set and at least
 * one layer or object group.
 */
#include "tmx/TiledMap.hpp"

#include "tmx/TiledAttributes.hpp"
#include "tmx/TiledError.hpp"
#include "tmx/TiledXml.hpp"
#include "platform/Resources.hpp"

namespace tmx {

namespace {

// Width and height are checked separately: with a limit of 10000, a 10001 x 5 layer is refused.
void refuseAbove(std::int32_t maxSide, const std::string& what, std::int32_t w, std::int32_t h) {
    if (w > maxSide || h > maxSide)
        throw TiledError(what + " is too large: " + std::to_string(w) + " x " + std::to_string(h) + " cells (at most " +
                         std::to_string(maxSide) + " a side).");
}

} // namespace

TiledMap::TiledMap(const pugi::xml_node& xml, std::int32_t maxSide) {
    version = *TiledAttributes::get(xml, "version");
    orientation = *TiledAttributes::getEnum(xml, "orientation", _getValidOrientation());
    width = TiledAttributes::getNonNegativeInt(xml, "width");
    height = TiledAttributes::getNonNegativeInt(xml, "height");
    tilewidth = TiledAttributes::getNonNegativeInt(xml, "tilewidth");
    tileheight = TiledAttributes::getNonNegativeInt(xml, "tileheight");
    // Runs on the raw attributes of each <layer> child before any layer is constructed, so an
    // oversized layer raises before its <data> is decoded.
    _checkSizes(xml, maxSide);
    forEachElement(xml, [this](const pugi::xml_node& child) {
        if (isTag(child, "properties")) _loadProperties(child);
        else if (isTag(child, "tileset")) _loadTileset(child);
        else if (isTag(child, "layer")) _loadLayer(child);
        else if (isTag(child, "objectgroup")) _loadObjectGroup(child);
        else invalidElement(child, "map");
    });
    // These checks come after the loop, so an unknown or duplicated child element is reported
    // before a missing one.
    if (tilesets.empty()) throw TiledError("Missing element <tileset>.");
    if (layers.empty() && objectGroups.empty()) throw TiledError("Missing element <layer> or <objectgroup>.");
}

void TiledMap::_checkSizes(const pugi::xml_node& xml, std::int32_t maxSide) const {
    refuseAbove(maxSide, "Map", width, height);
    forEachElement(xml, [&](const pugi::xml_node& child) {
        if (!isTag(child, "layer")) return;
        // A layer without a name attribute is named '' in the message.
        refuseAbove(maxSide, "Layer '" + *TiledAttributes::get(child, "name", std::string()) + "'",
                    TiledAttributes::getNonNegativeInt(child, "width"), TiledAttributes::getNonNegativeInt(child, "height"));
    });
}

// Uses the stored fields rather than the XML, so it can apply a smaller limit to a map that has
// already been read.
void TiledMap::checkSize(std::int32_t maxSide) const {
    refuseAbove(maxSide, "Map", width, height);
    for (const TiledLayer& layer : layers)
        refuseAbove(maxSide, "Layer '" + layer.name + "'", layer.width, layer.height);
}

std::unique_ptr<TiledMap> TiledMap::fromText(std::string_view text, std::int32_t maxSide) {
    std::size_t start = 0;
    while (start < text.size() && (text[start] == ' ' || (text[start] >= '\t' && text[start] <= '\r'))) ++start;
    text.remove_prefix(start);
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (result.status == pugi::status_no_document_element) throw TiledError("Missing element <map>.");
    // Adding start makes the reported offset count from the beginning of the untrimmed text.
    if (!result)
        throw TiledError(std::string("Invalid XML at byte ") + std::to_string(result.offset + static_cast<std::ptrdiff_t>(start)) +
                         ": " + result.description() + ".");
    // Any earlier top-level element is ignored; only the last one is checked for <map>.
    pugi::xml_node last;
    forEachElement(doc, [&last](const pugi::xml_node& child) { last = child; });
    if (!last || !isTag(last, "map")) throw TiledError("Missing element <map>.");
    return std::make_unique<TiledMap>(last, maxSide);
}

std::unique_ptr<TiledMap> TiledMap::fromResource(std::string_view name) {
    const auto text = platform::Resources::getString(name);
    if (!text) throw TiledError("No map resource named \"" + std::string(name) + "\".");
    // No limit is passed, so resources are always read with TiledLayer::MaxSide.
    return fromText(*text);
}

void TiledMap::_loadObjectGroup(const pugi::xml_node& xml) { objectGroups.emplace_back(xml); }

void TiledMap::_loadLayer(const pugi::xml_node& xml) { layers.emplace_back(xml); }

void TiledMap::_loadTileset(const pugi::xml_node& xml) { tilesets.emplace_back(xml); }

// A second <properties> child of <map> raises a duplicate error through loadOnce.
void TiledMap::_loadProperties(const pugi::xml_node& xml) { loadOnce(properties, xml); }

std::vector<std::string> TiledMap::_getValidOrientation() const {
    // The orientation attribute must be one of these four words.
    return {"orthogonal", "isometric", "hexagonal", "shifted"};
}

} // namespace tmx
