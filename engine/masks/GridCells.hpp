#pragma once
// Cell arithmetic shared by the two grid masks (Grid, SlopedGrid): the size
// check, the cells of a rectangle of cells inside a grid, the walk over the
// cells on screen for debug drawing, the drawing of a solid cell, and the
// grid's size by name.

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/PropertyTable.hpp"
#include "engine/masks/CellIndex.hpp"

namespace platform {
class Graphics;
}

namespace engine::masks {

class GridCells {
public:
    // Half-open: columns [column0, column1), rows [row0, row1).
    struct Range {
        int column0 = 0;
        int column1 = 0;
        int row0 = 0;
        int row1 = 0;
    };

    // Throws std::invalid_argument "Illegal Grid, sizes cannot be 0." when
    // any size is 0.
    static void checkSizes(int width, int height, int tileWidth, int tileHeight);
    // Whole tiles in a pixel size (float quotient truncated toward zero;
    // negative ratios give no cells).
    static int count(int size, int tileSize) { return truncCell(static_cast<double>(size) / tileSize); }
    // A pixel position or size as a cell index or count, truncated toward zero.
    static int toCell(int pixels, double tileSize) { return truncCell(pixels / tileSize); }
    // The cells of the rectangle (column, row, width, height) that lie in a
    // grid of columns x rows.
    static Range clip(int column, int row, int width, int height, int columns, int rows);
    // The cells inside the game area (one column and row of margin) of a
    // grid whose corner is (sx, sy) pixels from the camera; empty when the
    // grid is entirely off screen.
    static Range visible(double sx, double sy, int tileWidth, int tileHeight, int columns, int rows);

    // Calls draw(column, row, x, y) for each visible cell, (x, y) being the
    // cell's scaled screen position; rows outer, columns inner.
    template <class Draw>
    static void forEachVisible(double sx, double sy, int tileWidth, int tileHeight, int columns, int rows,
                               double scaleX, double scaleY, Draw draw) {
        const Range range = visible(sx, sy, tileWidth, tileHeight, columns, rows);
        const double w = tileWidth * scaleX, h = tileHeight * scaleY;
        const double x0 = (static_cast<double>(range.column0) * tileWidth + sx) * scaleX;
        double y = (static_cast<double>(range.row0) * tileHeight + sy) * scaleY;
        for (int row = range.row0; row < range.row1; ++row, y += h) {
            double x = x0;
            for (int column = range.column0; column < range.column1; ++column, x += w) draw(column, row, x, y);
        }
    }

    // A solid cell: a faint white outline, then a blue edge on each side
    // whose neighbour is open, in the order right, left, below, above.
    static void drawSolid(platform::Graphics& graphics, double x, double y, double w, double h, bool openRight,
                          bool openLeft, bool openBelow, bool openAbove);

    // What a size member of a grid by name writes: the width or the height in pixels,
    // or the columns or rows (written as that many tiles' worth of pixels).
    enum class Size { Width, Height, Columns, Rows };
    // The member `name` of a grid G (Grid or SlopedGrid, which have reshape(width,
    // height)): it reads as the stored size, and a write gives the grid the size a
    // fresh grid of the new shape has, columns and rows counted again (see reshape).
    // A shape shapeFitsByName refuses is "Invalid value for field:" + name.
    template <class G> static PropertyTable::Property sizeByName(PropertyName name, Size size) {
        return computed<G>(
            name,
            [size](const G& g) {
                switch (size) {
                case Size::Width: return g.get_width();
                case Size::Height: return g.get_height();
                case Size::Columns: return g.columns;
                case Size::Rows: break;
                }
                return g.rows;
            },
            [size, name](G& g, int value) {
                long long width = g.get_width(), height = g.get_height();
                switch (size) {
                case Size::Width: width = value; break;
                case Size::Height: height = value; break;
                case Size::Columns: width = static_cast<long long>(value) * g.get_tileWidth(); break;
                case Size::Rows: height = static_cast<long long>(value) * g.get_tileHeight(); break;
                }
                if (!shapeFitsByName(width, height, g.get_tileWidth(), g.get_tileHeight()))
                    property_detail::invalidValue(name);
                g.reshape(static_cast<int>(width), static_cast<int>(height));
            });
    }
    // The most cells a grid takes by name (4096 x 4096): a sloped grid holds a record
    // for each.
    static constexpr long long MOST_CELLS_BY_NAME = 1LL << 24;
    // A shape a grid can be given by name: sizes the constructor takes (none 0, each
    // within the integer range) of at most MOST_CELLS_BY_NAME cells.
    static bool shapeFitsByName(long long width, long long height, long long tileWidth, long long tileHeight) {
        for (long long size : {width, height, tileWidth, tileHeight})
            if (size == 0 || size < std::numeric_limits<int>::min() || size > std::numeric_limits<int>::max())
                return false;
        const long long columns = std::max(count(static_cast<int>(width), static_cast<int>(tileWidth)), 0);
        const long long rows = std::max(count(static_cast<int>(height), static_cast<int>(tileHeight)), 0);
        return columns * rows <= MOST_CELLS_BY_NAME;
    }
};

} // namespace engine::masks
