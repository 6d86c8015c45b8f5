/*
 * Builds a TextureAtlas from a sprite-sheet XML asset. The root's imagePath becomes the atlas
 * source, and each element child becomes a named region through defineRegion. defineRegion asks
 * the atlas data to create the region and keeps it in _regions under its name, where getRegion
 * looks it up.
 */
#include "engine/graphics/atlas/TextureAtlas.hpp"

#include <pugixml.hpp>

#include <cstdlib>
#include <stdexcept>

#include "engine/Core.hpp"
#include "engine/PropertyTable.hpp"
#include "engine/graphics/atlas/AtlasRegion.hpp"
#include "platform/Assets.hpp"

namespace engine::graphics::atlas {

namespace {
// Integer value from the start of the text: "0x" hexadecimal, else decimal;
// no digits (or no attribute) gives 0.
int intValue(const pugi::xml_attribute& a) {
    if (!a) return 0;
    const char* s = a.value();
    while (*s == ' ' || *s == '\t') ++s;
    // Only a leading "0x" or "0X" switches to base 16: "0x1A" gives 26, "12px" gives 12, and "-3"
    // is read in base 10 as -3.
    const bool hex = s[0] == '0' && (s[1] == 'x' || s[1] == 'X');
    return static_cast<int>(std::strtol(s, nullptr, hex ? 16 : 10));
}
} // namespace

TextureAtlas::TextureAtlas(const AtlasSource& source) : Atlas(source) {}

std::shared_ptr<TextureAtlas> TextureAtlas::loadTexturePacker(const std::string& file) {
    const auto text = platform::Assets::getText(file);
    if (!text) throw std::runtime_error("Missing sprite-sheet description: " + file);
    pugi::xml_document doc;
    const auto result = doc.load_string(text->c_str());
    if (!result) throw std::runtime_error(file + ": " + result.description());
    const pugi::xml_node root = doc.first_child();
    auto atlas = std::make_shared<TextureAtlas>(std::string(root.attribute("imagePath").value()));
    for (const pugi::xml_node& e : root.children()) {
        if (e.type() != pugi::node_element) continue;
        // Each child is read into the shared Core::rect. w and h are written only when present, so
        // a child without them keeps whatever width or height was last stored there.
        Core::rect.x = intValue(e.attribute("x"));
        Core::rect.y = intValue(e.attribute("y"));
        if (e.attribute("w")) Core::rect.width = intValue(e.attribute("w"));
        if (e.attribute("h")) Core::rect.height = intValue(e.attribute("h"));
        auto region = atlas->defineRegion(e.attribute("n").value(), Core::rect);
        // Only an "r" attribute whose text is exactly "y" marks the region rotated.
        if (std::string(e.attribute("r").value()) == "y" && e.attribute("r")) region->rotated = true;
    }
    return atlas;
}

std::shared_ptr<AtlasRegion> TextureAtlas::defineRegion(const std::string& name, const platform::Rectangle& rect,
                                                        std::optional<platform::Point> center) {
    auto region = _data->createRegion(rect, center);
    // A repeated name replaces the map entry; anyone still holding the earlier region keeps it
    // alive through its shared pointer.
    _regions[name] = region;
    return region;
}

std::shared_ptr<AtlasRegion> TextureAtlas::getRegion(const std::string& name) const {
    auto it = _regions.find(name);
    if (it == _regions.end()) throw std::runtime_error("Region has not be defined yet: " + name);
    return it->second;
}


// The regions by name are read only: defineRegion registers each on the sheet.
const PropertyTable& TextureAtlas::propertyTable() const {
    static const PropertyTable table(Atlas::propertyTable(), {
        valueReadOnlyField("_regions", &TextureAtlas::_regions),
    });
    return table;
}
} // namespace engine::graphics::atlas
