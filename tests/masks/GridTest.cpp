/*
 * Checks the tile Grid mask: how sizes become columns and rows, which cell writes it drops or
 * refuses, loading from text and arrays, cloning, collision with boxes, lists, other grids and
 * pixel masks, and debug drawing. The last test writes size, column, row and tile members by name
 * on a grid with four solid cells, and the grid must then collide with a probe box just as a
 * freshly built grid of that shape holding the surviving cells does. Sloped grids get the same
 * checks except the tile writes.
 */
#include <gtest/gtest.h>

#include <array>

#include "tests/common/MembersByName.hpp"
#include "tests/masks/MaskFixture.hpp"

using engine::masks::Grid;
using engine::masks::Hitbox;
using namespace masks_test;

namespace {
// Dumps one row per line, with cells split by commas and solid as 1, clear as 0, so expected
// states read as small pictures.
std::string solidCells(const Grid& g) { return g.saveToString(",", "\n", "1", "0"); }
} // namespace

TEST(Grid, SizeInTilesIsTruncated) {
    // 100 / 16 = 6.25 truncates to 6 columns and 50 / 16 to 3 rows, while width and tile size stay
    // as given.
    Grid g(100, 50, 16, 16);
    EXPECT_EQ(g.columns, 6);
    EXPECT_EQ(g.rows, 3);
    EXPECT_EQ(g.get_width(), 100);
    EXPECT_EQ(g.get_tileWidth(), 16);
    // A tile wider than the grid leaves 0 columns and a negative width gives negative columns;
    // neither holds cells, so writes are dropped and reads give false.
    Grid tiny(10, 10, 20, 20);
    EXPECT_EQ(tiny.columns, 0);
    EXPECT_FALSE(tiny.getTileXY(0, 0));
    Grid negative(-100, 50, 16, 16);
    EXPECT_LT(negative.columns, 0);
    negative.setTileXY(0, 0);
    EXPECT_FALSE(negative.getTileXY(0, 0));
}

TEST(Grid, ZeroSizesAreRefused) {
    for (auto sizes : {std::array{0, 10, 1, 1}, std::array{10, 0, 1, 1}, std::array{10, 10, 0, 1},
                       std::array{10, 10, 1, 0}}) {
        try {
            Grid g(sizes[0], sizes[1], sizes[2], sizes[3]);
            FAIL() << "accepted a zero size";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Illegal Grid, sizes cannot be 0.");
        }
    }
}

TEST(Grid, CellsOutsideTheGridAreIgnored) {
    Grid g(96, 48, 16, 16); // 6 x 3
    // Column 6, row 3 and column -1 all lie outside the 6 x 3 grid and change nothing; checkTile
    // holds only for a cell inside.
    g.setTileXY(6, 0);
    g.setTileXY(0, 3);
    g.setTileXY(-1, 0);
    EXPECT_EQ(solidCells(g), "0,0,0,0,0,0\n0,0,0,0,0,0\n0,0,0,0,0,0");
    EXPECT_FALSE(g.getTileXY(-1, 0));
    EXPECT_FALSE(g.getTileXY(6, 0));
    EXPECT_TRUE(g.checkTile(5, 2));
    EXPECT_FALSE(g.checkTile(6, 2));
    g.setTileXY(5, 2);
    EXPECT_TRUE(g.getTileXY(5, 2));
    g.clearTile(5, 2);
    EXPECT_FALSE(g.getTile(5, 2));
}

TEST(Grid, PixelPositionsAreTruncatedPerValue) {
    Grid g(96, 48, 16, 16);
    g.usePositions = true;
    // With usePositions set, pixel (40, 20) falls in column 40 / 16 = 2, row 20 / 16 = 1.
    g.setTile(40, 20);
    EXPECT_TRUE(g.getTileXY(2, 1));
    EXPECT_TRUE(g.getTile(47, 31));
    g.clearTile(40, 20);
    g.setRect(16, 0, 32, 16);
    EXPECT_EQ(solidCells(g), "0,1,1,0,0,0\n0,0,0,0,0,0\n0,0,0,0,0,0");
    g.clearRect(0, 0, 96, 48);
    // Each of x, y, width and height is truncated alone: 8, 8, 24, 8 become column 0, row 0, 1
    // column and 0 rows, so nothing is set.
    g.setRect(8, 8, 24, 8); // the height 8 is no whole row
    EXPECT_EQ(solidCells(g), "0,0,0,0,0,0\n0,0,0,0,0,0\n0,0,0,0,0,0");
    // -5 / 16 truncates toward zero, so the write lands in column 0 and is not dropped.
    g.setTile(-5, 0); // truncates to column 0
    EXPECT_TRUE(g.getTileXY(0, 0));
}

TEST(Grid, SetRectClipsToTheGrid) {
    Grid g(48, 32, 16, 16); // 3 x 2
    // The 3 x 2 cell rectangle from (-1, -1) keeps only its part inside, cells (0, 0) and (1, 0).
    g.setRect(-1, -1, 3, 2);
    EXPECT_EQ(solidCells(g), "1,1,0\n0,0,0");
    // Extents at the int maximum are clipped to the grid and set only cell (2, 1).
    g.setRect(2, 1, 2147483647, 2147483647);
    EXPECT_EQ(solidCells(g), "1,1,0\n0,0,1");
}

TEST(Grid, TextLoadsSkippingEmptyPieces) {
    Grid g(20, 20, 10, 10);
    g.setTileXY(0, 1);
    // The empty piece before ',1' leaves cell (0, 1) as set above, and the 1 after it fills column
    // 1.
    g.loadFromString("1,0\n,1");
    EXPECT_EQ(solidCells(g), "1,0\n1,1");
    g.loadFromString("0x0;-3\n\n", ";");
    EXPECT_EQ(solidCells(g), "0,0\n1,1");
    g.loadFromString("2|0x1f||", "|", "||");
    EXPECT_EQ(solidCells(g), "1,1\n1,1");
    g.loadFromString("01\n10", ""); // an empty separator splits between characters
    EXPECT_EQ(solidCells(g), "0,1\n1,0");
}

TEST(Grid, TextRoundTrip) {
    Grid g(30, 20, 10, 10);
    g.setTileXY(1, 0);
    EXPECT_EQ(g.saveToString(), "false,true,false\nfalse,false,false");
    Grid copy(30, 20, 10, 10);
    copy.setRect(0, 0, 3, 2);
    copy.loadFromString(g.saveToString()); // "true" is no integer: all clear
    EXPECT_EQ(solidCells(copy), "0,0,0\n0,0,0");
    copy.loadFromString(solidCells(g));
    EXPECT_EQ(solidCells(copy), solidCells(g));
}

TEST(Grid, ArraysLoadRowByRow) {
    Grid g(30, 20, 10, 10);
    g.setRect(0, 0, 3, 2);
    // Here the short second row clears the two cells it lacks; in the next load the cells past the
    // short first row keep their earlier 1.
    g.loadFrom2DArray({{1, 1, 1}, {1}});
    EXPECT_EQ(solidCells(g), "1,1,1\n1,0,0");
    g.loadFrom2DArray({{0}, {1, 0, 1}}); // a longer later row is read in full
    EXPECT_EQ(solidCells(g), "0,1,1\n1,0,1");
}

TEST(Grid, CloneCopiesCellsButNotTheOwner) {
    auto g = std::make_shared<Grid>(30, 20, 10, 10, 4, 5);
    g->setTileXY(2, 1);
    auto e = entityAt(0, 0, g);
    // The clone has the cells and the x offset 4 but no owner, and clearing its cell leaves the
    // original's cell set.
    auto copy = g->clone();
    EXPECT_EQ(solidCells(*copy), solidCells(*g));
    EXPECT_EQ(copy->get_x(), 4);
    EXPECT_EQ(copy->parent, nullptr);
    copy->clearTile(2, 1);
    EXPECT_TRUE(g->getTileXY(2, 1));
}

TEST(Grid, SquareProjectionOrdersComponents) {
    Grid g(10, 10, 10, 10);
    platform::Point p;
    g.squareProjection({3, 7}, p);
    EXPECT_EQ(p, platform::Point(3, 7));
    g.squareProjection({7, 3}, p);
    EXPECT_EQ(p, platform::Point(3, 7));
}

TEST(Grid, BoxesFindOnlyTheCellsTheyOverlap) {
    // 10-pixel tiles, column 0 solid; a 3-pixel-wide box at several offsets.
    auto grid = std::make_shared<Grid>(30, 10, 10, 10);
    grid->setTileXY(0, 0);
    auto e = entityAt(100, 0, grid);
    struct Case {
        double left;
        bool hit;
    };
    // Column 0 spans [100, 110); the 3-wide box hits only when its span overlaps that, so 97
    // (ending at 100) and 110 miss, and 98 and 109.5 hit.
    for (const Case& c : {Case{95, false},  // wholly left of the grid
                          Case{97, false},  // right edge on the grid's left edge
                          Case{98, true},   // reaches into column 0
                          Case{107, true},  // inside column 0
                          Case{110, false}, // column 1 only
                          Case{109.5, true}, // fractional: still in column 0
                          Case{85, false}}) {
        auto box = entityAt(c.left, 0, std::make_shared<Hitbox>(3, 10));
        EXPECT_EQ(grid->collide(maskOf(box)), c.hit) << "box at " << c.left;
        auto plain = entityAt(c.left, 0);
        plain->setHitbox(3, 10);
        EXPECT_EQ(maskOf(plain).collide(*grid), c.hit) << "plain box at " << c.left;
    }
}

TEST(Grid, GridInAListKeepsItsOwnOffset) {
    auto grid = std::make_shared<Grid>(20, 10, 10, 10, 30, 0);
    grid->setTileXY(0, 0); // world [30, 40)
    auto list = std::make_shared<engine::masks::Masklist>(
        std::vector<std::shared_ptr<engine::Mask>>{std::make_shared<Hitbox>(5, 5, -20, 0), grid});
    auto e = entityAt(0, 0, list);
    // The grid keeps its own offset 30 inside the list: a box at 32 reaches the solid cell, one at
    // 10 ends before the grid, one at 41 meets only the clear cell (1, 0).
    EXPECT_TRUE(list->collide(maskOf(hitboxAt(32, 0))));
    EXPECT_FALSE(list->collide(maskOf(hitboxAt(10, 0))));
    EXPECT_FALSE(list->collide(maskOf(hitboxAt(41, 0))));
}

TEST(Grid, GridsCollideWhereBothHaveSolidTiles) {
    struct Case {
        int tileA, tileB;
        double bx;
        bool hit;
    };
    // Grid A: 40 x 40 from (0, 0) with its cells under [20, 30) solid; grid
    // B: 40 x 40 from (bx, 0) with its first cell solid.
    for (const Case& c : {Case{10, 10, 20, true}, Case{10, 10, 30, false}, Case{10, 5, 25, true},
                          Case{5, 10, 15, true}, Case{10, 10, 40, false}, Case{10, 20, 11, true},
                          Case{10, 20, 31, false}, Case{5, 10, 29.5, true},
                          Case{5, 10, 30.5, false}}) {
        // A's solid pixels [20, 30) x [0, 10) are one cell at tile 10 and a 2 x 2 block at tile 5;
        // B's first cell covers [bx, bx + tileB). So bx 30 only touches and misses, a 20-pixel
        // cell from 11 reaches 31 and hits, and bx 29.5 overlaps by half a pixel.
        auto a = std::make_shared<Grid>(40, 40, c.tileA, c.tileA);
        a->usePositions = true;
        a->setRect(20, 0, 10, 10);
        auto b = std::make_shared<Grid>(40, 40, c.tileB, c.tileB);
        b->setTileXY(0, 0);
        auto ea = entityAt(0, 0, a);
        auto eb = entityAt(c.bx, 0, b);
        EXPECT_EQ(a->collide(*b), c.hit) << c.tileA << "/" << c.tileB << " at " << c.bx;
        EXPECT_EQ(b->collide(*a), c.hit) << c.tileB << "/" << c.tileA << " at " << c.bx;
    }
}

TEST(Grid, PixelMasksAreNotTestedAgainstTiles) {
    auto grid = gridAt(0, 0);
    auto pixels = pixelAt(0, 0);
    TraceCapture trace;
    // A grid and a pixel mask never collide either way; each call leaves one trace line, the first
    // naming Pixelmask.
    EXPECT_FALSE(maskOf(grid).collide(maskOf(pixels)));
    EXPECT_FALSE(maskOf(pixels).collide(maskOf(grid)));
    ASSERT_EQ(trace.lines.size(), 2u);
    EXPECT_NE(trace.lines[0].find("Pixelmask"), std::string::npos);
}

TEST(Grid, DebugDrawingOutlinesSolidTilesAndInnerEdges) {
    ScreenSetup screen(40, 40);
    auto grid = std::make_shared<Grid>(30, 20, 10, 10);
    grid->setTileXY(0, 0);
    grid->setTileXY(1, 0);
    auto e = entityAt(0, 0, grid);
    platform::Graphics g;
    // At scale 2 across and 1 down each solid cell is a faint white rect 20 wide, and a blue line
    // marks each side where it meets a clear cell inside the grid, never on the outer border or
    // between the two solid cells.
    grid->debugDraw(g, 2, 1);
    const std::vector<std::string> expected{
        "style 1 ffffff 0.3", "rect 0 0 20 10", // (0, 0): no edge on the border
        "style 1 0000ff 1",   "line 0 10 20 10", // clear below
        "style 1 ffffff 0.3", "rect 20 0 20 10", // (1, 0)
        "style 1 0000ff 1",   "line 40 0 40 10", // clear to the right
        "style 1 0000ff 1",   "line 20 10 40 10",
    };
    EXPECT_EQ(drawingLog(g), expected);

    platform::Graphics none;
    grid->debugDraw(none, 1, 1);
    // Moved far off the 40 x 40 screen the grid draws nothing, though at its place it drew
    // something.
    e->set_x(-1000); // off screen
    platform::Graphics off;
    grid->debugDraw(off, 1, 1);
    EXPECT_TRUE(off.empty());
    EXPECT_FALSE(none.empty());
}

namespace {

// A shape written by name, and the fresh grid it must then collide as: that shape with
// the cells of the start inside `keepColumns` x `keepRows` (fewer where a write made
// the grid smaller on the way).
struct ShapeWrite {
    std::vector<std::pair<const char*, engine::FieldValue>> writes;
    int width, height, tileWidth, tileHeight;
    int keepColumns, keepRows;
};

// Starting from a 40 x 20 grid of 10-pixel tiles with four solid cells, attached at
// (5, 3): after the writes it collides with a 7 x 7 box at every probe position as the
// fresh grid does, and counts the same columns and rows.
template <class G> void expectCollidesAsFresh(const ShapeWrite& shape) {
    // The four solid cells cover both rows and all four columns, so each shrink drops some of
    // them.
    const std::pair<int, int> solid[] = {{0, 0}, {2, 0}, {1, 1}, {3, 1}};
    auto grid = std::make_shared<G>(40, 20, 10, 10);
    auto fresh = std::make_shared<G>(shape.width, shape.height, shape.tileWidth, shape.tileHeight);
    for (auto [column, row] : solid) {
        grid->setTile(column, row);
        if (column < shape.keepColumns && row < shape.keepRows) fresh->setTile(column, row);
    }
    auto owner = entityAt(5, 3, grid);
    auto freshOwner = entityAt(5, 3, fresh);
    for (const auto& [name, value] : shape.writes) grid->setValue(name, value);
    EXPECT_EQ(grid->columns, fresh->columns);
    EXPECT_EQ(grid->rows, fresh->rows);
    EXPECT_EQ(owner->width, fresh->get_width()) << "the owner's box follows";
    auto probe = hitboxAt(0, 0);
    // Probes every 3 pixels from -12 to 96 across and -12 to 48 down, past the grid's edges on
    // every side, and counts the positions where the two grids disagree.
    int differ = 0;
    for (int y = -12; y <= 48; y += 3) {
        for (int x = -12; x <= 96; x += 3) {
            probe->set_x(x);
            probe->set_y(y);
            if (grid->collide(maskOf(probe)) != fresh->collide(maskOf(probe))) ++differ;
        }
    }
    EXPECT_EQ(differ, 0) << "probe positions colliding otherwise";
}

engine::FieldValue tile(double width, double height) { return platform::Rectangle(0, 0, width, height); }

} // namespace

// A grid's size, columns, rows (and a boolean grid's tile) written by name give the grid
// the shape the constructor gives a fresh grid; what the constructor refuses is refused.
TEST(GridShapeByName, CollidesAsAFreshGridOfTheShapeWritten) {
    // Width 25 gives 25 / 10 = 2 columns, so only cells in columns 0 and 1 survive; width 15 then
    // columns 4 first cuts to 1 column, and growing back does not restore the lost cells.
    const ShapeWrite both[] = {
        {{{"columns", 8.0}}, 80, 20, 10, 10, 4, 2},
        {{{"_width", 80.0}}, 80, 20, 10, 10, 4, 2},
        {{{"width", 25.0}}, 25, 20, 10, 10, 2, 2},
        {{{"rows", 1.0}}, 40, 10, 10, 10, 4, 1},
        {{{"_height", 35.0}}, 40, 35, 10, 10, 4, 2},
        {{{"height", 30.0}}, 40, 30, 10, 10, 4, 2},
        {{{"width", 15.0}, {"columns", 4.0}}, 40, 20, 10, 10, 1, 2}, // cells left out stay clear
    };
    // A 5-wide tile gives 8 columns with the four cells kept at their indices; 20 x 20 tiles give
    // 2 x 1 cells keeping only (0, 0), and going back to 10 x 10 keeps just that cell.
    const ShapeWrite tiles[] = {
        {{{"_tile", tile(5, 10)}}, 40, 20, 5, 10, 4, 2},
        {{{"_tile", tile(20, 20)}}, 40, 20, 20, 20, 2, 1},
        {{{"_tile", tile(20, 20)}, {"_tile", tile(10, 10)}}, 40, 20, 10, 10, 2, 1},
    };
    for (const ShapeWrite& shape : both) {
        SCOPED_TRACE(::testing::Message() << "case " << &shape - both);
        expectCollidesAsFresh<Grid>(shape);
        expectCollidesAsFresh<engine::masks::SlopedGrid>(shape);
    }
    for (const ShapeWrite& shape : tiles) {
        SCOPED_TRACE(::testing::Message() << "tile case " << &shape - tiles);
        expectCollidesAsFresh<Grid>(shape);
    }

    Grid grid(40, 20, 10, 10);
    engine::masks::SlopedGrid sloped(40, 20, 10, 10);
    // 0, past the integer range, more than 4096 x 4096 cells.
    const testrig::MemberCase refused[] = {{"columns", 0.0}, {"_width", 0.0}, {"height", 0.0}, {"rows", 3e9},
                                           {"width", 3e9}, {"columns", 1e7}, {"rows", 5e6}};
    // Both grid kinds refuse 0, 3e9 past the int range, and 1e7 x 2 or 4 x 5e6 cells, each over
    // 4096 x 4096 = 16777216.
    for (engine::Object* g : {static_cast<engine::Object*>(&grid), static_cast<engine::Object*>(&sloped)})
        testrig::expectRefused(*g, {std::begin(refused), std::end(refused)});
    // A tile 0, 2.5 or 1e10 wide, or a rectangle at x 1, is refused.
    testrig::expectRefused(grid, {{"_tile", tile(0, 10)}, {"_tile", tile(2.5, 10)}, {"_tile", tile(1e10, 10)},
                                  {"_tile", platform::Rectangle(1, 0, 10, 10)}});
    EXPECT_EQ(grid.getValue("columns"), engine::FieldValue(4.0)) << "a refused value changes nothing";
    EXPECT_EQ(sloped.getValue("_width"), engine::FieldValue(40.0));
}
