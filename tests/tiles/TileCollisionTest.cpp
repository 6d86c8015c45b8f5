// Geometry of tile collision: box sides, circles against boxes, map limits.

#include <memory>

#include <gtest/gtest.h>

#include "game/tiles/TileCollisionController.hpp"
#include "game/tiles/TileModel.hpp"

using game::CircleModel;
using game::CustomLimits;
using game::SquareModel;
using game::TileCollisionController;

namespace {

SquareModel box(double x, double y, double w, double h) { return SquareModel{w, h, x, y}; }
CircleModel circle(double x, double y, double r) { return CircleModel{r, x, y}; }

} // namespace

// The first box spans 0 to 25 on both axes, so each second box overlaps it by 5 pixels on one
// side: at x 20 the first box runs into its left side, and at y 20 into its top. At 25 the edges
// only touch and give the empty string. Only the side name is compared.
TEST(TileCollision, SideOfTheSecondBoxThatTheFirstMeets) {
    TileCollisionController c;
    const SquareModel a = box(0, 0, 25, 25);
    // Each case pairs the second box with the side name expected for it.
    struct Case { SquareModel b; const char* side; };
    const Case cases[] = {
        {box(20, 0, 25, 25), "left"},
        {box(0, 20, 25, 25), "top"},
        {box(-20, 0, 25, 25), "right"},
        {box(0, -20, 25, 25), "bottom"},
        {box(25, 0, 25, 25), ""},          // edges only touch
        {box(0, 25, 25, 25), ""},
        {box(0, 0, 25, 25), "right"},      // tie goes to the horizontal answer
        {box(10, 22, 25, 5), "left"},      // one-way strip below-right: b's half size is added
        {box(3, 20, 25, 25), "top"},
        {box(24.9, -24.9, 25, 25), "left"},
    };
    // The failure message prints the second box's position and size, so the failing case can be
    // found in the table.
    for (const Case& k : cases)
        EXPECT_EQ(c.squareModelCollision(a, k.b), k.side) << k.b.xPos << "," << k.b.yPos << " " << k.b.width << "x" << k.b.height;
}

// DetermineSpot names the region around the box that the circle's centre falls in, and a centre
// inside the box reports rightMiddle. Contact is strict. The centre (30, -5) lies 5 past the right
// edge and 5 above the top, about 7.07 from the corner, so radius 8 touches and 7 does not. At x
// 37.4 the gap to the right edge is 12.4, under the radius 12.5. At x 37.5 the gap equals the
// radius and does not count.
TEST(TileCollision, CircleSpotsAndContacts) {
    TileCollisionController c;
    const SquareModel b = box(0, 0, 25, 25);
    struct Case { CircleModel circle; const char* spot; bool touches; };
    const Case cases[] = {
        {circle(10, 10, 1), "rightMiddle", true},       // inside the box
        {circle(-1, 10, 1.5), "leftMiddle", true},
        {circle(-1, 10, 1), "leftMiddle", false},       // strict side test
        {circle(30, -5, 8), "topRight", true},          // corner distance about 7.07
        {circle(30, -5, 7), "topRight", false},
        {circle(37.4, 12.5, 12.5), "rightMiddle", true},
        {circle(37.5, 12.5, 12.5), "rightMiddle", false},
        {circle(12, -3, 4), "topMiddle", true},
        {circle(12, 30, 4), "bottomMiddle", false},
        {circle(-3, 28, 5), "bottomLeft", true},
        {circle(-3, -3, 4), "topLeft", false},
        {circle(25, 25, 0.01), "rightMiddle", true},    // on the corner itself
        {circle(26, 26, 0.001), "bottomRight", false},
    };
    // Both calls run on every case, so one table fixes the spot name and the contact answer
    // together.
    for (const Case& k : cases) {
        EXPECT_EQ(c.DetermineSpot(k.circle, b), k.spot) << k.circle.xPos << "," << k.circle.yPos;
        EXPECT_EQ(c.checkCollisionCircleSquare(k.circle, b), k.touches) << k.circle.xPos << "," << k.circle.yPos << " r " << k.circle.radius;
    }
}

// The box spans x 10 to 40 and y 20 to 60. The bottomRight segment ends at the box's bottom-right
// corner (40, 60), and the topMiddle segment has slope 0.001. Circle contact is strict here too.
// Centres 5 apart touch when the radii sum to 5.5, but not when they sum to exactly 5.
TEST(TileCollision, CornerSegmentsAndCircles) {
    TileCollisionController c;
    const SquareModel b = box(10, 20, 30, 40);
    auto v = c.GetCornerCollisionPart(circle(0, 0, 1), b, "bottomRight");
    EXPECT_DOUBLE_EQ(v->get_b().x, 40);
    EXPECT_DOUBLE_EQ(v->get_b().y, 60);
    EXPECT_DOUBLE_EQ(c.GetCornerCollisionPart(circle(0, 0, 1), b, "topMiddle")->get_m(), 0.001);
    EXPECT_TRUE(c.checkCollisionCircle(circle(0, 0, 3), circle(5, 0, 2.5)));
    EXPECT_FALSE(c.checkCollisionCircle(circle(0, 0, 3), circle(5, 0, 2)));
}

// setLimits changes the limits in place. The map has 24 rows of 32 cells, so right is capped at
// column 31 and bottom at row 23, and negative values become 0.
TEST(TileCollision, LimitsAreClampedToTheMap) {
    TileCollisionController c;
    TileCollisionController::PlatformMap map(24, std::vector<std::int32_t>(32, -1));
    CustomLimits limits(-3, 40, 30, -1);
    c.setLimits(limits, map);
    EXPECT_EQ(limits.Left, 0);
    EXPECT_EQ(limits.Right, 31);
    EXPECT_EQ(limits.Bottom, 23);
    EXPECT_EQ(limits.Top, 0);
}

// The speed segment starts at the object's position, where x is 25, and moves by the velocity (3,
// -1), so it ends at x 28 and y 49. The centre segment runs from the object's centre, 25 + 12.5 =
// 37.5, to the box centre, (100 + 25, 50 + 25) = (125, 75).
TEST(TileCollision, MotionAndCentreSegmentsOfAGridObject) {
    TileCollisionController c;
    auto t = std::make_shared<game::TileModel>(25, 0, 0, 2, 1, 25, 25);
    t->set_vx(3);
    t->set_vy(-1);
    auto speed = c.getSpeedVector(*t);
    EXPECT_DOUBLE_EQ(speed->get_a().x, 25);
    EXPECT_DOUBLE_EQ(speed->get_b().x, 28);
    EXPECT_DOUBLE_EQ(speed->get_b().y, 49);
    auto centre = c.getCenterVector(*t, box(100, 50, 50, 50));
    EXPECT_DOUBLE_EQ(centre->get_a().x, 37.5);
    EXPECT_DOUBLE_EQ(centre->get_b().x, 125);
    EXPECT_DOUBLE_EQ(centre->get_b().y, 75);
}
