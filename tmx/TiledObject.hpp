#pragma once
// An <object> of an object group: name, type, position and size in pixels.

#include <cstdint>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "tmx/TiledProperties.hpp"

namespace tmx {

class TiledObject {
public:
    explicit TiledObject(const pugi::xml_node& xml);

    std::string name;
    std::string type;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;   // 0 when absent
    std::int32_t height = 0;
    std::unique_ptr<TiledProperties> properties;

protected:
    void _loadProperties(const pugi::xml_node& xml);
};

} // namespace tmx
