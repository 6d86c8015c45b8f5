#pragma once
// Cell arithmetic shared by the two grid masks (Grid, SlopedGrid): the size
// check, the cells of a rectangle of cells inside a grid, the walk over the
// cells on screen for debug drawing, and the drawing of a solid cell.

#include <cmath>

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
};

} // namespace engine::masks
