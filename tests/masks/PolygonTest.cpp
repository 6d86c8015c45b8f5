/*
 * Tests the polygon mask. It covers the minimum of three corners, one separating axis per edge
 * direction, the bounding box given to the owner, the factory functions, and rotation about the
 * origin. It also covers collisions against boxes, other polygons, circles, grids and a grid
 * inside a list, and the debug drawing. The helpers compare points and axes to within 1e-9 because
 * rotation works in floating point.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/masks/MaskFixture.hpp"

using engine::masks::Circle;
using engine::masks::Grid;
using engine::masks::Hitbox;
using engine::masks::Polygon;
using engine::math::Vector;
using namespace masks_test;

namespace {
using Points = std::vector<platform::Point>;

void expectPoints(const Points& actual, const Points& expected) {
    // The size is asserted first, so a short list stops the helper before it indexes past the end.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << "point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << "point " << i;
    }
}

void expectAxes(const Polygon& p, const std::vector<Vector>& expected) {
    const auto& axes = p.get_axes();
    ASSERT_EQ(axes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(axes[i].x, expected[i].x, 1e-9) << "axis " << i;
        EXPECT_NEAR(axes[i].y, expected[i].y, 1e-9) << "axis " << i;
    }
}
} // namespace

TEST(Polygon, FewerThanThreeCornersAreRefused) {
    // All three ways of building the polygon refuse two corners: the constructor,
    // createPolygon(2), and createFromArray given four numbers.
    for (auto make : {+[] { Polygon p(Points{{0, 0}, {1, 1}}); }, +[] { Polygon::createPolygon(2); },
                      +[] { Polygon::createFromArray({0, 0, 1, 1}); }}) {
        try {
            make();
            FAIL() << "made a polygon of fewer than 3 sides";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "The polygon needs at least 3 sides.");
        }
    }
    Polygon p(square(10));
    // A refused set_points keeps the square's four corners.
    EXPECT_THROW(p.set_points({{0, 0}}), std::invalid_argument);
    EXPECT_EQ(p.get_points().size(), 4u);
}

TEST(Polygon, ParallelEdgesShareOneAxis) {
    // A rectangle's opposite edges are parallel, so four edges give two axes. The three edges of a
    // right triangle are all distinct in direction, so all three axes are kept.
    expectAxes(Polygon(Points{{0, 0}, {10, 0}, {10, 5}, {0, 5}}), {{1, 0}, {0, 1}});
    expectAxes(Polygon(Points{{0, 0}, {0, 5}, {10, 5}, {10, 0}}), {{0, -1}, {-1, 0}});
    EXPECT_EQ(Polygon(Points{{0, 0}, {10, 0}, {0, 10}}).get_axes().size(), 3u);
    // Edges 1 and 2 are parallel: every other direction keeps its axis.
    const double h = std::sqrt(0.5);
    // h is the component of a unit diagonal.
    expectAxes(Polygon(Points{{0, 0}, {1, 0}, {2, 0}, {1, 1}}), {{-h, h}, {0, -1}, {h, h}});
}

TEST(Polygon, AttachingGivesTheOwnerTheBoundingBox) {
    auto rect = std::make_shared<Polygon>(Points{{0, 0}, {10, 0}, {10, 5}, {0, 5}});
    auto e = entityAt(0, 0, rect);
    EXPECT_EQ(e->originX, 0);
    EXPECT_EQ(e->originY, 0);
    EXPECT_EQ(e->width, 10);
    EXPECT_EQ(e->height, 5);
    // The triangle's corners start at (5, 5), so the owner's origin is the negated minimum, -5.
    // Its width is 15 - 5 = 10.
    auto tri = std::make_shared<Polygon>(Points{{5, 5}, {15, 5}, {15, 15}});
    auto f = entityAt(0, 0, tri);
    EXPECT_EQ(f->originX, -5);
    EXPECT_EQ(f->originY, -5);
    EXPECT_EQ(f->width, 10);
    EXPECT_EQ(f->height, 10);
    tri->set_points(square(20)); // attached: axes and box follow
    EXPECT_EQ(f->originX, 0);
    EXPECT_EQ(f->width, 20);
}

TEST(Polygon, Factories) {
    // Four corners at radius 10 are placed so that they fill [0, 20] on both axes, with the centre
    // at (10, 10) as the origin.
    auto regular = Polygon::createPolygon(4, 10);
    expectPoints(regular->get_points(), {{0, 10}, {10, 0}, {20, 10}, {10, 20}});
    EXPECT_EQ(regular->origin, platform::Point(10, 10));
    EXPECT_EQ(regular->get_width(), 20);
    EXPECT_EQ(regular->get_height(), 20);
    auto turned = Polygon::createPolygon(4, 10, 90);
    expectPoints(turned->get_points(), {{10, 20}, {0, 10}, {10, 0}, {20, 10}});
    EXPECT_EQ(turned->get_angle(), 90);

    // The five-number call still yields the same three corners as the six-number call.
    expectPoints(Polygon::createFromArray({0, 0, 0, 10, 10, 0})->get_points(), {{0, 0}, {10, 0}, {0, 10}});
    expectPoints(Polygon::createFromArray({0, 0, 0, 10, 10})->get_points(), {{0, 0}, {10, 0}, {0, 10}});
}

TEST(Polygon, AngleTurnsAboutTheOrigin) {
    auto p = std::make_shared<Polygon>(square(10), platform::Point(5, 5));
    auto e = entityAt(0, 0, p);
    p->set_angle(90);
    expectPoints(p->get_points(), {{0, 10}, {0, 0}, {10, 0}, {10, 10}});
    EXPECT_EQ(p->get_angle(), 90);
    const Points before = p->get_points();
    // set_angle takes an absolute angle, so repeating 90 leaves the points unchanged.
    p->set_angle(90);
    expectPoints(p->get_points(), before);
    p->setField("angle", 45); // back by 45: a diamond around (5, 5)
    const double r = 5 * std::sqrt(2.0);
    // r is about 7.071. The width is floor(14.142 + 0.5) = 14, and originX is -floor(5 - 7.071 +
    // 0.5) = -floor(-1.571) = 2.
    EXPECT_EQ(e->width, static_cast<int>(std::floor(2 * r + 0.5)));
    EXPECT_EQ(e->originX, -static_cast<int>(std::floor(5 - r + 0.5)));
}

TEST(Polygon, RotationTurnsAxesAndKeepsZeroAxes) {
    // The repeated corner (10, 0) gives an edge of zero length.
    Polygon p(Points{{0, 0}, {10, 0}, {10, 0}, {0, 10}}); // edge 2 has no length
    ASSERT_EQ(p.get_axes().size(), 4u);
    // The zero-length edge's axis is (0, 0), and rotation keeps it at zero instead of giving it a
    // direction.
    EXPECT_EQ(p.get_axes()[2], Vector(0, 0));
    p.rotate(90);
    EXPECT_EQ(p.get_axes()[2], Vector(0, 0));
    EXPECT_NEAR(p.get_axes()[1].x, -1, 1e-9); // (0, -1) turned a quarter counter-clockwise on screen
    EXPECT_NEAR(p.get_axes()[1].y, 0, 1e-9);
}

TEST(Polygon, RotatedSquareAgainstBoxes) {
    // A diamond: the 10 x 10 square turned 45 degrees about its centre (5, 5).
    auto diamond = std::make_shared<Polygon>(square(10), platform::Point(5, 5));
    diamond->set_angle(45);
    // The centre is at (105, 105), and a point hits when |x - 105| + |y - 105| <= 7.07. For the
    // box at (96, 96), its nearest corner (100, 100) scores 10 and misses, while the box at (98,
    // 98) has corner (102, 102), scores 6 and hits. At (112, 103) the nearest point (112, 105)
    // scores 7 and hits, while 113.1 scores 8.1 and misses.
    auto d = entityAt(100, 100, diamond);
    struct Case {
        double x, y;
        bool hit;
    };
    // A 4 x 4 box: beside the diamond's corner regions it misses although the
    // bounding boxes overlap.
    for (const Case& c : {Case{96, 96, false}, Case{98, 98, true}, Case{103, 94, true}, Case{100, 111.1, false},
                          Case{112, 103, true}, Case{113.1, 103, false}}) {
        auto box = entityAt(c.x, c.y, std::make_shared<Hitbox>(4, 4));
        EXPECT_EQ(maskOf(box).collide(*diamond), c.hit) << c.x << ", " << c.y;
        EXPECT_EQ(diamond->collide(maskOf(box)), c.hit) << c.x << ", " << c.y;
    }
}

TEST(Polygon, PolygonsUseBothSetsOfAxes) {
    auto diamond = std::make_shared<Polygon>(square(10), platform::Point(5, 5));
    diamond->set_angle(45);
    auto d = entityAt(0, 0, diamond);
    struct Case {
        double x, y;
        bool hit;
    };
    // The diamond is centred on (5, 5). The square at (-9, -9) overlaps its bounding box, but the
    // square's corner (1, 1) scores 4 + 4 = 8 > 7.07, so only the diamond's own axes separate
    // them. At x 12 the gap to the centre is 7, which hits, while at 12.1 it is 7.1, which misses.
    for (const Case& c : {Case{-9, -9, false}, Case{-6, -6, true}, Case{12, 0, true}, Case{12.1, 0, false}}) {
        auto other = polygonAt(c.x, c.y); // an upright 10 x 10 square
        EXPECT_EQ(maskOf(other).collide(*diamond), c.hit) << c.x << ", " << c.y;
        EXPECT_EQ(diamond->collide(maskOf(other)), c.hit) << c.x << ", " << c.y;
    }
    // The other polygon's own offset counts.
    auto shifted = std::make_shared<Polygon>(square(10));
    shifted->set_x(50);
    auto s = entityAt(-45, 0, shifted); // square at [5, 15)
    EXPECT_TRUE(diamond->collide(*shifted));
    // The square now covers [15, 25), which is 10 from the centre and beyond the corner at about
    // 12.07.
    shifted->set_x(60);
    EXPECT_FALSE(diamond->collide(*shifted));
}

TEST(Polygon, CirclesByContainmentOrEdgeDistance) {
    auto square10 = polygonAt(0, 0);
    struct Case {
        double cx, cy;
        int radius;
        bool hit;
    };
    // For the square [0, 10) on both axes: a centre 3 from the edge x 10 touches and hits, while
    // 3.5 misses. The centre (12, 12) is about 2.83 from the corner (10, 10) and hits, while
    // (12.2, 12.2) is about 3.11 away and misses. A radius-1 circle at the middle has no edge near
    // it and hits by containment.
    for (const Case& c : {Case{5, 5, 3, true}, Case{13, 5, 3, true}, Case{13.5, 5, 3, false}, Case{12, 12, 3, true},
                          Case{12.2, 12.2, 3, false}, Case{5, 5, 1, true}}) {
        auto circle = entityAt(c.cx - c.radius, c.cy - c.radius, std::make_shared<Circle>(c.radius));
        EXPECT_EQ(maskOf(square10).collide(maskOf(circle)), c.hit) << c.cx << ", " << c.cy;
        EXPECT_EQ(maskOf(circle).collide(maskOf(square10)), c.hit) << c.cx << ", " << c.cy;
    }
    // A repeated corner is no edge of its own; its neighbours still count.
    auto repeated = entityAt(0, 0, std::make_shared<Polygon>(Points{{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}}));
    // The circle's centre (11, 3) is exactly 1 from the edge x 10.
    EXPECT_TRUE(maskOf(repeated).collide(maskOf(entityAt(10, 2, std::make_shared<Circle>(1)))));
}

TEST(Polygon, GridsCellByCell) {
    auto grid = std::make_shared<Grid>(100, 100, 10, 10);
    auto g = entityAt(0, 0, grid);
    auto triangle = std::make_shared<Polygon>(Points{{0, 0}, {30, 0}, {0, 30}});
    // In world terms the triangle's hypotenuse is the line x + y = 110.
    auto t = entityAt(40, 40, triangle);
    EXPECT_FALSE(triangle->collide(*grid));
    // The cell's nearest corner (60, 60) sums to 120, which is past 110.
    grid->setTileXY(6, 6); // [60, 70): beyond the hypotenuse
    EXPECT_FALSE(triangle->collide(*grid));
    EXPECT_FALSE(grid->collide(*triangle));
    grid->setTileXY(5, 6); // [50, 60) x [60, 70): its corner (50, 60) is on the hypotenuse
    EXPECT_TRUE(triangle->collide(*grid));
    EXPECT_TRUE(grid->collide(*triangle));
}

// The grid is offset by 30 inside a list whose other member starts at -20. The cell must therefore
// stay at world [30, 40) rather than shift with the list's bounds.
TEST(Polygon, GridInAListKeepsItsCellsInPlace) {
    auto grid = std::make_shared<Grid>(20, 10, 10, 10, 30, 0);
    grid->setTileXY(0, 0); // world [30, 40)
    auto list = std::make_shared<engine::masks::Masklist>(
        std::vector<std::shared_ptr<engine::Mask>>{std::make_shared<Hitbox>(5, 5, -20, 0), grid});
    auto g = entityAt(0, 0, list);
    // The square at [25, 35) reaches the cell. The square at [5, 15) touches neither the cell nor
    // the hitbox at [-20, -15).
    EXPECT_TRUE(maskOf(polygonAt(25, 0)).collide(*list));
    EXPECT_FALSE(maskOf(polygonAt(5, 0)).collide(*list));
}

TEST(Polygon, DebugDrawingFillsTheOutline) {
    ScreenSetup screen(800, 600, 1, 0);
    auto p = std::make_shared<Polygon>(Points{{0, 0}, {10, 0}, {0, 10}}, platform::Point(2, 2));
    platform::Graphics unattached;
    // A polygon that is not attached to an entity draws nothing.
    p->debugDraw(unattached, 1, 1);
    EXPECT_TRUE(unattached.empty());
    auto e = entityAt(1, 0, p);
    platform::Graphics g;
    // The owner's x of 1 minus the camera's x of 1 leaves no horizontal shift. The corner (10, 0)
    // is drawn at (20, 0), so the first number passed to debugDraw multiplies x. The outline
    // starts with a move to the last corner.
    p->debugDraw(g, 2, 1);
    const std::vector<std::string> expected{"fill 0000ff 0.3", "move 0 10", "to 0 0", "to 20 0", "to 0 10",
                                            "end", "ellipse 2 0 4 4"};
    EXPECT_EQ(drawingLog(g), expected);
}
