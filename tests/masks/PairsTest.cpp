// Every pair of mask kinds through Mask::collide, in both directions: the
// second shape overlapping the first, touching its right edge, and far away.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/masks/MaskFixture.hpp"

using namespace masks_test;

namespace {

using Make = std::function<EntityPtr(double, double)>;

struct Kind {
    const char* name;
    Make make;
};

const Kind PLAIN{"plain", plainAt}, HITBOX{"hitbox", hitboxAt}, GRID{"grid", gridAt}, SLOPED{"sloped", slopedAt},
    CIRCLE{"circle", circleAt}, POLYGON{"polygon", polygonAt}, PIXEL{"pixel", pixelAt}, LIST{"list", listAt};

struct PairCase {
    Kind a;
    Kind b;
    bool overlapping; // b at (5, 0)
    bool touching;    // b at (10, 0): b's left edge on a's right edge
};

std::string label(const PairCase& c) { return std::string(c.a.name) + "+" + c.b.name; }
void PrintTo(const PairCase& c, std::ostream* os) { *os << label(c); }

class MaskPairs : public ::testing::TestWithParam<PairCase> {};

TEST_P(MaskPairs, CollideAnswersTheSameBothWays) {
    const PairCase& c = GetParam();
    TraceCapture quiet; // a grid meeting a pixel mask traces a warning
    struct Placement {
        double x;
        bool expected;
    };
    for (const Placement& p : {Placement{5, c.overlapping}, Placement{10, c.touching}, Placement{30, false}}) {
        auto a = c.a.make(0, 0);
        auto b = c.b.make(p.x, 0);
        EXPECT_EQ(maskOf(a).collide(maskOf(b)), p.expected) << label(c) << " at x " << p.x;
        EXPECT_EQ(maskOf(b).collide(maskOf(a)), p.expected) << label(c) << " reversed, at x " << p.x;
    }
}

INSTANTIATE_TEST_SUITE_P(
    AllKinds, MaskPairs,
    ::testing::Values(
        // Boxes are strict: an edge in common is no collision.
        PairCase{PLAIN, PLAIN, true, false}, PairCase{HITBOX, PLAIN, true, false},
        PairCase{HITBOX, HITBOX, true, false},
        // Grids test the cells under the other box; the neighbour cell is clear.
        PairCase{GRID, PLAIN, true, false}, PairCase{GRID, HITBOX, true, false}, PairCase{GRID, GRID, true, false},
        PairCase{SLOPED, PLAIN, true, false}, PairCase{SLOPED, HITBOX, true, false},
        // A circle touching a box collides; two touching circles do not; a
        // circle ending on a cell's edge does not reach the cell.
        PairCase{CIRCLE, PLAIN, true, true}, PairCase{CIRCLE, HITBOX, true, true},
        PairCase{CIRCLE, CIRCLE, true, false}, PairCase{CIRCLE, GRID, true, false},
        PairCase{CIRCLE, SLOPED, true, false},
        // Separating axes: touching intervals overlap.
        PairCase{POLYGON, PLAIN, true, true}, PairCase{POLYGON, HITBOX, true, true},
        PairCase{POLYGON, GRID, true, true}, PairCase{POLYGON, CIRCLE, true, true},
        PairCase{POLYGON, POLYGON, true, true},
        // Pixel masks: only against each other.
        PairCase{PIXEL, PIXEL, true, false}, PairCase{PIXEL, PLAIN, false, false},
        PairCase{PIXEL, HITBOX, false, false}, PairCase{PIXEL, GRID, false, false},
        PairCase{PIXEL, CIRCLE, false, false}, PairCase{PIXEL, POLYGON, false, false},
        PairCase{PIXEL, SLOPED, false, false},
        // A list answers as its members.
        PairCase{LIST, PLAIN, true, false}, PairCase{LIST, HITBOX, true, false}, PairCase{LIST, GRID, true, false},
        PairCase{LIST, CIRCLE, true, true}, PairCase{LIST, POLYGON, true, true}, PairCase{LIST, LIST, true, false},
        PairCase{LIST, SLOPED, true, false},
        // No test in either table: never a collision.
        PairCase{SLOPED, GRID, false, false}, PairCase{SLOPED, SLOPED, false, false},
        PairCase{SLOPED, POLYGON, false, false}),
    [](const ::testing::TestParamInfo<PairCase>& param) {
        std::string name = label(param.param);
        name[name.find('+')] = '_';
        return name;
    });

TEST(MaskPairs, UnattachedMaskRefusesToCollide) {
    engine::masks::Hitbox loose;
    auto other = hitboxAt(0, 0);
    try {
        loose.collide(maskOf(other));
        FAIL() << "expected an error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Mask must be attached to a parent Entity");
    }
}

} // namespace
