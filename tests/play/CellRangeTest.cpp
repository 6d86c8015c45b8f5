// The cells the tile collision looks at for an object: those under its entity box, a
// column more on each side, clipped to the grid. The player's and the guards' hit boxes
// lie inside their 50-pixel entity boxes, so in play the side columns hold nothing they
// could touch; the margin is the rule for a hit box that reaches past its entity's box.

#include <gtest/gtest.h>

#include "game/play/CellRange.hpp"

using game::CellRange;

TEST(CellRange, CellsUnderTheBoxAndAColumnOnEachSideWithinTheGrid) {
    struct Case {
        const char* what;
        double x, y, width, height;  // pixels
        int columns, rows;
        CellRange cells;
    };
    const Case cases[] = {
        {"a column each side, no row", 100, 100, 50, 50, 32, 24, {3, 7, 4, 6}},
        {"ends short of a cell's edge", 101, 101, 48, 48, 32, 24, {3, 6, 4, 5}},
        {"ends on a cell's edge: that cell counts", 125, 125, 25, 25, 32, 24, {4, 7, 5, 6}},
        {"over the top left corner", -30, -10, 50, 50, 32, 24, {0, 1, 0, 1}},
        {"over the bottom right corner", 790, 590, 50, 50, 32, 24, {30, 31, 23, 23}},
        {"wholly right of the grid", 900, 100, 50, 50, 32, 24, {35, 31, 4, 6}},
        {"a grid without cells", 100, 100, 50, 50, 0, 0, {3, -1, 4, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CellRange r = CellRange::under(c.x, c.y, c.width, c.height, c.columns, c.rows);
        EXPECT_EQ(r.firstColumn, c.cells.firstColumn);
        EXPECT_EQ(r.lastColumn, c.cells.lastColumn);
        EXPECT_EQ(r.firstRow, c.cells.firstRow);
        EXPECT_EQ(r.lastRow, c.cells.lastRow);
    }
}
