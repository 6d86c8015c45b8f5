#pragma once
// An <objectgroup>: a named list of at least one object.

#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "tmx/TiledObject.hpp"

namespace tmx {

class TiledObjectGroup {
public:
    explicit TiledObjectGroup(const pugi::xml_node& xml);

    std::string name;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<TiledObject> objects;

protected:
    void _loadObject(const pugi::xml_node& xml);
};

} // namespace tmx
