/*
 * Draws one tile of its AtlasData by passing the tile index and placement to the data's
 * prepareTile or prepareTileMatrix, adding a quarter turn when rotated is set. clip cuts a
 * sub-rectangle and asks the same data for a new region. Every method first checks _parent, so
 * once destroy() resets it, drawing does nothing and clip answers null.
 */
#include "engine/graphics/atlas/AtlasRegion.hpp"

#include <cmath>
#include <numbers>
#include <sstream>

#include "engine/graphics/atlas/AtlasData.hpp"
#include "engine/PropertyTable.hpp"

namespace engine::graphics::atlas {

AtlasRegion::AtlasRegion(std::shared_ptr<AtlasData> parent, int index, const platform::Rectangle& rect)
    : tileIndex(index), _rect(rect), _parent(std::move(parent)) {}

void AtlasRegion::draw(double x, double y, int layer, double scaleX, double scaleY, double angle, double red,
                       double green, double blue, double alpha) {
    if (!_parent) return;
    // Only the angle changes; x, y and the scales pass through unchanged.
    if (rotated) angle += 90;
    _parent->prepareTile(tileIndex, x, y, layer, scaleX, scaleY, angle, red, green, blue, alpha);
}

void AtlasRegion::drawMatrix(double tx, double ty, double a, double b, double c, double d, int layer, double red,
                             double green, double blue, double alpha) {
    if (!_parent) return;
    if (rotated) {
        // Turn the 2x2 part a quarter turn; the position stays where asked,
        // as draw() keeps it.
        const double theta = 90 * std::numbers::pi / -180;
        // With theta at -90 degrees, cs is about 0 and sn is -1, so (a, b, c, d) becomes about (b,
        // -a, d, -c): the identity (1, 0, 0, 1) turns into (0, -1, 1, 0).
        const double cs = std::cos(theta), sn = std::sin(theta);
        const double a2 = a * cs - b * sn, b2 = b * cs + a * sn;
        const double c2 = c * cs - d * sn, d2 = d * cs + c * sn;
        a = a2; b = b2; c = c2; d = d2;
    }
    _parent->prepareTileMatrix(tileIndex, layer, tx, ty, a, b, c, d, red, green, blue, alpha);
}

std::shared_ptr<AtlasRegion> AtlasRegion::clip(const platform::Rectangle& clipRect,
                                               std::optional<platform::Point> center) const {
    if (!_parent) return nullptr;
    platform::Rectangle r = clipRect;
    // The clip is cut to this region's size while still relative to it: a region 32 wide clipped
    // at x 20 with width 20 keeps width 12, and a clip starting past the edge gets width 0.
    if (r.x + r.width > _rect.width) r.width = _rect.width - r.x;
    if (r.y + r.height > _rect.height) r.height = _rect.height - r.y;
    if (r.width < 0) r.width = 0;
    if (r.height < 0) r.height = 0;
    // The region's offset is added only after cutting, which moves the clip into bitmap
    // coordinates.
    r.x += _rect.x;
    r.y += _rect.y;
    return _parent->createRegion(r, center);
}

AtlasRegion::~AtlasRegion() {
    // Only data whose name() tests false is released here; other data waits for an explicit
    // destroy().
    if (_parent && !_parent->name()) destroy();
}

void AtlasRegion::destroy() {
    if (!_parent) return;
    _parent->destroy();
    // Resetting after the data's destroy() sends a second call, and any later draw, out at the
    // first check.
    _parent.reset();
}

std::string AtlasRegion::toString() const {
    std::ostringstream out;
    out << "[AtlasRegion " << _rect.width << ", " << _rect.height << " " << tileIndex << "]";
    return out.str();
}


// "rotated" is a plain store that the draws read. The tile index, the rectangle and
// the data are read only: the tile was registered on the sheet with them.
const PropertyTable& AtlasRegion::propertyTable() const {
    static const PropertyTable table(Object::propertyTable(), {
        field("rotated", &AtlasRegion::rotated),
        readOnlyField("tileIndex", &AtlasRegion::tileIndex),
        readOnly("width", &AtlasRegion::get_width),
        readOnly("height", &AtlasRegion::get_height),
        valueReadOnlyField("_rect", &AtlasRegion::_rect),
        valueReadOnlyField("_parent", &AtlasRegion::_parent),
    });
    return table;
}
} // namespace engine::graphics::atlas
