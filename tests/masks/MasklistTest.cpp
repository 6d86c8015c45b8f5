/*
 * Tests for the mask list, a mask that holds other masks. Each member is given the list and the
 * list's owning entity, the members' combined bounds are written to that entity, and a collision
 * is answered as soon as one member hits. The helpers build offset hitboxes, spell out a list's
 * order as letters, and count the collide calls a member receives. Between them the tests cover
 * bounds, adding and removing members, refused members, wrapping indices, members written by name
 * through setValue, nested lists, list-against-list tests and the function value fetched by name.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "tests/masks/MaskFixture.hpp"

using engine::Mask;
using engine::masks::Hitbox;
using engine::masks::Masklist;
using namespace masks_test;

namespace {

using Masks = std::vector<std::shared_ptr<Mask>>;

// Builds a w x h Hitbox placed at (x, y) relative to its owner. It returns a shared pointer, so
// the same member can be checked through several lists and through the letter map.
std::shared_ptr<Hitbox> box(int w, int h, int x = 0, int y = 0) { return std::make_shared<Hitbox>(w, h, x, y); }

// The members in order, as the letters given to them.
std::string order(const Masklist& list, const std::map<const Mask*, char>& names) {
    std::string s;
    // names.at throws for a member that is not in the map, so an unexpected member fails the test
    // loudly instead of being skipped.
    for (int i = 0; i < list.get_count(); ++i) s += names.at(list.getMask(i).get());
    return s;
}

// A mask that counts the tests run on it.
struct CountingBox : Hitbox {
    // The counter belongs to the test, which lets several boxes add to one total.
    explicit CountingBox(int* counter) : Hitbox(10, 10), calls(counter) {}
    // Each call adds one, then answers exactly as a plain 10 x 10 Hitbox would.
    bool collide(Mask& other) override {
        ++*calls;
        return Hitbox::collide(other);
    }
    int* calls;
};

} // namespace

TEST(Masklist, EmptyListHasNoBoundsOnceAttached) {
    auto list = std::make_shared<Masklist>();
    EXPECT_EQ(list->get_width(), 1); // the rectangle's defaults until the first update
    auto e = entityAt(0, 0, list);
    // Attaching runs the first update. With no members the owner gets a 0 x 0 box, collides with
    // nothing, and getMask(0) returns null because there is nothing to wrap over.
    EXPECT_EQ(list->get_count(), 0);
    EXPECT_EQ(e->width, 0);
    EXPECT_EQ(e->height, 0);
    EXPECT_FALSE(list->collide(maskOf(hitboxAt(0, 0))));
    EXPECT_EQ(list->getMask(0), nullptr);
}

TEST(Masklist, BoundsCoverMembersAndTheOwnersOrigin) {
    // The members span x from -10 to 20 + 10 = 30, giving width 40, and y from 0 to 30 + 10 = 40,
    // giving height 40. The list's x of -10 becomes the owner's originX of 10.
    auto list = std::make_shared<Masklist>(Masks{box(5, 5, -10, 0), box(10, 10, 20, 30)});
    auto e = entityAt(0, 0, list);
    EXPECT_EQ(list->get_x(), -10);
    EXPECT_EQ(list->get_y(), 0);
    EXPECT_EQ(list->get_width(), 40);
    EXPECT_EQ(list->get_height(), 40);
    EXPECT_EQ(e->originX, 10);
    EXPECT_EQ(e->width, 40);

    // A lone member at (20, 20) still leaves x at 0, so the point (0, 0) counts toward the bounds
    // and the width is 20 + 10 = 30.
    auto lone = std::make_shared<Masklist>(Masks{box(10, 10, 20, 20)});
    lone->update();
    EXPECT_EQ(lone->get_x(), 0);
    EXPECT_EQ(lone->get_width(), 30);
}

TEST(Masklist, AddGivesMembersTheListAndItsOwner) {
    auto list = std::make_shared<Masklist>();
    auto e = entityAt(0, 0, list);
    auto member = box(10, 10);
    // add returns the member it was given.
    EXPECT_EQ(list->add(member), member);
    EXPECT_EQ(member->list, list.get());
    EXPECT_EQ(member->parent, e.get());
    // Detaching the list from the entity also clears each member's parent.
    e->set_mask(nullptr);
    EXPECT_EQ(member->parent, nullptr);
}

TEST(Masklist, RemovalsKeepTheOrderAndBounds) {
    auto a = box(10, 10), b = box(10, 10, 50, 0), c = box(10, 10);
    const std::map<const Mask*, char> names{{a.get(), 'A'}, {b.get(), 'B'}, {c.get(), 'C'}};
    struct Case {
        int index;
        const char* left;
    };
    // A fresh list is built for each case because removeAt changes it. Index 4 wraps to 4 % 3 = 1
    // and removes B, while -1 removes nothing.
    for (const Case& k : {Case{1, "AC"}, Case{4, "AC"}, Case{-1, "ABC"}, Case{0, "BC"}}) {
        Masklist list(Masks{a, b, c});
        list.removeAt(k.index);
        EXPECT_EQ(order(list, names), k.left) << "removeAt(" << k.index << ")";
    }
    Masklist list(Masks{a, b, c});
    auto e = entityAt(0, 0);
    list.assignTo(e.get());
    // A and C cover [0, 10) and B covers [50, 60), so the owner's width is 60.
    EXPECT_EQ(e->width, 60);
    EXPECT_EQ(list.remove(b), b);
    EXPECT_EQ(b->list, nullptr);
    EXPECT_EQ(b->parent, nullptr);
    EXPECT_EQ(e->width, 10); // the removed member no longer counts
    EXPECT_EQ(order(list, names), "AC");
    list.remove(b); // not a member: nothing changes
    EXPECT_EQ(list.get_count(), 2);
    list.removeAll();
    EXPECT_EQ(list.get_count(), 0);
    EXPECT_EQ(a->list, nullptr);
    EXPECT_EQ(a->parent, e.get()); // removeAll keeps the owners
    EXPECT_EQ(e->width, 0);
}

TEST(Masklist, GetMaskWrapsPositiveIndices) {
    auto a = box(1, 1), b = box(2, 2), c = box(3, 3);
    Masklist list(Masks{a, b, c});
    // Index 5 wraps to 5 % 3 = 2, which is c. A negative index gives null, and the default index
    // is 0.
    EXPECT_EQ(list.getMask(5), c);
    EXPECT_EQ(list.getMask(-1), nullptr);
    EXPECT_EQ(list.getMask(), a);
}

TEST(Masklist, RefusesMembersThatCannotBeBounded) {
    Masklist list;
    try {
        // A plain Mask has no bounds, so add throws and the count stays 0.
        list.add(std::make_shared<Mask>());
        FAIL() << "a plain mask was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid Cast");
    }
    EXPECT_EQ(list.get_count(), 0);
    EXPECT_THROW(list.add(nullptr), std::invalid_argument);

    auto outer = std::make_shared<Masklist>();
    auto inner = std::make_shared<Masklist>();
    outer->add(inner);
    // A list cannot contain itself, directly or through a member. Adding outer to inner would
    // close a loop, so it is refused and inner stays empty.
    EXPECT_THROW(outer->add(outer), std::invalid_argument);
    EXPECT_THROW(inner->add(outer), std::invalid_argument);
    EXPECT_EQ(inner->get_count(), 0);
}

// The members written by name replace the list's as removeAll and an add of each: the
// old members leave (keeping their owner), the new ones get the list and its owner, the
// bounds follow. A list with a member add refuses is refused whole.
TEST(Masklist, MembersByNameAsRemoveAllThenAdd) {
    auto a = box(10, 10), b = box(10, 10, 50, 0), c = box(5, 5, -5, 0);
    auto list = std::make_shared<Masklist>(Masks{a, b});
    auto e = entityAt(0, 0, list);
    // C spans [-5, 0) and A spans [0, 10), so the new bounds run from -5 to 10, a width of 15. B's
    // far-off box at 50 stops counting.
    list->setValue("_masks", engine::FieldList{std::shared_ptr<engine::Object>(c), std::shared_ptr<engine::Object>(a)});
    const std::map<const Mask*, char> names{{a.get(), 'A'}, {b.get(), 'B'}, {c.get(), 'C'}};
    EXPECT_EQ(order(*list, names), "CA");
    // The count reads back as a number value, 2.0.
    EXPECT_EQ(list->getValue("_count"), engine::FieldValue(2.0));
    EXPECT_EQ(b->list, nullptr);
    EXPECT_EQ(b->parent, e.get());
    EXPECT_EQ(c->list, list.get());
    EXPECT_EQ(c->parent, e.get());
    EXPECT_EQ(e->width, 15) << "the bounds of C and A reach the owner";

    auto inner = std::make_shared<Masklist>();
    list->add(inner);
    for (const auto& refused : {engine::FieldList{std::shared_ptr<engine::Object>(b), engine::FieldValue{}},
                                engine::FieldList{std::shared_ptr<engine::Object>(std::make_shared<Mask>())}}) {
        EXPECT_THROW(list->setValue("_masks", refused), std::invalid_argument);
        EXPECT_EQ(order(*list, {{a.get(), 'A'}, {c.get(), 'C'}, {inner.get(), 'I'}}), "CAI") << "unchanged";
    }
    // inner is already a member of list, so writing list into inner's members would make a loop.
    EXPECT_THROW(inner->setValue("_masks", engine::FieldList{std::shared_ptr<engine::Object>(list)}),
                 std::invalid_argument);
    EXPECT_EQ(inner->get_count(), 0);
    EXPECT_EQ(b->list, nullptr) << "a refused list adds none of its members";
}

TEST(Masklist, NestedListPassesMemberChangesUp) {
    auto member = box(10, 10);
    auto inner = std::make_shared<Masklist>(Masks{member});
    auto outer = std::make_shared<Masklist>(Masks{inner, box(5, 5, -5, 0)});
    auto e = entityAt(0, 0, outer);
    EXPECT_EQ(member->parent, e.get());
    // Widening a member of the inner list updates the inner bounds to 30. The outer list then
    // spans from -5 to 30, so the owner's width becomes 35.
    member->set_width(30);
    EXPECT_EQ(inner->get_width(), 30);
    EXPECT_EQ(outer->get_x(), -5);
    EXPECT_EQ(e->width, 35); // the outer bounds are written last
}

TEST(Masklist, CollideStopsAtTheFirstMemberThatHits) {
    int calls = 0;
    // The members cover [0, 10), [20, 30) and [0, 10) again. The target at [22, 32) misses the
    // first CountingBox and hits the plain box, so the second CountingBox is never reached.
    auto list = std::make_shared<Masklist>(Masks{std::make_shared<CountingBox>(&calls), box(10, 10, 20, 0),
                                                 std::make_shared<CountingBox>(&calls)});
    auto e = entityAt(0, 0, list);
    auto target = hitboxAt(22, 0);
    EXPECT_TRUE(maskOf(target).collide(*list));
    EXPECT_EQ(calls, 1); // the third member was not asked
    EXPECT_FALSE(list->collide(maskOf(hitboxAt(100, 0))));
}

TEST(Masklist, ListsAgainstListsTestEveryPair) {
    // a covers [0, 5) and [40, 45), and b covers [100, 105) and [42, 47). Only the pair [40, 45)
    // and [42, 47) overlaps, and removing b's member at index 1 takes that pair away.
    auto a = std::make_shared<Masklist>(Masks{box(5, 5), box(5, 5, 40, 0)});
    auto b = std::make_shared<Masklist>(Masks{box(5, 5, 100, 0), box(5, 5, 42, 0)});
    auto ea = entityAt(0, 0, a);
    auto eb = entityAt(0, 0, b);
    EXPECT_TRUE(a->collide(*b));
    EXPECT_TRUE(b->collide(*a));
    EXPECT_TRUE(a->collideMasklist(*b));
    b->removeAt(1);
    EXPECT_FALSE(a->collideMasklist(*b));
}

TEST(Masklist, DestroyedListReleasesItsMembers) {
    auto member = box(10, 10);
    {
        // The list lives on the stack; when it goes out of scope its members' list pointers are
        // cleared.
        Masklist list(Masks{member});
        EXPECT_EQ(member->list, &list);
    }
    EXPECT_EQ(member->list, nullptr);
}

// The list-against-list test by name: a function value bound to the list, called with
// the other list; once the list is gone the value refuses to run.
TEST(Masklist, CollideMasklistByName) {
    auto a = std::make_shared<Masklist>(Masks{box(10, 10)});
    auto near = std::make_shared<Masklist>(Masks{box(10, 10, 5, 5)});
    auto far = std::make_shared<Masklist>(Masks{box(10, 10, 50, 50)});
    auto ea = entityAt(0, 0, a);
    auto en = entityAt(0, 0, near);
    auto ef = entityAt(0, 0, far);
    // The fetched value is called with the other list and returns 1.0 for a hit and 0.0 for a
    // miss. It accepts either a shared or a raw Object pointer.
    auto test = std::get<engine::FieldFunction>(a->getValue("collideMasklist"));
    // near spans [5, 15), which overlaps a's [0, 10). far, at [50, 60), does not.
    EXPECT_EQ(test({std::static_pointer_cast<engine::Object>(near)}), engine::FieldValue(1.0));
    EXPECT_EQ(test({static_cast<engine::Object*>(far.get())}), engine::FieldValue(0.0));
    EXPECT_THROW(test({std::string("list")}), std::invalid_argument);
    EXPECT_THROW(a->setValue("collideMasklist", test), std::invalid_argument) << "read only";
    // Both the entity and the local pointer are dropped, so no owner held by the test keeps the
    // list alive when the stored value is called.
    ea.reset();
    a.reset();
    try {
        test({std::static_pointer_cast<engine::Object>(near)});
        ADD_FAILURE() << "ran on a list that is gone";
    } catch (const std::logic_error& err) {
        EXPECT_STREQ(err.what(), "collideMasklist: the mask list no longer exists");
    }
}
