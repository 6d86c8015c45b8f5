/*
 * Checks the Circle mask: how attaching or resizing it sets its owner's box, when it collides with
 * other circles, boxes, plain owner boxes, grids and sloped grids, and how it draws for debugging.
 * Shapes are built and placed through the shared mask fixture, and most collision cases are
 * checked from both sides. Across the cases, touching counts against boxes but not against another
 * circle or a grid cell.
 */
#include <gtest/gtest.h>

#include "tests/masks/MaskFixture.hpp"

using engine::masks::Circle;
using engine::masks::Grid;
using engine::masks::Hitbox;
using engine::masks::SlopedGrid;
using engine::masks::TileType;
using namespace masks_test;

// A radius-10 circle gives its owner a 20 x 20 box with origin 0, and projects onto the unit axis
// (0.6, 0.8) as -10..10.
TEST(Circle, AttachingGivesTheOwnerTheBoundingBox) {
    auto circle = std::make_shared<Circle>(10);
    auto e = entityAt(100, 100, circle);
    EXPECT_EQ(e->originX, 0);
    EXPECT_EQ(e->originY, 0);
    EXPECT_EQ(e->width, 20);
    EXPECT_EQ(e->height, 20);
    EXPECT_EQ(circle->get_x(), 0);
    engine::math::Projection p;
    circle->project({0.6, 0.8}, p);
    EXPECT_EQ(p.min, -10);
    EXPECT_EQ(p.max, 10);

    auto offset = std::make_shared<Circle>(4, 3, -2);
    auto f = entityAt(0, 0, offset);
    EXPECT_EQ(f->originX, -3);
    EXPECT_EQ(f->originY, 2);
    // Writing x as 10 reads back as 6, which is 4 (the radius) less, and the owner's origin
    // follows to -6.
    offset->set_x(10); // the centre offset
    EXPECT_EQ(offset->get_x(), 6);
    EXPECT_EQ(f->originX, -6);
}

TEST(Circle, RadiusChangesResizeTheOwnerOnlyOnChange) {
    auto circle = std::make_shared<Circle>(10);
    auto e = entityAt(0, 0, circle);
    e->width = 3; // set by other code
    // Writing the same radius leaves the owner alone, so the hand-set 3 stays; radius 6 written by
    // name resizes it to the diameter 12.
    circle->set_radius(10);
    EXPECT_EQ(e->width, 3);
    circle->setField("radius", 6);
    EXPECT_EQ(e->width, 12);
    EXPECT_EQ(circle->get_height(), 12);
    Circle zero(0);
    EXPECT_EQ(zero.get_width(), 1); // the rectangle's default stays
}

TEST(Circle, CirclesMustOverlap) {
    auto a = circleAt(0, 0);
    struct Case {
        double x, y;
        bool hit;
    };
    // Two radius-5 circles whose centres are 10 apart, straight (10, 0) or as (6, 8), only touch
    // and miss; just under 10 they overlap.
    for (const Case& c : {Case{10, 0, false}, Case{9.9, 0, true}, Case{6, 8, false}, Case{6, 7.9, true}}) {
        auto b = circleAt(c.x, c.y);
        EXPECT_EQ(maskOf(a).collide(maskOf(b)), c.hit) << c.x << ", " << c.y;
    }
}

TEST(Circle, BoxesCountWhenTouched) {
    // Radius 5 against a 10 x 10 box at (0, 0); the circle's centre at (cx, cy).
    struct Case {
        double cx, cy;
        bool hit;
    };
    // (15, 5) touches the right edge and hits; (13, 14) lies exactly 5 from the corner (10, 10)
    // and hits, (13, 13) about 4.24 away hits, (14, 14) about 5.66 away misses.
    for (const Case& c : {Case{15, 5, true}, Case{15.01, 5, false}, Case{5, -5, true}, Case{13, 13, true},
                          Case{14, 14, false}, Case{5, 5, true}, Case{10 + 3, 10 + 4, true}, Case{13.1, 14, false}}) {
        auto circle = circleAt(c.cx - 5, c.cy - 5);
        auto box = hitboxAt(0, 0);
        auto plain = plainAt(0, 0);
        EXPECT_EQ(maskOf(circle).collide(maskOf(box)), c.hit) << c.cx << ", " << c.cy;
        EXPECT_EQ(maskOf(box).collide(maskOf(circle)), c.hit) << c.cx << ", " << c.cy;
        EXPECT_EQ(maskOf(plain).collide(maskOf(circle)), c.hit) << c.cx << ", " << c.cy;
    }
    auto plain = entityAt(20, 0);
    plain->setHitbox(10, 10, 4, 0); // left edge 16
    // The plain box starts at 20 - 4 = 16; the circle placed at 6 reaches x 16 and touches it,
    // while the one at 5.9 falls short.
    EXPECT_TRUE(maskOf(circleAt(6, 0)).collide(maskOf(plain)));
    EXPECT_FALSE(maskOf(circleAt(5.9, 0)).collide(maskOf(plain)));
}

TEST(Circle, GridTileCornerTest) {
    Circle c(5);
    EXPECT_TRUE(c.collideGridTile(0, 0, 8, 8, 11, 11));
    EXPECT_FALSE(c.collideGridTile(0, 0, 8, 8, 12, 12));
    EXPECT_TRUE(c.collideGridTile(0, 0, 8, 8, 13, 0));
}

TEST(Circle, GridScanStopsAtTheCellEdge) {
    auto grid = std::make_shared<Grid>(40, 40, 10, 10);
    grid->setTileXY(2, 2); // [20, 30) x [20, 30)
    auto g = entityAt(0, 0, grid);
    struct Case {
        double cx, cy;
        bool hit;
    };
    // Unlike a box, the cell misses a circle whose rightmost point lies on its left edge at x 20;
    // (33, 33) is about 4.24 from the corner (30, 30), (34, 34) about 5.66.
    for (const Case& c : {Case{15, 25, false}, // rightmost point on the cell's left edge
                          Case{15.5, 25, true}, Case{25, 25, true}, Case{33, 33, true}, Case{34, 34, false},
                          Case{-100, 25, false}}) {
        auto circle = circleAt(c.cx - 5, c.cy - 5);
        EXPECT_EQ(maskOf(circle).collide(*grid), c.hit) << c.cx << ", " << c.cy;
        EXPECT_EQ(grid->collide(maskOf(circle)), c.hit) << c.cx << ", " << c.cy;
    }
}

TEST(Circle, SlopedCellsByCentreOrLineCrossing) {
    auto grid = std::make_shared<SlopedGrid>(64, 64, 32, 32);
    grid->setTile(0, 0, TileType::AboveSlope, 1, 0); // solid above the line y = x
    grid->setTile(1, 1);
    auto g = entityAt(0, 0, grid);
    struct Case {
        double cx, cy;
        int radius;
        bool hit;
    };
    // Cell (0, 0) holds the slope and cell (1, 1) is fully solid from (32, 32); all circles here
    // have radius 3.
    for (const Case& c : {Case{20, 10, 3, true},  // centre on the solid side
                          Case{10, 14, 3, true},  // crosses the line (distance about 2.8)
                          Case{10, 20, 3, false}, // below the line, out of reach
                          Case{29, 31, 3, true},  // below the line, within reach of it
                          Case{40, 29, 3, false}, // lowest point on the solid cell's top edge
                          Case{40, 29.5, 3, true}}) {
        auto circle = entityAt(c.cx - c.radius, c.cy - c.radius, std::make_shared<Circle>(c.radius));
        EXPECT_EQ(maskOf(circle).collide(*grid), c.hit) << c.cx << ", " << c.cy;
        EXPECT_EQ(grid->collide(maskOf(circle)), c.hit) << c.cx << ", " << c.cy;
    }
}

TEST(Circle, DebugDrawingIsOneCircleInTheCallersStyle) {
    ScreenSetup screen(800, 600, 10, 0);
    auto circle = std::make_shared<Circle>(5);
    platform::Graphics unattached;
    // A circle with no owner draws nothing.
    circle->debugDraw(unattached, 1, 1);
    EXPECT_TRUE(unattached.empty());
    auto e = entityAt(20, 30, circle);
    platform::Graphics g;
    circle->debugDraw(g, 2, 3);
    // With camera x 10 and scales 2 and 3, the centre (25, 35) becomes ((25 - 10) * 2, 35 * 3) =
    // (30, 105) and the radius 5 * 2 = 10 both ways; the ellipse is logged by its top-left corner
    // and size.
    EXPECT_EQ(drawingLog(g), std::vector<std::string>{"ellipse 20 95 20 20"}); // centre (30, 105), radius 10
}
