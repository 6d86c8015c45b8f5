#include <gtest/gtest.h>

#include "tests/masks/MaskFixture.hpp"

using engine::masks::Hitbox;
using engine::masks::Masklist;
using namespace masks_test;

TEST(Hitbox, NewBoxIsOnePixelAtTheOwnersPosition) {
    Hitbox box;
    EXPECT_EQ(box.get_width(), 1);
    EXPECT_EQ(box.get_height(), 1);
    EXPECT_EQ(box.get_x(), 0);
    EXPECT_EQ(box.get_y(), 0);
    EXPECT_EQ(box.getField("width"), 1);
}

TEST(Hitbox, AttachingCopiesTheBoxIntoTheOwner) {
    auto e = entityAt(100, 100, std::make_shared<Hitbox>(10, 10, -5, -5));
    EXPECT_EQ(e->originX, 5);
    EXPECT_EQ(e->originY, 5);
    EXPECT_EQ(e->width, 10);
    EXPECT_EQ(e->height, 10);
    EXPECT_EQ(e->get_left(), 95);
    EXPECT_EQ(e->get_right(), 105);
}

TEST(Hitbox, SettersUpdateOnlyOnChange) {
    auto box = std::make_shared<Hitbox>(10, 10);
    auto e = entityAt(0, 0, box);
    e->originX = 7; // set by other code
    box->set_x(0);  // unchanged: no update
    EXPECT_EQ(e->originX, 7);
    box->set_x(3);
    EXPECT_EQ(e->originX, -3);
    box->setField("height", 4);
    EXPECT_EQ(e->height, 4);
}

TEST(Hitbox, DetachingLeavesTheOwnersBox) {
    auto box = std::make_shared<Hitbox>(10, 20, 1, 2);
    auto e = entityAt(0, 0, box);
    e->set_mask(nullptr);
    EXPECT_EQ(box->parent, nullptr);
    EXPECT_EQ(e->width, 10);
    box->set_width(30); // detached: the entity no longer follows
    EXPECT_EQ(e->width, 10);
}

TEST(Hitbox, BoxesPlacedAtFractionalPositions) {
    auto a = hitboxAt(0, 0);
    EXPECT_FALSE(maskOf(a).collide(maskOf(hitboxAt(10, 0))));
    EXPECT_TRUE(maskOf(a).collide(maskOf(hitboxAt(9.5, 0))));
}

TEST(Hitbox, FollowCameraMovesTheBox) {
    auto a = hitboxAt(0, 0);
    auto b = hitboxAt(-45, 0);
    ScreenSetup camera(800, 600, 50, 0);
    EXPECT_FALSE(maskOf(a).collide(maskOf(b)));
    b->followCamera = true; // now at x 5
    EXPECT_TRUE(maskOf(a).collide(maskOf(b)));
    EXPECT_TRUE(maskOf(b).collide(maskOf(a)));
}

TEST(Hitbox, PlainMaskBoxStartsAtPositionMinusOrigin) {
    auto plain = entityAt(20, 0);
    plain->setHitbox(10, 10, 4, 0); // left edge 16
    auto box = entityAt(0, 0, std::make_shared<Hitbox>(16, 10));
    EXPECT_FALSE(maskOf(box).collide(maskOf(plain)));
    auto wider = entityAt(0, 0, std::make_shared<Hitbox>(17, 10));
    EXPECT_TRUE(maskOf(wider).collide(maskOf(plain)));
    EXPECT_TRUE(maskOf(plain).collide(maskOf(wider)));
}

TEST(Hitbox, PlainMaskWithoutOwnerNeverCollides) {
    auto box = hitboxAt(0, 0);
    engine::Mask loose;
    EXPECT_FALSE(maskOf(box).collide(loose));
}

TEST(Hitbox, SetterOfAListMemberUpdatesTheList) {
    auto member = std::make_shared<Hitbox>(10, 10);
    auto list = std::make_shared<Masklist>(std::vector<std::shared_ptr<engine::Mask>>{member});
    auto e = entityAt(0, 0, list);
    member->set_width(25);
    EXPECT_EQ(list->get_width(), 25);
    EXPECT_EQ(e->width, 25);
}

namespace {
// A box member written by name on a 10 x 10 shape at its owner's position.
struct DerivedBoxWrite {
    std::shared_ptr<engine::Mask> (*make)();
    const char* member;
    double value;
    bool pixels; // probed with a pixel mask, the only kind a pixel mask collides with
};

std::shared_ptr<engine::Mask> circle() { return std::make_shared<engine::masks::Circle>(5); }
std::shared_ptr<engine::Mask> polygon() { return std::make_shared<engine::masks::Polygon>(square(10)); }
std::shared_ptr<engine::Mask> bitmap() { return std::make_shared<engine::masks::Pixelmask>(opaqueBitmap(10, 10)); }
std::shared_ptr<engine::Mask> list() {
    return std::make_shared<Masklist>(std::vector<std::shared_ptr<engine::Mask>>{std::make_shared<Hitbox>(10, 10)});
}
} // namespace

// The box of a mask that derives it from its shape (a circle's radius, a polygon's
// corners, a bitmap, a list's members) refuses a write by name: the mask collides
// where it did, whether it is its owner's mask or a member of the owner's list (whose
// bounds read the member's box).
TEST(DerivedBoxByName, RefusedWriteLeavesTheMaskCollidingAsBefore) {
    const DerivedBoxWrite cases[] = {
        {circle, "width", 2, false},  {circle, "_height", 2, false}, {polygon, "_width", 2, false},
        {polygon, "height", 2, false}, {bitmap, "width", 2, true},    {bitmap, "_height", 2, true},
        {list, "_x", -20, false},      {list, "width", 2, false},
    };
    for (const DerivedBoxWrite& c : cases) {
        for (const bool inList : {false, true}) {
            auto mask = c.make();
            SCOPED_TRACE(::testing::Message() << mask->className() << " " << c.member << (inList ? " in a list" : ""));
            auto owner = entityAt(0, 0, inList ? std::make_shared<Masklist>(std::vector{mask}) : mask);
            auto probe = c.pixels ? pixelAt(0, 0) : hitboxAt(0, 0);
            auto hits = [&] {
                std::string where;
                for (int y = -12; y <= 12; y += 4)
                    for (int x = -12; x <= 12; x += 2) where += owner->collideWith(probe.get(), x, y) ? '1' : '0';
                return where;
            };
            const std::string before = hits();
            const engine::FieldValue value = mask->getValue(c.member);
            try {
                mask->setValue(c.member, c.value);
                ADD_FAILURE() << "wrote a derived box";
            } catch (const std::invalid_argument& err) {
                EXPECT_EQ(err.what(), "Invalid field:" + std::string(c.member));
            }
            EXPECT_EQ(mask->getValue(c.member), value);
            EXPECT_EQ(hits(), before);
        }
    }
}
