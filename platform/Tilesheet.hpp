#pragma once
// A tile sheet: tile rectangles registered on one bitmap, drawn in batches
// into a sprite's drawing list.
//
// Tile record, as doubles, in this order: x, y (where the tile's centre
// point lands), tile index, then per the flag word: the 2x2 matrix a, b, c, d
// (TILE_TRANS_2x2), red, green, blue multipliers 0..1 (TILE_RGB), alpha 0..1
// (TILE_ALPHA). A tile point p (relative to the centre) is drawn at
// (x + a*p.x + c*p.y, y + b*p.x + d*p.y). TILE_BLEND_ADD draws the whole
// batch additively. A tile registered without a centre is placed by its
// top-left corner.
//
// Ownership: shared; a drawing list keeps the sheets it draws alive.

#include <memory>
#include <optional>
#include <vector>

#include "platform/BitmapData.hpp"
#include "platform/Point.hpp"
#include "platform/Rectangle.hpp"

namespace platform {

class Graphics;

class Tilesheet : public std::enable_shared_from_this<Tilesheet> {
public:
    static constexpr int TILE_SCALE = 1;
    static constexpr int TILE_ROTATION = 2;
    static constexpr int TILE_RGB = 4;
    static constexpr int TILE_ALPHA = 8;
    static constexpr int TILE_TRANS_2x2 = 16;
    static constexpr int TILE_BLEND_ADD = 0x10000;

    // Throws std::invalid_argument for a null bitmap.
    static std::shared_ptr<Tilesheet> create(std::shared_ptr<BitmapData> bitmap);

    // Registers a tile; returns its index (0, 1, 2... in registration order).
    int addTileRect(const Rectangle& rect, std::optional<Point> centre = std::nullopt);

    // Appends one batch of `count` values of `data` (all of it when count is
    // negative) to the graphics' drawing list.
    void drawTiles(Graphics& graphics, const std::vector<double>& data, bool smooth = false, int flags = 0,
                   int count = -1);

    const std::shared_ptr<BitmapData>& bitmap() const { return _bitmap; }
    int tileCount() const { return static_cast<int>(_rects.size()); }
    const Rectangle& tileRect(int index) const { return _rects.at(static_cast<std::size_t>(index)); }
    const Point& tileCentre(int index) const { return _centres.at(static_cast<std::size_t>(index)); }

    // Number of doubles in one record for a flag word.
    static int stride(int flags);

    // One record resolved: the tile, its transform from tile pixels (relative
    // to the tile's top-left corner in the bitmap) to the drawing, and its
    // colour multipliers. False when the tile index is not registered.
    struct Placed {
        int tile;
        Matrix matrix;
        double red, green, blue, alpha;
    };
    bool place(const double* record, int flags, Placed& out) const;

    explicit Tilesheet(std::shared_ptr<BitmapData> bitmap);

private:
    std::shared_ptr<BitmapData> _bitmap;
    std::vector<Rectangle> _rects;
    std::vector<Point> _centres;
};

} // namespace platform
