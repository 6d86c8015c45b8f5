/*
 * Tests the vector math used by the polygon mask: the quarter turn, the dot product, scaling to a
 * length, and the overlap of two projected intervals and their text form.
 */
#include <gtest/gtest.h>

#include "engine/math/Projection.hpp"
#include "engine/math/Vector.hpp"

using engine::math::Projection;
using engine::math::Vector;

TEST(Vector, CrossTurnsAQuarterAndDotMultiplies) {
    // The quarter turn maps (x, y) to (y, -x), so (3, 4) becomes (4, -3). The dot product is 1 * 3
    // + 2 * 4 = 11.
    EXPECT_EQ(Vector(3, 4).cross(), Vector(4, -3));
    EXPECT_EQ(Vector(1, 0).cross(), Vector(0, -1));
    EXPECT_DOUBLE_EQ(Vector(1, 2).dot(Vector(3, 4)), 11);
}

TEST(Vector, NormalizeScalesAndLeavesZeroAlone) {
    Vector v(3, 4);
    // (3, 4) has length 5, so normalizing to length 10 scales both parts by 2. A zero vector has
    // no direction and is left as it is.
    v.normalize(10);
    EXPECT_DOUBLE_EQ(v.x, 6);
    EXPECT_DOUBLE_EQ(v.y, 8);
    Vector zero;
    zero.normalize(1);
    EXPECT_EQ(zero, Vector(0, 0));
}

TEST(Projection, OverlapAndOverlapLength) {
    struct Case {
        Projection self, other;
        bool overlaps;
        double overlap;
    };
    // Each case is checked for both overlaps and getOverlap. For {0, 5} against {3, 8} the
    // expected length is 8 - 0 = 8.
    const Case cases[] = {
        {{0, 5}, {5, 10}, true, 10},   // touching ends overlap
        {{0, 5}, {5.5, 10}, false, 10}, // apart
        {{0, 10}, {4, 6}, true, 6},    // other inside: max - other.min
        {{4, 6}, {0, 10}, true, 6},    // self inside: other.max - min
        {{0, 5}, {3, 8}, true, 8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.self.overlaps(c.other), c.overlaps) << c.self.toString() << " " << c.other.toString();
        EXPECT_DOUBLE_EQ(c.self.getOverlap(c.other), c.overlap) << c.self.toString() << " " << c.other.toString();
    }
}

TEST(Projection, TextShowsBothEnds) {
    EXPECT_EQ(Projection().toString(), "[ 0, 0 ]");
    EXPECT_EQ((Projection{-1.5, 20}).toString(), "[ -1.5, 20 ]");
}
