/*
 * These tests cover Graphiclist, a graphic that holds children which must all share one draw path,
 * either atlas or bitmap blit. Probe is a child that records the point and camera each renderAtlas
 * call receives and counts update and destroy calls. Its constructor picks its path and whether it
 * is active. The tests check how the list skips nulls, refuses a mismatched path, passes its
 * offset and scroll to children, honours relative and visibility, removes children and derives its
 * own activity. They also check that replacing the children by name behaves like removeAll
 * followed by an add of each child.
 */
#include "GraphicsFixture.hpp"

#include "engine/Entity.hpp"
#include "engine/graphics/Graphiclist.hpp"

using namespace gfxtest;
using engine::Graphic;
using engine::graphics::Graphiclist;
using platform::Point;

namespace {
// Records where it was asked to draw.
class Probe : public Graphic {
public:
    // blit selects the bitmap path, and active marks the probe as wanting updates.
    explicit Probe(bool bitmapPath = false, bool isActive = false) {
        blit = bitmapPath;
        active = isActive;
    }
    void renderAtlas(int layer, const Point& point, const Point& camera) override {
        points.push_back(point);
        cameras.push_back(camera);
        (void)layer;
    }
    void update() override { ++updates; }
    void destroy() override { ++destroys; }
    std::vector<Point> points, cameras;
    int updates = 0, destroys = 0;
};
} // namespace

TEST(Graphiclist, ChildrenShareOneDrawPath) {
    auto a = std::make_shared<Probe>();
    // The null entry is skipped, so the count is 1, and the list takes the atlas path of its one
    // child.
    Graphiclist list({a, nullptr});
    EXPECT_EQ(list.get_count(), 1);
    EXPECT_FALSE(list.get_blit());
    auto bitmapChild = std::make_shared<Probe>(true);
    // A bitmap child is refused while an atlas child is held, and the count is unchanged. Once the
    // list is emptied, it adopts the next child's path.
    EXPECT_THROW(list.add(bitmapChild), std::invalid_argument);
    EXPECT_EQ(list.get_count(), 1);
    list.removeAll();
    list.add(bitmapChild);
    EXPECT_TRUE(list.get_blit());
}

TEST(Graphiclist, OffsetsScrollAndRelativePropagateToChildren) {
    auto relativeChild = std::make_shared<Probe>();
    auto fixedChild = std::make_shared<Probe>();
    fixedChild->relative = false;
    auto hidden = std::make_shared<Probe>(false, true);
    hidden->set_visible(false);
    Graphiclist list({relativeChild, fixedChild, hidden, relativeChild});
    // The relative child is drawn at the point plus the list's x, (100+10, 50). It receives the
    // camera scaled by the scroll factors, (200, 100) × 0.5 = (100, 50).
    list.x = 10;
    list.scrollX = list.scrollY = 0.5;
    list.renderAtlas(0, Point(100, 50), Point(200, 100));
    ASSERT_EQ(relativeChild->points.size(), 2u);  // added twice: drawn twice
    EXPECT_EQ(relativeChild->points[0], Point(110, 50));
    EXPECT_EQ(relativeChild->cameras[0], Point(100, 50));
    // A child with relative off is drawn at (0,0).
    EXPECT_EQ(fixedChild->points[0], Point(0, 0));
    EXPECT_TRUE(hidden->points.empty());
    list.update();
    EXPECT_EQ(hidden->updates, 1);  // invisible but active: still updated
    list.destroy();
    // Each occurrence of a child added twice is destroyed.
    EXPECT_EQ(relativeChild->destroys, 2);
}

TEST(Graphiclist, RemovalAndActivity) {
    auto a = std::make_shared<Probe>(false, true), b = std::make_shared<Probe>(), c = std::make_shared<Probe>();
    // The list is active while any child is active, here a.
    Graphiclist list({a, b, c, b});
    EXPECT_TRUE(list.active);
    // Every occurrence of b goes, leaving a and c.
    list.remove(b);
    EXPECT_EQ(list.get_count(), 2);
    // A negative index removes nothing.
    list.removeAt(-1);
    EXPECT_EQ(list.get_count(), 2);
    list.removeAt(4);  // 4 mod 2 = 0: the first
    EXPECT_EQ(list.get_children(), (std::vector<std::shared_ptr<Graphic>>{c}));
    // With a gone, no active child remains. Adding an active child turns the list active again.
    EXPECT_FALSE(list.active);
    list.add(std::make_shared<Probe>(false, true));
    list.add(std::make_shared<Probe>());
    EXPECT_TRUE(list.active);
}

// The children written by name replace the list's as removeAll and an add of each
// would: the count, the draw path and the activity follow. A list with a null child,
// with children of both paths, or holding the list itself at any depth is refused whole.
TEST(Graphiclist, ChildrenByNameAsRemoveAllThenAdd) {
    using engine::FieldList;
    // value wraps a graphic as the object pointer that a FieldList holds.
    const auto value = [](const std::shared_ptr<Graphic>& g) { return std::shared_ptr<engine::Object>(g); };
    auto list = std::make_shared<Graphiclist>(std::vector<std::shared_ptr<Graphic>>{std::make_shared<Probe>()});
    auto a = std::make_shared<Probe>(true, true), b = std::make_shared<Probe>(true);
    // Duplicates are kept, the path follows the first child's blit, and activity follows a.
    list->setValue("_graphics", FieldList{value(a), value(b), value(a)});
    EXPECT_EQ(list->get_children(), (std::vector<std::shared_ptr<Graphic>>{a, b, a}));
    EXPECT_EQ(list->get_count(), 3);
    EXPECT_TRUE(list->get_blit()) << "the path of the first child";
    EXPECT_TRUE(list->active);

    auto outer = std::make_shared<Graphiclist>(std::vector<std::shared_ptr<Graphic>>{list});
    // Each list is refused whole: one with a null entry, one mixing blit and atlas children, one
    // holding the list itself, and one holding a list that contains it.
    for (const FieldList& refused : {FieldList{value(b), engine::FieldValue{}}, FieldList{value(b), value(std::make_shared<Probe>())},
                                     FieldList{value(list)}, FieldList{value(outer)}}) {
        EXPECT_THROW(list->setValue("_graphics", refused), std::invalid_argument);
        EXPECT_EQ(list->get_count(), 3) << "unchanged";
    }
    // An empty list clears the children and leaves the list inactive.
    list->setValue("_graphics", FieldList{});
    EXPECT_EQ(list->get_count(), 0);
    EXPECT_FALSE(list->active);
}
