/*
 * Implements the cell arithmetic that the grid masks share: the size check, clipping a rectangle
 * of cells to the grid, finding the cells on screen, and drawing one solid cell. clip and visible
 * both return half-open Range values, and visible is what the forEachVisible walk in the header
 * iterates.
 */
#include "engine/masks/GridCells.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/Core.hpp"
#include "platform/Graphics.hpp"

namespace engine::masks {

void GridCells::checkSizes(int width, int height, int tileWidth, int tileHeight) {
    if (width == 0 || height == 0 || tileWidth == 0 || tileHeight == 0)
        throw std::invalid_argument("Illegal Grid, sizes cannot be 0.");
}

// A width or height that is negative, or a start past the grid, leaves the end at or below the
// start, so the range is empty. Example: column -2, width 5, columns 10 gives columns [0, 3).
GridCells::Range GridCells::clip(int column, int row, int width, int height, int columns, int rows) {
    // 64-bit ends cannot overflow.
    Range r;
    r.column0 = static_cast<int>(std::max(0LL, static_cast<long long>(column)));
    r.column1 = static_cast<int>(std::min<long long>(columns, static_cast<long long>(column) + width));
    r.row0 = static_cast<int>(std::max(0LL, static_cast<long long>(row)));
    r.row1 = static_cast<int>(std::min<long long>(rows, static_cast<long long>(row) + height));
    return r;
}

GridCells::Range GridCells::visible(double sx, double sy, int tileWidth, int tileHeight, int columns, int rows) {
    Range r;
    // Example: a grid whose corner sits 70 pixels left of the camera, with 32-pixel tiles, gives
    // floor(70 / 32) = column 2. On a 320-pixel-wide game area, column1 is 2 + 10 + 1 = 13, before
    // it is clamped to the grid.
    r.column0 = floorCell(-sx / tileWidth);
    r.row0 = floorCell(-sy / tileHeight);
    r.column1 = truncCell(r.column0 + std::ceil(static_cast<double>(Core::width) / tileWidth) + 1);
    r.row1 = truncCell(r.row0 + std::ceil(static_cast<double>(Core::height) / tileHeight) + 1);
    // An off-screen grid returns the all-zero Range, which the walk treats as empty.
    if (r.column0 > columns || r.row0 > rows || r.column1 < 0 || r.row1 < 0) return Range{};
    r.column0 = std::max(r.column0, 0);
    r.row0 = std::max(r.row0, 0);
    r.column1 = std::min(r.column1, columns);
    r.row1 = std::min(r.row1, rows);
    return r;
}

void GridCells::drawSolid(platform::Graphics& graphics, double x, double y, double w, double h, bool openRight,
                          bool openLeft, bool openBelow, bool openAbove) {
    auto edge = [&graphics](double x1, double y1, double x2, double y2) {
        graphics.lineStyle(1, 0x0000FF);
        graphics.moveTo(x1, y1);
        graphics.lineTo(x2, y2);
    };
    // Each edge sets its own blue style, because the faint white style of the outline is still in
    // effect after drawRect.
    graphics.lineStyle(1, 0xFFFFFF, 0.3);
    graphics.drawRect(x, y, w, h);
    if (openRight) edge(x + w, y, x + w, y + h);
    if (openLeft) edge(x, y, x, y + h);
    if (openBelow) edge(x, y + h, x + w, y + h);
    if (openAbove) edge(x, y, x + w, y);
}

} // namespace engine::masks
