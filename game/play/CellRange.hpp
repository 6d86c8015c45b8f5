#pragma once
// The grid cells the tile collision looks at for an object: the 25-pixel cells under its
// entity box with one column of margin on each side and none above or below, both ends
// included and clipped to the grid. The margin keeps in reach the cells beside the
// entity's box, which a hit box reaching past that box would touch. An empty range
// (last below first) when the box lies wholly off the grid or the grid has no cells.

namespace game {

struct CellRange {
    int firstColumn = 0, lastColumn = -1, firstRow = 0, lastRow = -1;

    // x, y, width and height of the entity's box in pixels; a grid of `columns` by
    // `rows` cells with its corner at (0, 0).
    static CellRange under(double x, double y, double width, double height, int columns, int rows);
};

} // namespace game
