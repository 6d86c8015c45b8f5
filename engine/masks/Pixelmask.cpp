/*
 * Builds bitmap masks from a bitmap or a cached asset and tests them pixel by pixel against other
 * bitmap masks. Construction and set_data both refuse a null bitmap and take the box size from it;
 * set_data also calls update() so the owner's box follows the new size. Against rectangle and
 * plain masks the tests only record both positions in the engine's shared scratch point and
 * rectangle, then report no hit.
 */
#include "engine/masks/Pixelmask.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Entity.hpp"
#include "engine/Core.hpp"
#include "engine/masks/CellIndex.hpp"

namespace engine::masks {

namespace {
constexpr const char* INVALID_SOURCE = "Invalid Pixelmask source image.";

bool opaque(std::uint32_t argb) { return (argb >> 24) > 0; }
} // namespace

Pixelmask::Pixelmask(std::shared_ptr<platform::BitmapData> source, int x, int y) { init(std::move(source), x, y); }

Pixelmask::Pixelmask(const std::string& source, int x, int y) { init(Core::getBitmap(source), x, y); }

void Pixelmask::init(std::shared_ptr<platform::BitmapData> bitmap, int x, int y) {
    // Built once, on the first construction, from the inherited checks plus these two; every
    // instance shares it.
    static const CheckTable table = extendChecks({
        check(&Pixelmask::collideHitbox),
        check(&Pixelmask::collidePixelmask),
    });
    setChecks(table);
    // Width and height below are read from the bitmap, so a null one is refused before any of
    // those fields change.
    if (!bitmap) throw std::invalid_argument(INVALID_SOURCE);
    _data = std::move(bitmap);
    _width = _data->width();
    _height = _data->height();
    _x = x;
    _y = y;
}

const std::shared_ptr<platform::BitmapData>& Pixelmask::set_data(std::shared_ptr<platform::BitmapData> bitmap) {
    if (!bitmap) throw std::invalid_argument(INVALID_SOURCE);
    _data = std::move(bitmap);
    _width = _data->width();
    _height = _data->height();
    update();
    return _data;
}

bool Pixelmask::collidePixelmask(Pixelmask& other) {
    // Offset of the other bitmap's top-left from this one's, in world pixels; e.g. this at 10 and
    // the other at 13.5 give ox 3.5. The same offset is left in Core::point.
    const double ox = (ownerX(other) + other._x) - (ownerX(*this) + _x);
    const double oy = (ownerY(other) + other._y) - (ownerY(*this) + _y);
    Core::point.setTo(ox, oy);
    // Intersection of this bitmap's bounds (0, 0, w, h) and the other's.
    const double ix = std::max(0.0, ox), iy = std::max(0.0, oy);
    const double iw = std::min<double>(_data->width(), ox + other._data->width()) - ix;
    const double ih = std::min<double>(_data->height(), oy + other._data->height()) - iy;
    // Written negated so that an empty or only-touching overlap (size 0) returns false before any
    // pixel is read.
    if (!(iw > 0 && ih > 0)) return false;
    // The far column and row are sampled too, for offsets between pixels;
    // reads outside a bitmap are transparent.
    const int x0 = floorCell(ix), x1 = floorCell(ix + iw + 1);
    const int y0 = floorCell(iy), y1 = floorCell(iy + ih + 1);
    // Example: ix 3.5 and iw 4 give columns 3 to 7; column 3 reads the other's column
    // floorCell(-0.5) = -1, column 7 reads floorCell(3.5) = 3.
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y)
            if (opaque(_data->getPixel32(x, y)) &&
                opaque(other._data->getPixel32(floorCell(x - ox), floorCell(y - oy))))
                return true;
    return false;
}

bool Pixelmask::collideHitbox(Hitbox& other) {
    // Records this bitmap's world top-left and the other's box for the caller to read, then
    // reports no hit.
    Core::point.setTo(ownerX(*this) + _x, ownerY(*this) + _y);
    Core::rect = boxOf(other);
    return false;
}

bool Pixelmask::collideMask(Mask& other) {
    Core::point.setTo(ownerX(*this) + _x, ownerY(*this) + _y);
    // The same record as collideHitbox, with the other's box taken from its owner; the answer is
    // false either way.
    ownerBox(other, Core::rect);
    return false;
}

namespace {
// The bitmap, written through set_data: the box takes its size. Null is "Invalid
// value for field:" and keeps the bitmap.
PropertyTable::Property dataByName(const char* name) {
    return computed<Pixelmask>(name, [](const Pixelmask& p) { return p.get_data(); },
                               [name](Pixelmask& p, std::shared_ptr<platform::BitmapData> bitmap) {
                                   // Refused here so that the error names the field; set_data
                                   // would refuse it with the source message instead.
                                   if (!bitmap) property_detail::invalidValue(name);
                                   p.set_data(std::move(bitmap));
                               });
}
} // namespace

const PropertyTable& Pixelmask::propertyTable() const {
    // Built once and shared by every instance; it extends the rectangle mask's table, and the
    // three scratch entries expose engine-wide values, not state of this mask.
    static const PropertyTable table(Hitbox::propertyTable(), {
        // The size is the bitmap's, kept by set_data: read only.
        derivedBox("width"), derivedBox("height"), derivedBox("_width"), derivedBox("_height"),
        field("threshold", &Pixelmask::threshold),
        dataByName("_data"),
        dataByName("data"),
        sharedValue("_rect", &Core::rect),
        sharedValue("_point", &Core::point),
        sharedValue("_point2", &Core::point2),
    });
    return table;
}

} // namespace engine::masks
