/*
 * Keeps tile rectangles and their centre points in two parallel lists on one bitmap. drawTiles
 * passes a flat array of doubles to Graphics, place turns one record of it into a tile index, a
 * matrix and colour multipliers, and stride gives the record length a flag word implies.
 */
#include "platform/Tilesheet.hpp"

#include <cmath>
#include <stdexcept>

#include "platform/Graphics.hpp"

namespace platform {

Tilesheet::Tilesheet(std::shared_ptr<BitmapData> bitmap) : _bitmap(std::move(bitmap)) {
    if (!_bitmap) throw std::invalid_argument("Tilesheet needs a bitmap.");
}

std::shared_ptr<Tilesheet> Tilesheet::create(std::shared_ptr<BitmapData> bitmap) {
    return std::make_shared<Tilesheet>(std::move(bitmap));
}

int Tilesheet::addTileRect(const Rectangle& rect, std::optional<Point> centre) {
    _rects.push_back(rect);
    _centres.push_back(centre.value_or(Point(0, 0)));
    return static_cast<int>(_rects.size()) - 1;
}

// x, y and index come first; a 2x2 matrix adds four values in place of scale and rotation, RGB
// three and alpha one. TILE_SCALE | TILE_ROTATION | TILE_ALPHA gives 3 + 1 + 1 + 1 = 6.
int Tilesheet::stride(int flags) {
    int n = 3;
    if (flags & TILE_TRANS_2x2) n += 4;
    else {
        if (flags & TILE_SCALE) n += 1;
        if (flags & TILE_ROTATION) n += 1;
    }
    if (flags & TILE_RGB) n += 3;
    if (flags & TILE_ALPHA) n += 1;
    return n;
}

void Tilesheet::drawTiles(Graphics& graphics, const std::vector<double>& data, bool smooth, int flags, int count) {
    // count counts doubles, not records; a negative or too large count means all of data.
    if (count < 0 || count > static_cast<int>(data.size())) count = static_cast<int>(data.size());
    graphics.drawTiles(shared_from_this(), data.data(), count, smooth, flags);
}

bool Tilesheet::place(const double* r, int flags, Placed& out) const {
    const double index = r[2];
    // The negated test also rejects NaN; a fractional index is truncated, so 2.7 selects tile 2.
    if (!(index >= 0) || index >= static_cast<double>(_rects.size())) return false;
    out.tile = static_cast<int>(index);
    int i = 3;
    double a = 1, b = 0, c = 0, d = 1;
    if (flags & TILE_TRANS_2x2) {
        a = r[i]; b = r[i + 1]; c = r[i + 2]; d = r[i + 3];
        i += 4;
    } else {
        // Scale and rotation in radians build the matrix: scale 2 with rotation 0 gives a = d = 2,
        // b = c = 0.
        double s = 1, rot = 0;
        if (flags & TILE_SCALE) s = r[i++];
        if (flags & TILE_ROTATION) rot = r[i++];
        a = s * std::cos(rot); b = -s * std::sin(rot); c = s * std::sin(rot); d = s * std::cos(rot);
    }
    out.red = out.green = out.blue = out.alpha = 1;
    if (flags & TILE_RGB) { out.red = r[i]; out.green = r[i + 1]; out.blue = r[i + 2]; i += 3; }
    if (flags & TILE_ALPHA) out.alpha = r[i];
    const Rectangle& rect = _rects[static_cast<std::size_t>(out.tile)];
    const Point& ctr = _centres[static_cast<std::size_t>(out.tile)];
    // Bitmap pixels -> tile-local (centre at 0, 0) -> drawing.
    const double ox = -rect.x - ctr.x, oy = -rect.y - ctr.y;
    // A bitmap point at (rect.x + ctr.x, rect.y + ctr.y) lands exactly on (r[0], r[1]).
    out.matrix = Matrix(a, b, c, d, a * ox + c * oy + r[0], b * ox + d * oy + r[1]);
    return true;
}

} // namespace platform
