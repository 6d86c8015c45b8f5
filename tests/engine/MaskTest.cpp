// Mask base: pairwise dispatch by class name, plain box test, projection.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/Entity.hpp"
#include "engine/Mask.hpp"

using engine::Entity;
using engine::Mask;

namespace {

// A kind with a test against plain masks only: it always answers true.
class Sticky : public Mask {
    EF_CLASS(Sticky, "tests.Sticky")
public:
    Sticky() {
        // The table is static, so it is built on the first construction and shared by every
        // Sticky. Its one entry is keyed by the plain Mask class name and returns true for any
        // pair, so a Sticky meets every plain mask wherever they stand.
        static const CheckTable table = extendChecks({
            {std::string(Mask::staticClassName()), [](Mask&, Mask&) { return true; }},
        });
        setChecks(table);
    }
    int updates = 0;
    void update() override { ++updates; }
};

TEST(MaskTest, PlainBoxesOverlapStrictly) {
    Entity a(0, 0), b(10, 0);
    a.setHitbox(10, 10);
    b.setHitbox(10, 10);
    // Both boxes are 10 wide, at x 0 and x 10, so they only touch at an edge, and that is expected
    // to count as no collision. Moving b to 9 gives a one-unit overlap.
    EXPECT_FALSE(a.HITBOX->collide(*b.HITBOX));
    b.set_x(9);
    EXPECT_TRUE(a.HITBOX->collide(*b.HITBOX));
    Mask loose;
    EXPECT_FALSE(a.HITBOX->collideMask(loose)) << "no owner on the other side";
}

TEST(MaskTest, DispatchFallsBackToTheOtherKindsTable) {
    Entity a(0, 0), far(500, 500);
    auto sticky = std::make_shared<Sticky>();
    far.set_mask(sticky);
    // The expectation shows that set_mask runs the mask's update once.
    EXPECT_EQ(sticky->updates, 1);
    // The entities are 500 apart, yet Sticky's always-true entry decides the result.
    EXPECT_TRUE(a.HITBOX->collide(*sticky)) << "the plain mask has no entry for Sticky";
    sticky->assignTo(nullptr);
    // Detaching with nullptr is expected not to run update again.
    EXPECT_EQ(sticky->updates, 1);
    try {
        sticky->collide(*a.HITBOX);
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Mask must be attached to a parent Entity");
    }
}

TEST(MaskTest, ProjectsTheOwnersBox) {
    Entity e(100, 100);
    e.setHitbox(10, 20, 5, 0);
    engine::math::Projection p;
    e.HITBOX->project({1, 0}, p);
    // The owner sits at (100, 100), but the expected ranges leave that position out. The x range
    // is -origin to width-origin, giving -5 to 5, and y gives 0 to 20.
    EXPECT_EQ(p.min, -5);
    EXPECT_EQ(p.max, 5);
    e.HITBOX->project({0, 1}, p);
    EXPECT_EQ(p.min, 0);
    EXPECT_EQ(p.max, 20);
}

} // namespace
