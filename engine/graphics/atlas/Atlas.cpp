#include "engine/graphics/atlas/Atlas.hpp"

#include <stdexcept>

#include "engine/graphics/atlas/AtlasRegion.hpp"
#include "engine/PropertyTable.hpp"

namespace engine::graphics::atlas {

Atlas::Atlas(const AtlasSource& source) : _data(AtlasData::create(source)) {
    if (!_data) throw invalidSource(source);
}

std::invalid_argument Atlas::invalidSource(const std::string& path) {
    return std::invalid_argument(path.empty() ? "Invalid source image." : path + ": Invalid source image.");
}

std::invalid_argument Atlas::invalidSource(const AtlasSource& source) {
    const auto* path = std::get_if<std::string>(&source);
    return invalidSource(path ? *path : std::string());
}

std::shared_ptr<AtlasRegion> Atlas::loadImageAsRegion(const AtlasSource& source) {
    auto data = AtlasData::create(source);
    if (!data) throw invalidSource(source);
    auto region = data->createRegion(platform::Rectangle(0, 0, data->width, data->height));
    data->destroy();  // the region now holds the reference create() took
    return region;
}

void Atlas::prepareTile(int tile, double x, double y, int layer, double scaleX, double scaleY, double angle,
                        double red, double green, double blue, double alpha) {
    _data->prepareTile(tile, x, y, layer, scaleX, scaleY, angle, red, green, blue, alpha);
}

void Atlas::destroy() {
    if (_data) _data->destroy();
    _data.reset();
}


// The data is read only (the atlas holds one reference to it for its life); the
// smoothing flag is the static every tile draw reads.
const PropertyTable& Atlas::propertyTable() const {
    static const PropertyTable table(Object::propertyTable(), {
        valueReadOnlyField("_data", &Atlas::_data),
        readOnly("width", &Atlas::get_width),
        readOnly("height", &Atlas::get_height),
        sharedValue("smooth", &Atlas::smooth),
    });
    return table;
}
} // namespace engine::graphics::atlas
