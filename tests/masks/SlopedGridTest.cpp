/*
 * Tests a grid mask whose cells are empty, solid, or filled on one side of a sloped line. It
 * covers the grid's size in cells, how cells are stored and addressed, point and box collision,
 * and debug drawing. Cells are stored sparsely: untouched and out-of-range cells read as one
 * shared empty record, and writing a cell gives it a record of its own. A slope cell keeps its
 * slope and a pixel offset, which is the given offset times the cell height. Collision tests place
 * the grid through a fixture entity, and drawing tests compare the logged graphics calls string by
 * string.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/masks/MaskFixture.hpp"

using engine::masks::Hitbox;
using engine::masks::SlopedGrid;
using engine::masks::SlopedTile;
using engine::masks::TileType;
using namespace masks_test;

namespace {
// Slope and yOffset use double equality because the stored offset is computed by multiplying by
// the cell height.
void expectTile(const SlopedTile& t, TileType type, double slope, double yOffset) {
    EXPECT_EQ(t.type, type);
    EXPECT_DOUBLE_EQ(t.slope, slope);
    EXPECT_DOUBLE_EQ(t.yOffset, yOffset);
}
} // namespace

// Sizes are truncated to whole cells: 240 / 32 = 7.5 gives 7 rows and 100 / 32 = 3.125 gives 3
// columns, while a zero size throws.
TEST(SlopedGrid, SizeInCells) {
    SlopedGrid g(320, 240, 32, 32);
    EXPECT_EQ(g.columns, 10);
    EXPECT_EQ(g.rows, 7);
    SlopedGrid h(100, 100, 32, 32);
    EXPECT_EQ(h.columns, 3);
    try {
        SlopedGrid bad(0, 240, 32, 32);
        FAIL() << "accepted a zero size";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Illegal Grid, sizes cannot be 0.");
    }
}

TEST(SlopedGrid, CellsOutsideReadAsTheSharedEmptyRecord) {
    SlopedGrid g(320, 240, 32, 32);
    // Column -1 and column 10 lie outside the grid, and (3, 3) was never written, yet all three
    // return the address of the one shared empty record.
    EXPECT_EQ(&g.getTile(-1, 0), SlopedGrid::emptyTile().get());
    EXPECT_EQ(&g.getTile(g.columns, 0), SlopedGrid::emptyTile().get());
    EXPECT_EQ(&g.getTile(3, 3), SlopedGrid::emptyTile().get());
    // Writes outside the grid are dropped; the check after them shows the shared record is still
    // Empty with slope 0 and offset 0.
    g.setTile(-1, 0);
    g.setTile(0, g.rows);
    expectTile(*SlopedGrid::emptyTile(), TileType::Empty, 0, 0);
    // checkTile is the range test: (9, 6) is the last cell of a 10 by 7 grid, and column 10 is one
    // past it.
    EXPECT_FALSE(g.checkTile(10, 0));
    EXPECT_TRUE(g.checkTile(9, 6));
}

TEST(SlopedGrid, SetTileStoresRecords) {
    SlopedGrid g(320, 240, 32, 32);
    struct Case {
        TileType given;
        double slope, offset;
        TileType type;
        double storedSlope, storedOffset;
    };
    // The offset is stored in pixels: 0.25 * 32 = 8 and 1.5 * 32 = 48. The four corner types
    // ignore the given 5 and 5 and become a corner-to-corner Above or Below slope with slope 1 or
    // -1 and offset 0 or 32.
    for (const Case& c : {Case{TileType::Solid, 0, 0, TileType::Solid, 0, 0},
                          Case{TileType::AboveSlope, 0.5, 0.25, TileType::AboveSlope, 0.5, 8},
                          Case{TileType::BelowSlope, -2, 1.5, TileType::BelowSlope, -2, 48},
                          Case{TileType::TopLeft, 5, 5, TileType::AboveSlope, -1, 32},
                          Case{TileType::TopRight, 5, 5, TileType::AboveSlope, 1, 0},
                          Case{TileType::BottomLeft, 5, 5, TileType::BelowSlope, 1, 0},
                          Case{TileType::BottomRight, 5, 5, TileType::BelowSlope, -1, 32}}) {
        g.setTile(2, 3, c.given, c.slope, c.offset);
        expectTile(g.getTile(2, 3), c.type, c.storedSlope, c.storedOffset);
    }
    // With no type the cell becomes Solid, and its slope and offset are reset to 0.
    g.setTile(2, 3);
    expectTile(g.getTile(2, 3), TileType::Solid, 0, 0);
    g.clearTile(2, 3);
    expectTile(g.getTile(2, 3), TileType::Empty, 0, 0);
    // Clearing a written cell leaves it with its own Empty record rather than pointing it back at
    // the shared one.
    EXPECT_NE(&g.getTile(2, 3), SlopedGrid::emptyTile().get());
}

TEST(SlopedGrid, PixelPositionsAndRects) {
    SlopedGrid g(320, 240, 32, 32);
    // With usePositions on, coordinates are pixels divided by the cell size, so (70, 40) and (64,
    // 32) both address cell (2, 1).
    g.usePositions = true;
    g.setTile(70, 40);
    EXPECT_EQ(g.getTile(64, 32).type, TileType::Solid);
    g.usePositions = false;
    EXPECT_EQ(g.getTile(2, 1).type, TileType::Solid);
    g.clearTile(2, 1);
    g.usePositions = true;
    // In pixels the rect 32, 32, 64, 32 covers columns 1 and 2 of row 1, and TopRight is stored as
    // AboveSlope in each.
    g.setRect(32, 32, 64, 32, TileType::TopRight);
    g.usePositions = false;
    EXPECT_EQ(g.getTile(1, 1).type, TileType::AboveSlope);
    EXPECT_EQ(g.getTile(2, 1).type, TileType::AboveSlope);
    EXPECT_NE(&g.getTile(1, 1), &g.getTile(2, 1)); // one record per cell
    EXPECT_EQ(g.getTile(3, 1).type, TileType::Empty);
    g.usePositions = true;
    // -5 / 32 truncates toward zero, so a small negative pixel position lands in cell 0 instead of
    // being dropped.
    g.setTile(-5, 0); // truncates to cell 0
    EXPECT_EQ(g.getTile(0, 0).type, TileType::Solid);
    g.usePositions = false;
    // In cell units, a rect starting at (8, 5) and reaching 100 cells on is clipped to the last
    // cell (9, 6) rather than rejected.
    g.setRect(8, 5, 100, 100); // clipped to the grid
    EXPECT_EQ(g.getTile(9, 6).type, TileType::Solid);
    g.clearRect(0, 0, 10, 7);
    EXPECT_EQ(g.getTile(9, 6).type, TileType::Empty);
}

// With the cell at (0, 0), slope 1 and offset 0, the line is y = x, with y growing downward.
// AboveSlope takes points on or above the line, and BelowSlope takes only points strictly below
// it.
TEST(SlopedGrid, PointsOnTheSlopeLine) {
    SlopedGrid g(64, 64, 32, 32);
    const SlopedTile above{TileType::AboveSlope, 1, 0};
    const SlopedTile below{TileType::BelowSlope, 1, 0};
    const SlopedTile solid{TileType::Solid, 1, 0};
    EXPECT_TRUE(g.collidePointInSlope(0, 0, 10, 10, above)); // on the line
    EXPECT_FALSE(g.collidePointInSlope(0, 0, 10, 11, above));
    EXPECT_FALSE(g.collidePointInSlope(0, 0, 10, 10, below));
    EXPECT_TRUE(g.collidePointInSlope(0, 0, 10, 11, below));
    EXPECT_TRUE(g.collidePointInSlope(0, 0, 40, 39, above)); // the line extends past the cell
    // A Solid record is not a slope, so the slope test returns false for it even with slope 1.
    EXPECT_FALSE(g.collidePointInSlope(0, 0, 10, 10, solid));
}

TEST(SlopedGrid, CollidePointFollowsCellsAndSlopes) {
    auto g = std::make_shared<SlopedGrid>(64, 64, 32, 32);
    g->setTile(0, 0, TileType::BelowSlope, 0, 0.5); // the lower half of cell (0, 0)
    g->setTile(1, 1);
    auto e = entityAt(100, 200, g);
    struct Case {
        double x, y;
        bool hit;
    };
    // y 216 lies on the line and misses, while 217 below it hits. Cell (1, 1) spans x 132 to 164
    // and y 232 to 264, so (163.9, 263.9) is inside it. x 164 is already column 2, outside the
    // grid, and x 95 and y 199 lie left of and above the grid.
    for (const Case& c : {Case{110, 217, true}, Case{110, 216, false}, Case{110, 200, false}, Case{140, 240, true},
                          Case{163.9, 263.9, true}, Case{164, 240, false}, Case{95, 240, false},
                          Case{140, 199, false}}) {
        EXPECT_EQ(g->collidePoint(c.x, c.y), c.hit) << c.x << ", " << c.y;
    }
    g->setTile(0, 0);
    EXPECT_FALSE(g->collidePoint(95, 205)); // left of the grid: no cell there
    EXPECT_TRUE(g->collidePoint(100, 205));
}

TEST(SlopedGrid, BoxesAgainstCells) {
    auto g = std::make_shared<SlopedGrid>(96, 64, 32, 32);
    g->setTile(1, 0);                   // solid [32, 64) x [0, 32)
    // TopLeft stores slope -1 and offset 32, giving y = 32 - (x - 64) in this cell; BottomRight in
    // cell (0, 1) gives y = 64 - x.
    g->setTile(2, 0, TileType::TopLeft); // solid above the line from (64, 32) to (96, 0)
    g->setTile(0, 1, TileType::BottomRight); // solid below the line from (0, 64) to (32, 32)
    auto e = entityAt(0, 0, g);
    struct Case {
        double x, y, w, h;
        bool hit;
    };
    // A right edge at 22 + 10 = 32 only touches the solid cell, while 33 overlaps it. Box (80, 24)
    // has the TopLeft line at y 16 to 8 over its width, all above its top edge 24, so it misses.
    // Box (70, 20) has the line at y 26 over its left edge, below its top 20, so it hits.
    for (const Case& c : {
             Case{40, 10, 10, 10, true},  // inside the solid cell
             Case{22, 10, 10, 10, false}, // right edge on the solid cell's left edge
             Case{23, 10, 10, 10, true},
             Case{80, 24, 8, 8, false},   // under the TopLeft line
             Case{70, 20, 8, 8, true},    // its top edge reaches above the line
             Case{2, 40, 8, 8, false},    // above the BottomRight line
             Case{20, 50, 8, 8, true},    // its bottom-right corner below the line
             Case{0, 40, 3, 3, false},
         }) {
        auto box = entityAt(c.x, c.y, std::make_shared<Hitbox>(int(c.w), int(c.h)));
        // Mask against grid and grid against mask must give the same answer.
        EXPECT_EQ(maskOf(box).collide(*g), c.hit) << c.x << ", " << c.y;
        EXPECT_EQ(g->collide(maskOf(box)), c.hit) << c.x << ", " << c.y;
    }
    EXPECT_FALSE(g->collideBox(-10, 0, 5, 5, 0, 0));
}

TEST(SlopedGrid, DetachedGridIsPlacedAtItsOffset) {
    // A grid on no entity takes its pixel position from the constructor, so cell (0, 0) spans x
    // 100 to 132 and contains (105, 5) and (110, 10).
    SlopedGrid g(64, 64, 32, 32, 100, 0);
    g.setTile(0, 0);
    auto plain = plainAt(105, 5);
    EXPECT_TRUE(maskOf(plain).collide(g));
    EXPECT_TRUE(g.collidePoint(110, 10));
}

// ---- Debug drawing -------------------------------------------------------------------------

namespace {
// Draws with the same scale on both axes into a fresh graphics object and returns its log, one
// string per call.
std::vector<std::string> drawn(const std::shared_ptr<SlopedGrid>& g, double scale = 1) {
    platform::Graphics graphics;
    g->debugDraw(graphics, scale, scale);
    return drawingLog(graphics);
}
} // namespace

TEST(SlopedGridDrawing, VisibleRangeFollowsTheCamera) {
    ScreenSetup screen(800, 600, 100, 0);
    auto g = std::make_shared<SlopedGrid>(32 * 40, 32, 32, 32);
    g->setRect(0, 0, 40, 1, TileType::TopRight);
    auto e = entityAt(0, 0, g);
    // sx = -100: columns 3 to 3 + 25 + 1 (exclusive), the first at x -4.
    const auto log = drawn(g);
    // 26 cells each log a style and one slope line; a corner-to-corner line needs no flat piece.
    ASSERT_EQ(log.size(), 26u * 2);
    EXPECT_EQ(log[1], "line -4 0 28 32");
    // The last column drawn is 28, at 28 * 32 - 100 = 796.
    EXPECT_EQ(log.back(), "line 796 0 828 32");
    // With the entity far to the left every column is off screen, so nothing is logged, not even a
    // style.
    e->set_x(-5000);
    EXPECT_TRUE(drawn(g).empty());
}

TEST(SlopedGridDrawing, SolidCellsShowEdgesToEmptyCellsOnly) {
    ScreenSetup screen(800, 600);
    auto g = std::make_shared<SlopedGrid>(96, 96, 32, 32);
    // Solid cell (1, 1) has slope cells on three sides and an empty cell to its right, so its only
    // edge is the right one, x 64 from y 32 to 64.
    g->setTile(1, 1);
    g->setTile(0, 1, TileType::TopRight);
    g->setTile(1, 0, TileType::TopRight);
    g->setTile(1, 2, TileType::TopRight);
    auto e = entityAt(0, 0, g);
    const auto log = drawn(g);
    const std::vector<std::string> solid{"style 1 ffffff 0.3", "rect 32 32 32 32", "style 1 0000ff 1",
                                         "line 64 32 64 64"};
    EXPECT_NE(std::search(log.begin(), log.end(), solid.begin(), solid.end()), log.end());
    EXPECT_EQ(std::count(log.begin(), log.end(), "style 1 0000ff 1"), 4); // one edge, three slope lines
}

TEST(SlopedGridDrawing, SlopeLinesAndCutOffEdges) {
    ScreenSetup screen(800, 600);
    struct Case {
        double slope, offset; // offset as a fraction of the 32-pixel cell
        int row;              // of a one-column, three-row grid; the other cells empty
        std::vector<std::string> expected;
    };
    const std::string blue = "style 1 0000ff 1";
    const Case cases[] = {
        {1, 0, 1, {blue, "line 0 32 32 64"}},                             // corner to corner, no flat piece
        {0.5, -0.25, 0, {blue, "line 0 0 16 0", "line 16 0 32 8"}},       // enters through the top, row 0
        {0.5, -0.25, 1, {blue, "line 16 32 32 40"}},                      // the cell above is empty
        {-0.5, 1.25, 2, {blue, "line 0 96 16 96", "line 16 96 32 88"}},   // enters through the bottom, last row
        {-2, 0.5, 1, {blue, "line 0 48 8 32"}},                           // leaves through the top
        {-2, 0.5, 0, {blue, "line 8 0 32 0", "line 0 16 8 0"}},
        {2, 0.5, 2, {blue, "line 8 96 32 96", "line 0 80 8 96"}},         // leaves through the bottom
        {0, 0.5, 1, {blue, "line 0 48 32 48"}},                           // level, inside the cell
        {0, -0.5, 1, {}},                                                 // level, wholly outside
    };
    for (const Case& c : cases) {
        // A new one-column grid per case keeps the other two cells empty.
        auto g = std::make_shared<SlopedGrid>(32, 96, 32, 32);
        g->setTile(0, c.row, TileType::AboveSlope, c.slope, c.offset);
        auto e = entityAt(0, 0, g);
        EXPECT_EQ(drawn(g), c.expected) << "slope " << c.slope << " offset " << c.offset << " row " << c.row;
    }
}

TEST(SlopedGridDrawing, SolidNeighbourClosesTheCutOffEdgeAndScaleDoubles) {
    ScreenSetup screen(800, 600);
    auto g = std::make_shared<SlopedGrid>(32, 64, 32, 32);
    g->setTile(0, 0);
    g->setTile(0, 1, TileType::AboveSlope, 0.5, -0.25);
    auto e = entityAt(0, 0, g);
    const std::vector<std::string> expected{"style 1 ffffff 0.3", "rect 0 0 64 64", "style 1 0000ff 1",
                                            "line 0 64 32 64", "line 32 64 64 80"};
    // The solid cell above closes the flat top piece from x 0 to 16, as the grid edge does. Scale
    // 2 doubles every coordinate, so (16, 32)-(32, 40) becomes (32, 64)-(64, 80). The solid cell
    // logs its fill but no edge, because its only in-grid neighbour is not empty.
    EXPECT_EQ(drawn(g, 2), expected);
}
