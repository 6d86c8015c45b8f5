#pragma once
// An <image> of a tile set or of one tile: file name and size as written.
// An embedded <data> child is accepted but its content is not kept.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace tmx {

class TiledImage {
public:
    explicit TiledImage(const pugi::xml_node& xml);

    std::int32_t id = 0;
    std::string format;                 // always "png"
    std::optional<std::string> source;  // the image file name as written in the map
    std::optional<std::string> trans;
    std::optional<std::string> data;    // always absent
    std::int32_t width = 0;             // pixels, 0 when absent
    std::int32_t height = 0;

protected:
    void _loadData(const pugi::xml_node& xml);
    std::vector<std::string> _getValidFormat() const;
};

} // namespace tmx
