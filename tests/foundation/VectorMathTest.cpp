// Segment maths and the angle and number helpers.

#include "game/foundation/HelperMethods.hpp"
#include "game/foundation/VectorMath.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace game;

namespace {

// A default vector has no length, yet get_m reports 0.001 instead of 0, while its unit x component
// and angle stay 0. For the 3-4-5 segment the unit components are 3/5 = 0.6 and 4/5 = 0.8.
TEST(VectorModelTest, DerivedValues) {
    VectorModel zero;
    EXPECT_EQ(zero.get_vx(), 0);
    EXPECT_DOUBLE_EQ(zero.get_m(), 0.001);
    EXPECT_EQ(zero.get_dx(), 0);
    EXPECT_EQ(zero.get_angle(), 0);

    VectorModel v(0, 0, 3, 4);
    EXPECT_DOUBLE_EQ(v.get_m(), 5);
    EXPECT_DOUBLE_EQ(v.get_dx(), 0.6);
    EXPECT_DOUBLE_EQ(v.get_dy(), 0.8);
    auto ln = v.get_ln();
    // The left normal ends at (dy, -dx) = (4, -3) and the right at (-dy, dx) = (-4, 3), both drawn
    // from the origin.
    EXPECT_EQ(ln->get_b(), platform::Point(4, -3));
    auto rn = v.get_rn();
    EXPECT_EQ(rn->get_b(), platform::Point(-4, 3));
    // Angles are in degrees: a segment pointing along negative x reads 180.
    EXPECT_DOUBLE_EQ(VectorModel(0, 0, -1, 0).get_angle(), 180);
}

// The six-argument constructor gives the vector an explicit velocity of (5, 0) apart from its
// points.
TEST(VectorModelTest, ExplicitVelocitySurvivesPointUpdatesPerComponent) {
    VectorModel v(0, 0, 0, 0, 5, 0);
    EXPECT_EQ(v.get_vx(), 5);
    EXPECT_EQ(v.get_vy(), 0);
    int changes = 0;
    v.addEventListener("change", [&](platform::Event&) { ++changes; });
    // After the points move to (10, 10), vx keeps the explicit 5 while vy takes the segment's 10,
    // and the move fires exactly one change event.
    v.update(0, 0, 10, 10);
    EXPECT_EQ(v.get_vx(), 5);
    EXPECT_EQ(v.get_vy(), 10);
    EXPECT_EQ(changes, 1);
    // A velocity vector's normals keep its velocity, unturned.
    auto ln = v.get_ln();
    EXPECT_EQ(ln->get_vx(), 5);
}

// u and w are x1, y1, x2, y2. intersection is the expected fraction along u where w crosses it. 1
// is expected both when nothing crosses and when the crossing lies at u's far end, so that value
// does not tell the two apart.
struct SegmentCase {
    const char* what;
    double u[4];
    double w[4];
    double intersection;
};

TEST(VectorMathTest, Intersections) {
    // Quarter case: u runs (0,0) to (8,8) and w runs (0,4) to (4,0). They meet at (2,2), which is
    // 2/8 = 0.25 along u.
    const SegmentCase cases[] = {
        {"crossing at the middle", {0, 0, 10, 0}, {5, -5, 5, 5}, 0.5},
        {"parallel", {0, 0, 10, 0}, {0, 5, 10, 5}, 1},
        {"opposite directions", {0, 0, 10, 0}, {10, 5, 0, 5}, 1},
        {"lines cross outside the segments", {0, 0, 10, 0}, {20, -5, 20, 5}, 1},
        {"crossing at u's end counts", {0, 0, 10, 0}, {10, -5, 10, 5}, 1},
        {"crossing a quarter along", {0, 0, 8, 8}, {0, 4, 4, 0}, 0.25},
        {"zero-length w", {0, 0, 10, 0}, {5, 0, 5, 0}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VectorModel u(c.u[0], c.u[1], c.u[2], c.u[3]);
        VectorModel w(c.w[0], c.w[1], c.w[2], c.w[3]);
        EXPECT_DOUBLE_EQ(VectorMath::findIntersection(u, w), c.intersection);
    }
}

// The perpendicular product of two parallel vectors would be 0 but comes back as 1. dotProduct
// gives 3, which is (3,4) against w's unit direction (1,0). dotProduct2 gives 3·20 = 60 from the
// raw components. Distance between coincident points reads 0.001, not 0.
TEST(VectorMathTest, ProductsNeverZeroAndDistance) {
    VectorModel u(0, 0, 10, 0);
    VectorModel w(0, 0, 20, 0);
    EXPECT_EQ(VectorMath::perpProduct(u, w), 1);
    EXPECT_DOUBLE_EQ(VectorMath::dotProduct(VectorModel(0, 0, 3, 4), w), 3);
    EXPECT_DOUBLE_EQ(VectorMath::dotProduct2(VectorModel(0, 0, 3, 4), w), 60);
    EXPECT_DOUBLE_EQ(VectorMath::distance(1, 1, 4, 5), 5);
    EXPECT_DOUBLE_EQ(VectorMath::distance(2, 2, 2, 2), 0.001);
}

TEST(VectorMathTest, ProjectionAndBounce) {
    VectorModel u(0, 0, 3, 4);
    // Projecting (3,4) onto a horizontal segment keeps only its 3 along x, laid from the segment's
    // start: (1,1) to (4,1).
    auto onSegment = VectorMath::project(u, VectorModel(1, 1, 11, 1));
    EXPECT_EQ(onSegment->get_a(), platform::Point(1, 1));
    EXPECT_EQ(onSegment->get_b(), platform::Point(4, 1));
    auto asVelocity = VectorMath::project(u, VectorModel(0, 1, 10, 1));
    EXPECT_TRUE(asVelocity->isVelocity());
    EXPECT_DOUBLE_EQ(asVelocity->get_vx(), 3);
    EXPECT_DOUBLE_EQ(asVelocity->get_vy(), 0);

    // Falling onto a floor comes back up with the same horizontal speed.
    VectorModel fall(5, 5, 8, 9);
    VectorModel floor(1, 10, 11, 10);
    // bounce flips the component across the floor, (3,4) to (3,-4). bounce2 returns (3,4)
    // unchanged for this pair.
    auto b = VectorMath::bounce(fall, floor);
    EXPECT_DOUBLE_EQ(b->get_vx(), 3);
    EXPECT_DOUBLE_EQ(b->get_vy(), -4);
    auto b2 = VectorMath::bounce2(fall, floor);
    EXPECT_DOUBLE_EQ(b2->get_vx(), 3);
    EXPECT_DOUBLE_EQ(b2->get_vy(), 4);

    // w crosses u at its middle, and the result's vx is 5, half of u's 10.
    auto rest = VectorMath::collisionForce(VectorModel(0, 0, 10, 0), VectorModel(5, -5, 5, 5));
    EXPECT_DOUBLE_EQ(rest->get_vx(), 5);
}

TEST(VectorMathTest, BounceOnPlaneSetsVelocity) {
    // Body supplies only the position and velocity accessors that bounceOnPlane reads and writes
    // here.
    struct Body {
        double x = 5, y = 5, vx = 3, vy = 4;
        double get_xPos() const { return x; }
        double get_yPos() const { return y; }
        double get_vx() const { return vx; }
        double get_vy() const { return vy; }
        void set_vx(double v) { vx = v; }
        void set_vy(double v) { vy = v; }
    } body;
    VectorMath::bounceOnPlane(body, VectorModel(1, 10, 11, 10), 0.5, 0.9);
    // The along-plane speed 3 is scaled by 0.9 to 2.7. The reflected vertical 4 becomes -4 and is
    // scaled by 0.5 to -2.
    EXPECT_NEAR(body.vx, 2.7, 1e-12);
    EXPECT_NEAR(body.vy, -2, 1e-12);
}

TEST(HelperNumbers, NormalizeAcrossTheSeam) {
    // Normalize maps any angle into (-180, 180]. For example 540 → 180, -180 → 180, 190 → -170 and
    // 725 → 5.
    const std::pair<double, double> cases[] = {{540, 180}, {-180, 180}, {-540, 180}, {190, -170},
                                               {180, 180}, {-190, 170}, {0, 0},      {725, 5}};
    for (auto [in, out] : cases) EXPECT_DOUBLE_EQ(HelperMethods::Normalize(in), out) << in;
    // Sign treats zero as positive.
    EXPECT_EQ(HelperMethods::Sign(0), 1);
    EXPECT_EQ(HelperMethods::Sign(-0.5), -1);
}

TEST(HelperNumbers, BetweenAngle) {
    struct Case {
        double a, b, c;
        bool between;
    };
    // BetweenAngle tests whether a lies on the shorter arc between b and c, in either order, with
    // both ends included. The arc can cross the ±180 seam: 180 lies between 170 and -170 but 0
    // does not. 100 lies outside -170..170 because the short arc there passes through 180.
    const Case cases[] = {
        {90, 45, 135, true},    {90, 135, 45, true},   {180, 170, -170, true}, {-175, 170, -170, true},
        {0, 45, 135, false},    {45, 45, 135, true},   {0, 170, -170, false},  {135, 45, 135, true},
        {-90, -135, -45, true}, {100, -170, 170, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HelperMethods::BetweenAngle(c.a, c.b, c.c), c.between) << c.a << " " << c.b << " " << c.c;
}

TEST(HelperNumbers, Formatting) {
    // formatInt pads with leading zeros to the given width, counting any sign and decimal part.
    // The zeros go before a minus sign, so -5 at width 3 gives "0-5". A longer number is never
    // cut, and formatScore pads to ten digits.
    EXPECT_EQ(HelperMethods::formatInt(7, 2), "07");
    EXPECT_EQ(HelperMethods::formatInt(123, 2), "123");
    EXPECT_EQ(HelperMethods::formatInt(-5, 3), "0-5");
    EXPECT_EQ(HelperMethods::formatInt(2.5, 5), "002.5");
    EXPECT_EQ(HelperMethods::formatScore(42), "0000000042");
    EXPECT_EQ(HelperMethods::formatInt(-180, 0), "-180");
}

} // namespace
