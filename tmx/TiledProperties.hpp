#pragma once
// The record of a <properties> element: property name -> property text.
// A later <property> with the same name replaces the earlier text.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <pugixml.hpp>

namespace tmx {

class TiledProperties {
public:
    // Reads every <property> child of `xml` (a <properties> element).
    explicit TiledProperties(const pugi::xml_node& xml);

    // The stored text converted as TiledAttributes::parseInt; no text and no
    // default give 0.
    std::int32_t getInt(const std::string& name, std::optional<std::int32_t> defaultValue = std::nullopt) const;
    // No text and no default give NaN.
    double getFloat(const std::string& name, std::optional<double> defaultValue = std::nullopt) const;
    // True exactly for the stored text "1".
    bool getBool(const std::string& name, bool defaultValue = false) const;
    std::optional<std::string> get(const std::string& name,
                                           const std::optional<std::string>& defaultValue = std::nullopt) const;

    const std::map<std::string, std::string>& all() const { return _properties; }

protected:
    void _loadProperty(const pugi::xml_node& xml);

private:
    std::map<std::string, std::string> _properties;
};

} // namespace tmx
