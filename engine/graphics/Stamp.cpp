/*
 * Draws a whole picture unscaled at an offset from its entity. The constructor takes a given atlas
 * region, or loads a region from the bitmap or path in hardware render mode. Otherwise it keeps
 * the bitmap, given or fetched by path. The two setters fix blit, the picture and the source
 * rectangle for their path. render copies pixels on the bitmap path and renderAtlas draws the
 * region on the tile path, both placed at the entity point plus the offset, less the camera times
 * the scroll factors.
 */
#include "engine/graphics/Stamp.hpp"

#include <cmath>
#include <stdexcept>

#include "engine/Core.hpp"
#include "engine/PropertyTable.hpp"
#include "engine/Screen.hpp"
#include "engine/graphics/atlas/Atlas.hpp"
#include "engine/graphics/atlas/AtlasRegion.hpp"

namespace engine::graphics {

Stamp::Stamp(const StampSource& source, int px, int py) {
    x = px;
    y = py;
    // A given region is used on either render mode.
    if (const auto* region = std::get_if<std::shared_ptr<atlas::AtlasRegion>>(&source)) {
        setAtlasRegion(*region);
    } else if (Core::get_renderMode() == RenderMode::HARDWARE) {
        if (const auto* bmp = std::get_if<std::shared_ptr<platform::BitmapData>>(&source)) {
            if (!*bmp) throw std::invalid_argument("Invalid source image.");
            setAtlasRegion(atlas::Atlas::loadImageAsRegion(*bmp));
        } else {
            setAtlasRegion(atlas::Atlas::loadImageAsRegion(std::get<std::string>(source)));
        }
    } else if (const auto* bmp = std::get_if<std::shared_ptr<platform::BitmapData>>(&source)) {
        setBitmapSource(*bmp);
    } else {
        const std::string& path = std::get<std::string>(source);
        auto bitmap = Core::getBitmap(path);
        // A path the core yields no bitmap for throws the atlas's invalid-source error.
        if (!bitmap) throw atlas::Atlas::invalidSource(path);
        setBitmapSource(std::move(bitmap));
    }
}

void Stamp::setBitmapSource(std::shared_ptr<platform::BitmapData> bitmap) {
    if (!bitmap) throw std::invalid_argument("Invalid source image.");
    blit = true;
    // The rectangle is read before the move empties the parameter.
    _sourceRect = bitmap->rect();
    _source = std::move(bitmap);
}

void Stamp::setAtlasRegion(std::shared_ptr<atlas::AtlasRegion> region) {
    blit = false;
    _region = std::move(region);
    // blit is already false when a null region throws.
    if (!_region) throw std::invalid_argument("Invalid source image.");
    // The rectangle starts at 0,0 with the region's size, not the region's place in its atlas.
    _sourceRect = platform::Rectangle(0, 0, _region->rect().width, _region->rect().height);
}

int Stamp::get_width() const {
    // Each path reports the size of its own picture, 0 when it has none.
    if (blit) return _source ? _source->width() : 0;
    return _region ? static_cast<int>(_region->rect().width) : 0;
}

int Stamp::get_height() const {
    if (blit) return _source ? _source->height() : 0;
    return _region ? static_cast<int>(_region->rect().height) : 0;
}

void Stamp::render(platform::BitmapData& target, const platform::Point& point, const platform::Point& camera) {
    // Example: point x 10, offset 5, camera x 100 with scrollX 0.5 gives 10 + 5 - 50 = -35.
    _point.x = point.x + x - camera.x * scrollX;
    _point.y = point.y + y - camera.y * scrollY;
    if (_source) target.copyPixels(*_source, _sourceRect, _point, true);
}

void Stamp::renderAtlas(int layer, const platform::Point& point, const platform::Point& camera) {
    _point.x = point.x + x - camera.x * scrollX;
    _point.y = point.y + y - camera.y * scrollY;
    if (!_region) return;
    // Without a screen the full scale is taken as 1.
    const double fsx = Core::screen ? Core::screen->fullScaleX : 1;
    const double fsy = Core::screen ? Core::screen->fullScaleY : 1;
    // The position is scaled to the screen and floored to whole pixels; the tile itself is drawn
    // at the full scale.
    _region->draw(std::floor(_point.x * fsx), std::floor(_point.y * fsy), layer, fsx, fsy, 0, 1, 1, 1, 1);
}

const PropertyTable& Stamp::propertyTable() const {
    static const PropertyTable table(Graphic::propertyTable(), {
        readOnly("width", &Stamp::get_width),
        readOnly("height", &Stamp::get_height),
        // The picture, its rectangle and the region are read only: they are set with the
        // draw path at construction.
        valueReadOnlyField("_source", &Stamp::_source),
        valueReadOnlyField("_sourceRect", &Stamp::_sourceRect),
        valueReadOnlyField("_region", &Stamp::_region),
    });
    return table;
}

} // namespace engine::graphics
