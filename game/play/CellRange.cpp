/*
 * Turns a pixel box into the inclusive span of grid cells to test against.
 */
#include "game/play/CellRange.hpp"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
constexpr double CellSize = 25; // pixels
// Flooring, not truncating, keeps a negative pixel such as -1 in cell -1 rather than 0.
int cellOf(double pixels) { return static_cast<int>(std::floor(pixels / CellSize)); }
} // namespace

CellRange CellRange::under(double x, double y, double width, double height, int columns, int rows) {
    CellRange r;
    r.firstColumn = std::max(cellOf(x) - 1, 0);
    // For example, x 30 and width 20 give cells 1 to 2, widened to columns 0 to 3.
    r.lastColumn = std::min(cellOf(x + width) + 1, columns - 1);
    r.firstRow = std::max(cellOf(y), 0);
    r.lastRow = std::min(cellOf(y + height), rows - 1);
    return r;
}

} // namespace game
