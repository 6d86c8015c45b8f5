/*
 * Turns a <properties> element into a map from name to text and offers typed lookups over it. Each
 * getter searches the map once and falls back to its default only when the name is missing. Stored
 * text is converted only when a typed getter asks for it.
 */
#include "tmx/TiledProperties.hpp"

#include <cstring>
#include <limits>

#include "tmx/TiledAttributes.hpp"
#include "tmx/TiledError.hpp"

namespace tmx {

TiledProperties::TiledProperties(const pugi::xml_node& xml) {
    bool any = false;
    for (pugi::xml_node child : xml.children()) {
        // Non-element nodes are skipped, but every element child counts, so a non-<property>
        // element reaches _loadProperty and raises there instead of being ignored.
        if (child.type() != pugi::node_element) continue;
        any = true;
        _loadProperty(child);
    }
    if (!any) throw TiledError("Missing element <property>.");
}

void TiledProperties::_loadProperty(const pugi::xml_node& xml) {
    if (std::strcmp(xml.name(), "property") != 0)
        throw TiledError("Only <property> tag is allowed inside <properties>.");
    std::string name = *TiledAttributes::getNonEmpty(xml, "name");
    std::string value = *TiledAttributes::get(xml, "value");
    _properties[name] = std::move(value);
}

std::optional<std::string> TiledProperties::get(const std::string& name,
                                                const std::optional<std::string>& defaultValue) const {
    auto it = _properties.find(name);
    if (it == _properties.end()) return defaultValue;
    return it->second;
}

std::int32_t TiledProperties::getInt(const std::string& name, std::optional<std::int32_t> defaultValue) const {
    auto it = _properties.find(name);
    if (it == _properties.end()) return defaultValue.value_or(0);
    // Stored text is parsed even when a default was given; the default applies only to a missing
    // name.
    return TiledAttributes::parseInt(it->second);
}

double TiledProperties::getFloat(const std::string& name, std::optional<double> defaultValue) const {
    auto it = _properties.find(name);
    if (it == _properties.end()) return defaultValue.value_or(std::numeric_limits<double>::quiet_NaN());
    return TiledAttributes::parseFloat(it->second);
}

bool TiledProperties::getBool(const std::string& name, bool defaultValue) const {
    auto it = _properties.find(name);
    if (it == _properties.end()) return defaultValue;
    // Any other stored text, such as "true", gives false.
    return it->second == "1";
}

} // namespace tmx
