// Scene queries: collisions, ray casts, nearest entities, counts and collections.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Scene.hpp"

using engine::Entity;
using engine::Scene;

namespace {

class Marker : public Entity {
    EF_CLASS(Marker, "tests.Marker")
public:
    using Entity::Entity;
};

class SceneQueriesTest : public ::testing::Test {
protected:
    // put both adds the entity and applies the pending lists, so each entity is visible to queries
    // as soon as put returns.
    template <class E = Entity>
    std::shared_ptr<E> put(double x, double y, int w, int h, const std::string& type, int layer = 0) {
        auto e = std::make_shared<E>(x, y);
        e->setHitbox(w, h);
        e->set_type(type);
        e->set_layer(layer);
        scene.add(e);
        scene.updateLists();
        return e;
    }

    Scene scene;
};

TEST_F(SceneQueriesTest, CollidePointPicksTheLowestLayerThenTheNewest) {
    auto back = put(0, 0, 20, 20, "solid", 150);
    auto front = put(0, 0, 20, 20, "solid", 100);
    auto behind = put(0, 0, 20, 20, "solid", 200);
    // Three solid boxes cover the point on layers 150, 100 and 200, and the one on layer 100, the
    // lowest number, is returned.
    EXPECT_EQ(scene.collidePoint("solid", 5, 5), front.get());
    auto sameLayer = put(0, 0, 20, 20, "solid", 100);
    // A newer entity on the same layer 100 wins the tie.
    EXPECT_EQ(scene.collidePoint("solid", 5, 5), sameLayer.get());
    EXPECT_EQ(scene.collidePoint("other", 5, 5), nullptr);
    (void)back;
    (void)behind;
}

TEST_F(SceneQueriesTest, CollidableIsHonouredByTestsButNotByCirclesOrNearest) {
    auto ghost = put(0, 0, 10, 10, "solid");
    // With collidable off, the rect and point tests, both the single-result and the collecting
    // forms, skip the entity.
    ghost->collidable = false;
    EXPECT_EQ(scene.collideRect("solid", 0, 0, 5, 5), nullptr);
    EXPECT_EQ(scene.collidePoint("solid", 1, 1), nullptr);
    std::vector<Entity*> found;
    scene.collideRectInto("solid", 0, 0, 5, 5, found);
    scene.collidePointInto("solid", 1, 1, found);
    EXPECT_TRUE(found.empty());
    // The point (3, 4) lies inside the box, so the circle is measured to the entity's position (0,
    // 0). 3²+4² = 25, so radius 5 touches and is excluded while 5.01 includes it. Each call
    // appends, and the entity appears once.
    scene.collideCircleInto("solid", 3, 4, 5.01, found);
    scene.collideCircleInto("solid", 3, 4, 5, found); // exactly on the circle: out
    EXPECT_EQ(found, (std::vector<Entity*>{ghost.get()}));
    // nearestToPoint returns the ghost even though it is not collidable.
    EXPECT_EQ(scene.nearestToPoint("solid", 50, 50), ghost.get());
}

struct LineCase {
    const char* name;
    int fromX, fromY, toX, toY, precision;
    bool hits;
    // freePoint is the last point the line can reach before the obstacle, or the end point when
    // nothing is hit.
    platform::Point freePoint;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class CollideLine : public SceneQueriesTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(CollideLine, Cases) {
    put(4, 0, 3, 1, "solid");  // covers x 4 to 6 on row 0
    put(20, 5, 1, 1, "solid"); // covers only the point (20, 5)
    const LineCase& c = GetParam();
    platform::Point p(-1, -1);
    // p starts at (-1, -1), so every case also checks that the call writes the point.
    Entity* hit = scene.collideLine("solid", c.fromX, c.fromY, c.toX, c.toY, c.precision, &p);
    EXPECT_EQ(hit != nullptr, c.hits);
    EXPECT_EQ(p, c.freePoint);
    // Without a point argument, any precision above 1 is expected to report a hit. That includes
    // the coarse case where only the end point (20, 5) is solid.
    EXPECT_EQ(scene.collideLine("solid", c.fromX, c.fromY, c.toX, c.toY, c.precision) != nullptr,
              c.hits || c.precision > 1)
        << "without a point";
}

// StopsBeforeTheObstacle stops at x 3, just before the box at x 4. Backwards first meets x 6 and
// stays free at 7. Steep runs down x 5, meets row 0 and stays free at y 1. EqualPoints starts
// inside the box and reports a hit at the start itself.
INSTANTIATE_TEST_SUITE_P(Scene, CollideLine,
                         ::testing::Values(LineCase{"StopsBeforeTheObstacle", 0, 0, 10, 0, 1, true, {3, 0}},
                                           LineCase{"EndPointAloneIsNotProbed", 10, 5, 20, 5, 1, false, {20, 5}},
                                           LineCase{"EqualPoints", 5, 0, 5, 0, 1, true, {5, 0}},
                                           LineCase{"CoarseStepsRefine", 0, 0, 10, 0, 4, true, {3, 0}},
                                           LineCase{"CoarseStepsProbeTheEndOnlyWithoutAPoint", 10, 5, 20, 5, 3, false, {20, 5}},
                                           LineCase{"Backwards", 10, 0, 0, 0, 1, true, {7, 0}},
                                           LineCase{"Steep", 5, 10, 5, -10, 1, true, {5, 1}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SceneQueriesTest, NearestTiesGoToTheNewerEntity) {
    auto older = put(10, 0, 2, 2, "t");
    auto newer = put(-10, 0, 2, 2, "t");
    // The two entities stand at x 10 and x -10, mirrored about the query point, and the newer one
    // is expected back.
    EXPECT_EQ(scene.nearestToPoint("t", 0, 0), newer.get());
    EXPECT_EQ(scene.nearestToRect("t", -1, -1, 2, 2), newer.get());
    (void)older;
}

TEST_F(SceneQueriesTest, NearestToEntityAndClass) {
    auto self = put(0, 0, 4, 4, "t");
    auto near = put<Marker>(3, 0, 4, 4, "t");
    auto far = put(9, 0, 4, 4, "t");
    // The query entity is not excluded and is its own nearest, at distance 0.
    EXPECT_EQ(scene.nearestToEntity("t", self.get()), self.get()) << "itself, at distance 0";
    // Only near is a Marker, so it is returned even though far itself is also of type "t".
    EXPECT_EQ(scene.nearestToClass<Marker>("t", far.get()), near.get());
    EXPECT_EQ(scene.nearestToEntity("t", far.get(), true), far.get());
    EXPECT_EQ(scene.nearestToPoint("t", 20, 2, true), far.get());
}

TEST_F(SceneQueriesTest, SquaredDistances) {
    // Arguments are x, y, width and height of two rects. The second case has gaps of 13-10 = 3 and
    // 14-10 = 4, so 9+16; the third has only the vertical gap 13-10 = 3, so 9.
    EXPECT_EQ(Scene::squareRects(0, 0, 10, 10, 10, 0, 10, 10), 0) << "shared edge";
    EXPECT_EQ(Scene::squareRects(0, 0, 10, 10, 13, 14, 5, 5), 9 + 16);
    EXPECT_EQ(Scene::squareRects(0, 0, 10, 10, 0, 13, 5, 5), 9);
    EXPECT_EQ(Scene::squarePointRect(10, 5, 0, 0, 10, 10), 0) << "on the edge";
    // (-3, -4) lies off the corner (0, 0), so the squared distance is 9+16 = 25.
    EXPECT_EQ(Scene::squarePointRect(-3, -4, 0, 0, 10, 10), 25);
    EXPECT_EQ(Scene::squarePoints(0, 0, 3, 4), 25);
}

TEST_F(SceneQueriesTest, CountsFirstsAndCollections) {
    auto a = put(0, 0, 1, 1, "t", 100);
    auto b = put<Marker>(0, 0, 1, 1, "t", 100);
    auto c = put(0, 0, 1, 1, "u", 200);
    auto pending = std::make_shared<Entity>();
    pending->set_type("t");
    scene.add(pending);
    // pending was added without updateLists, so no count, first or list includes it.
    EXPECT_EQ(scene.get_count(), 3) << "a queued entity is not seen";
    EXPECT_EQ(scene.typeCount("t"), 2);
    EXPECT_EQ(scene.get_uniqueTypes(), 2);
    // The name count covers a and c but not the Marker b, so it matches the exact class only.
    EXPECT_EQ(scene.classCount("engine.Entity"), 2);
    // get_first and typeFirst return the most recently joined match: c overall and b for "t".
    EXPECT_EQ(scene.get_first(), c.get());
    EXPECT_EQ(scene.typeFirst("t"), b.get());
    EXPECT_EQ(scene.classFirst<Marker>(), b.get());
    EXPECT_EQ(scene.layerFirst(100), b.get());
    EXPECT_EQ(scene.layerLast(100), a.get());

    std::vector<Entity*> got{nullptr};
    // The vector's existing nullptr is kept and the layer is appended back to front, older a
    // before newer b.
    scene.getLayer(100, got);
    EXPECT_EQ(got, (std::vector<Entity*>{nullptr, a.get(), b.get()})) << "appends, back to front";
    got.clear();
    scene.getAll(got);
    // getAll lists entities newest first.
    EXPECT_EQ(got, (std::vector<Entity*>{c.get(), b.get(), a.get()}));
    std::vector<Marker*> markers;
    scene.getClass(markers);
    EXPECT_EQ(markers, (std::vector<Marker*>{b.get()}));

    // The nearest and farthest layer queries below only hold after render has sorted the layer
    // list.
    scene.render(0); // sorts the layer list
    EXPECT_EQ(scene.get_layerNearest(), 200);
    EXPECT_EQ(scene.get_layerFarthest(), 100);
    EXPECT_EQ(scene.get_nearest(), c.get());
    EXPECT_EQ(scene.get_farthest(), a.get());

    scene.removeAll();
    // updateLists(false) still applies pending removals. After that, the type, layer and nearest
    // queries return nullptr and the nearest layer falls back to 0.
    scene.updateLists(false);
    EXPECT_EQ(scene.typeFirst("t"), nullptr);
    EXPECT_EQ(scene.layerFirst(100), nullptr);
    EXPECT_EQ(scene.get_nearest(), nullptr);
    EXPECT_EQ(scene.get_layerNearest(), 0);
}

TEST_F(SceneQueriesTest, RenderOrderMovesInsideALayer) {
    auto a = put(0, 0, 1, 1, "", 100);
    auto b = put(0, 0, 1, 1, "", 100);
    auto c = put(0, 0, 1, 1, "", 100);
    auto order = [&] {
        std::vector<Entity*> v;
        scene.getLayer(100, v);
        return v;
    };
    // The layer starts back to front as a, b, c, and bringForward swaps a with its front neighbour
    // b.
    EXPECT_TRUE(scene.bringForward(a.get()));
    EXPECT_EQ(order(), (std::vector<Entity*>{b.get(), a.get(), c.get()}));
    EXPECT_TRUE(scene.bringToFront(a.get()));
    // bringToFront and sendToBack return false when the entity is already in that place.
    EXPECT_FALSE(scene.bringToFront(a.get()));
    EXPECT_TRUE(scene.sendToBack(c.get()));
    EXPECT_FALSE(scene.sendToBack(c.get()));
    EXPECT_EQ(order(), (std::vector<Entity*>{c.get(), b.get(), a.get()}));
    EXPECT_TRUE(scene.sendBackward(a.get()));
    // sendBackward moves a one place back, from the front past b.
    EXPECT_EQ(order(), (std::vector<Entity*>{c.get(), a.get(), b.get()}));
    EXPECT_TRUE(Scene::isAtFront(b.get()));
    Entity stranger;
    // An entity in no scene cannot be moved, so the call returns false.
    EXPECT_FALSE(scene.bringForward(&stranger));
    // Layer 150 holds no entities, yet it can still be hidden, while other layers stay visible.
    scene.showLayer(150, false);
    EXPECT_FALSE(scene.layerVisible(150));
    EXPECT_TRUE(scene.layerVisible(100));
}

} // namespace
