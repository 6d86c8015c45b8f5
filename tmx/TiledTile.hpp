#pragma once
// A <tile> record inside a <tileset>: its id, properties and own image.

#include <cstdint>
#include <memory>

#include <pugixml.hpp>

#include "tmx/TiledImage.hpp"
#include "tmx/TiledProperties.hpp"

namespace tmx {

class TiledTile {
public:
    explicit TiledTile(const pugi::xml_node& xml);

    std::int32_t id = 0;
    std::unique_ptr<TiledProperties> properties;
    std::unique_ptr<TiledImage> image;

protected:
    void _loadImage(const pugi::xml_node& xml);
    void _loadProperties(const pugi::xml_node& xml);
};

} // namespace tmx
