#include "engine/graphics/atlas/Atlas.hpp"

#include <stdexcept>

#include "engine/graphics/atlas/AtlasRegion.hpp"

namespace engine::graphics::atlas {

Atlas::Atlas(const AtlasSource& source) : _data(AtlasData::create(source)) {
    if (!_data) throw std::invalid_argument("Invalid source image.");
}

std::shared_ptr<AtlasRegion> Atlas::loadImageAsRegion(const AtlasSource& source) {
    auto data = AtlasData::create(source);
    if (!data) throw std::invalid_argument("Invalid source image.");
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

} // namespace engine::graphics::atlas
