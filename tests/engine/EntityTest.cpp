// Entity state, geometry, collision tests and movement.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/Core.hpp"
#include "engine/PropertyTable.hpp"
#include "engine/Scene.hpp"
#include "engine/graphics/Graphiclist.hpp"

using engine::Entity;
using engine::Scene;

namespace {

// Builds an entity at (x, y) with a w by h hitbox that is not in any scene; an empty type is
// skipped, so the entity keeps its default type.
std::shared_ptr<Entity> box(double x, double y, int w, int h, const std::string& type = "") {
    auto e = std::make_shared<Entity>(x, y);
    e->setHitbox(w, h);
    if (!type.empty()) e->set_type(type);
    return e;
}

// Passes through whatever it meets when `stop` is false.
class Walker : public Entity {
    EF_CLASS(Walker, "tests.Walker")
public:
    // The move hooks below return this flag, and the MoveAgainstSolids cases show that returning
    // true stops the move at the solid entity.
    bool stop = true;
    bool moveCollideX(Entity*) override { return stop; }
    bool moveCollideY(Entity*) override { return stop; }
};

class EntityTest : public ::testing::Test {
protected:
    // Calls updateLists right after add, so the entity is in the scene's lists before the test
    // queries them.
    std::shared_ptr<Entity> place(std::shared_ptr<Entity> e) {
        scene.add(e);
        scene.updateLists();
        return e;
    }

    Scene scene;
};

TEST_F(EntityTest, FreshEntityDefaults) {
    Entity e;
    EXPECT_EQ(e.get_x(), 0);
    EXPECT_EQ(e.DisplayY, 0);
    EXPECT_TRUE(e.visible && e.collidable && e.active);
    EXPECT_EQ(e.get_layer(), 0);
    EXPECT_EQ(e.get_type(), "");
    EXPECT_EQ(e.get_graphic(), nullptr);
    EXPECT_EQ(e.get_mask(), nullptr);
    EXPECT_EQ(e.HITBOX->parent, &e);
    EXPECT_EQ(e.toString(), "engine.Entity");
}

// With followCamera set, the camera offset is added: x = 10 + 100 = 110, left = 110 − originX 1 =
// 109, bottom = 60 − originY 2 + height 6 = 64, and centerX = 109 + 4 / 2 = 111.
TEST_F(EntityTest, PositionWritesTheDisplayPositionAndFollowsTheCamera) {
    Entity e;
    e.set_x(12.5);
    EXPECT_EQ(e.DisplayX, 12.5);
    e.DisplayX = 3;
    EXPECT_EQ(e.get_x(), 12.5);

    // The camera is shared Core state, so it is saved here and restored below; otherwise later
    // tests would see the moved camera.
    const platform::Point saved = *engine::Core::camera;
    engine::Core::camera->setTo(100, 50);
    Entity f(10, 10);
    f.setHitbox(4, 6, 1, 2);
    f.followCamera = true;
    EXPECT_EQ(f.get_x(), 110);
    EXPECT_EQ(f.get_y(), 60);
    EXPECT_EQ(f.get_left(), 109);
    EXPECT_EQ(f.get_bottom(), 64);
    EXPECT_EQ(f.get_centerX(), 111);
    *engine::Core::camera = saved;
}

TEST_F(EntityTest, HitboxHelpers) {
    Entity e;
    e.setHitbox(7, 5);
    // For a 7 by 5 hitbox the centred origin is 3, 2: the halves are whole numbers, not 3.5 and
    // 2.5.
    e.centerOrigin();
    EXPECT_EQ(e.originX, 3);
    EXPECT_EQ(e.originY, 2);

    Entity source(4, -2);
    source.setHitbox(8, 9);
    // Entity declares originX/originY, so those are taken.
    e.setHitboxTo(&source);
    EXPECT_EQ(e.width, 8);
    EXPECT_EQ(e.originX, 0);
    engine::Graphic g; // has x and y but no origin
    g.x = 4;
    g.y = -2;
    // A graphic has no size or origin, so the width becomes 0 and the origin is the negated
    // offset: −4 and 2. Passing nullptr then resets the origin to zero.
    e.setHitboxTo(&g);
    EXPECT_EQ(e.width, 0);
    EXPECT_EQ(e.originX, -4);
    EXPECT_EQ(e.originY, 2);
    e.setHitboxTo(nullptr);
    EXPECT_EQ(e.originY, 0);
}

TEST_F(EntityTest, MembersByName) {
    Entity e;
    // Writing by name runs the setter, not just the storage. A width of 12.9 is truncated to 12,
    // so halfWidth reads 6. An unknown name reads as 0 but throws when written.
    e.setField("x", 7);
    EXPECT_EQ(e.DisplayX, 7) << "the setter ran";
    e.setField("width", 12.9);
    EXPECT_EQ(e.width, 12);
    EXPECT_EQ(e.getField("halfWidth"), 6);
    EXPECT_EQ(e.getField("nothing"), 0);
    try {
        e.setField("nothing", 1);
        FAIL();
    } catch (const std::invalid_argument& err) {
        EXPECT_STREQ(err.what(), "Invalid field:nothing");
    }
    EXPECT_THROW(e.setField("left", 1), std::invalid_argument) << "read-only";
    // A NaN width is stored as 0 rather than as NaN.
    e.setField("width", std::nan(""));
    EXPECT_EQ(e.width, 0);
}

// Every member by name, written then read back, on an entity in a scene so the
// setters' effects on the scene's indices show.
TEST_F(EntityTest, EveryMemberByNameReadAndWritten) {
    using engine::FieldValue;
    // The entity is placed in the scene, so the type and name setters update the scene's type and
    // name indices that are checked after the loop.
    auto e = place(std::make_shared<Entity>());
    auto graphic = std::make_shared<engine::Graphic>();
    auto mask = std::make_shared<engine::Mask>();
    std::shared_ptr<platform::BitmapData> target = platform::BitmapData::create(2, 2);
    struct Case {
        const char* name;
        FieldValue value;
    };
    // Entries are written in this order, so later ones win: DisplayX ends at 12.5 because x is
    // written after DisplayX.
    const std::vector<Case> writable = {
        {"active", 0.0},        {"autoClear", 1.0},     {"visible", 0.0},
        {"collidable", 0.0},    {"DisplayX", 3.5},      {"DisplayY", -2.0},
        {"x", 12.5},            {"y", 4.0},             {"width", 8.0},
        {"height", 6.0},        {"originX", 2.0},       {"originY", 1.0},
        {"renderTarget", target}, {"layer", 3.0},       {"type", std::string("solid")},
        {"mask", mask},         {"graphic", graphic},   {"name", std::string("hero")},
        {"followCamera", 1.0}, // the scene's camera is at (0, 0): nothing else moves
        {"_x", 1.5},            {"_y", -1.5},           {"_graphic", graphic},
        {"_point", platform::Point(1, 2)},              {"_camera", platform::Point(3, 4)},
        // The storage of the indexed properties writes through the same setters.
        {"_type", std::string("solid")}, {"_layer", 3.0}, {"_name", std::string("hero")}, {"_mask", mask},
    };
    // Each value must read back exactly as it was written, whatever its kind: number, string,
    // point, object or bitmap.
    for (const auto& c : writable) {
        SCOPED_TRACE(c.name);
        e->setValue(c.name, c.value);
        EXPECT_EQ(e->getValue(c.name), c.value);
    }
    EXPECT_EQ(e->DisplayX, 12.5) << "x went through its setter";
    EXPECT_EQ(scene.typeFirst("solid"), e.get()) << "type went through its setter";
    EXPECT_EQ(scene.getInstance("hero"), e.get()) << "name went through its setter";
    EXPECT_EQ(mask->parent, e.get()) << "mask went through its setter";
    EXPECT_EQ(engine::Core::point2, platform::Point(3, 4)) << "the camera point is the engine's second scratch point";
    // A quarter-pixel move rounds to no whole step, and the leftovers stay readable as _moveX and
    // _moveY.
    e->moveBy(0.25, -0.25);
    EXPECT_EQ(e->getValue("_moveX"), FieldValue(0.25));
    EXPECT_EQ(e->getValue("_moveY"), FieldValue(-0.25));

    // These follow from x 12.5, y 4, width 8, height 6 and origin (2, 1): left = 12.5 − 2 = 10.5,
    // right = 10.5 + 8 = 18.5, top = 4 − 1 = 3, bottom = 3 + 6 = 9, centerX = 14.5 and centerY =
    // 6.
    const std::vector<Case> readOnly = {
        {"left", 10.5},         {"right", 18.5},        {"top", 3.0},
        {"bottom", 9.0},        {"centerX", 14.5},      {"centerY", 6.0},
        {"halfWidth", 4.0},     {"halfHeight", 3.0},    {"onCamera", double(e->get_onCamera())},
        {"hasTween", 0.0},      {"world", &scene},      {"scene", &scene},
        {"HITBOX", std::shared_ptr<engine::Object>(e->HITBOX)},
        {"_class", std::string("engine.Entity")},
        {"_scene", &scene},     {"_recycleNext", FieldValue{}},
    };
    // Each read-only member must exist, read its value and refuse a write with the same message as
    // an unknown name.
    for (const auto& c : readOnly) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(e->hasField(c.name));
        EXPECT_EQ(e->getValue(c.name), c.value);
        try {
            e->setValue(c.name, c.value);
            ADD_FAILURE() << "wrote a read-only member";
        } catch (const std::invalid_argument& err) {
            EXPECT_EQ(err.what(), "Invalid field:" + std::string(c.name));
        }
    }
    EXPECT_EQ(e->getValue("nothing"), FieldValue{}) << "no such member reads as null";

    // A known member given the wrong kind of value throws a different message, and the stored
    // value is left as it was.
    const std::vector<Case> wrongKind = {
        {"type", 1.0}, {"graphic", mask}, {"width", std::string("wide")}, {"renderTarget", graphic}};
    for (const auto& c : wrongKind) {
        SCOPED_TRACE(c.name);
        try {
            e->setValue(c.name, c.value);
            ADD_FAILURE() << "wrote a value of the wrong kind";
        } catch (const std::invalid_argument& err) {
            EXPECT_EQ(err.what(), "Invalid value for field:" + std::string(c.name));
        }
    }
    EXPECT_EQ(e->get_type(), "solid") << "a refused value changes nothing";
    // setField also refuses a number for a string member.
    EXPECT_THROW(e->setField("name", 1), std::invalid_argument);

    // Null is an accepted value for mask and graphic.
    e->setValue("mask", FieldValue{});
    e->setValue("graphic", FieldValue{});
    EXPECT_EQ(mask->parent, nullptr) << "writing null detaches the mask";
    EXPECT_EQ(e->get_graphic(), nullptr);

    // The scene's list links, read only: with a second entity of the same type and
    // layer, each list links the two one way and the other back.
    auto other = place(std::make_shared<Entity>());
    other->set_type("solid");
    other->set_layer(3);
    const auto object = [](Entity* x) { return FieldValue(static_cast<engine::Object*>(x)); };
    // The test does not fix which of the two entities comes first, so it finds the order from e's
    // Next link. It then checks that the links are mirrored, that the outer ends are null and that
    // the links cannot be written.
    for (const std::string list : {"_update", "_render", "_type"}) {
        SCOPED_TRACE(list);
        const bool eFirst = e->getValue(list + "Next") == object(other.get());
        Entity& first = eFirst ? *e : *other;
        Entity& second = eFirst ? *other : *e;
        EXPECT_EQ(first.getValue(list + "Next"), object(&second));
        EXPECT_EQ(second.getValue(list + "Prev"), object(&first));
        EXPECT_EQ(first.getValue(list + "Prev"), FieldValue{});
        EXPECT_EQ(second.getValue(list + "Next"), FieldValue{});
        EXPECT_THROW(first.setValue(list + "Next", FieldValue{}), std::invalid_argument);
    }
}

// The two boxes share the edge x = 10. Entity tests need a strict overlap, so a nudge of 1 is
// needed for a hit. collideRect counts a rectangle that only touches the edge.
TEST_F(EntityTest, CollideFindsStrictOverlapsOnlyAndRestoresThePosition) {
    auto me = place(box(0, 0, 10, 10));
    auto wall = place(box(10, 0, 10, 10, "solid"));
    me->DisplayX = 99;
    EXPECT_EQ(me->collide("solid", 0, 0), nullptr) << "edges only touch";
    EXPECT_EQ(me->collide("solid", 1, 0), wall.get());
    EXPECT_EQ(me->get_x(), 0);
    EXPECT_EQ(me->DisplayX, 0) << "a test resets the display position";
    EXPECT_TRUE(me->collideRect(0, 0, 10, 0, 10, 10)) << "rectangles include their edges";

    // A collision is refused when either side is not collidable.
    wall->collidable = false;
    EXPECT_EQ(me->collide("solid", 1, 0), nullptr);
    wall->collidable = true;
    me->collidable = false;
    EXPECT_EQ(me->collide("solid", 1, 0), nullptr);
    EXPECT_EQ(me->collideWith(wall.get(), 1, 0), nullptr);
    EXPECT_TRUE(me->collidePoint(0, 0, 5, 5)) << "point and rect tests ignore collidable";
}

// Outside a scene the type searches have nothing to look through and return null, while
// collideWith still tests the given entity directly.
TEST_F(EntityTest, CollideInAndOutOfAScene) {
    auto loose = box(0, 0, 10, 10);
    auto other = box(5, 5, 10, 10, "solid");
    EXPECT_EQ(loose->collide("solid", 0, 0), nullptr);
    EXPECT_EQ(loose->collideTypes({"a", "solid"}, 0, 0), nullptr);
    EXPECT_EQ(loose->collideWith(other.get(), 0, 0), other.get());

    auto me = place(box(0, 0, 10, 10));
    auto a = place(box(5, 0, 10, 10, "a"));
    auto b = place(box(0, 5, 10, 10, "b"));
    auto b2 = place(box(3, 3, 10, 10, "b"));
    // Types are tried in the order given: "none" has no hit, and within "b" the newer b2 is found
    // before b.
    EXPECT_EQ(me->collideTypes({"none", "b", "a"}, 0, 0), b2.get()) << "first type with a hit, newest first";
    std::vector<Entity*> hits;
    // Every hit is appended, grouped by type in the given order and newest first within each type.
    me->collideTypesInto({"a", "b"}, 0, 0, hits);
    EXPECT_EQ(hits, (std::vector<Entity*>{a.get(), b2.get(), b.get()}));
}

// The hitbox contains its left and top edges but not its right and bottom ones: x = 10 and y = 10
// miss.
TEST_F(EntityTest, CollidePointEdges) {
    Entity e;
    e.setHitbox(10, 10);
    struct Case { double x, y; bool hit; };
    for (const Case& c : {Case{0, 0, true}, Case{9.5, 9.5, true}, Case{10, 5, false}, Case{5, 10, false}})
        EXPECT_EQ(e.collidePoint(0, 0, c.x, c.y), c.hit) << c.x << "," << c.y;
}

TEST_F(EntityTest, MoveByKeepsSubPixelRemainders) {
    Entity e;
    std::vector<double> xs;
    for (int i = 0; i < 3; ++i) {
        e.moveBy(0.4, 0);
        xs.push_back(e.get_x());
    }
    EXPECT_EQ(xs, (std::vector<double>{0, 1, 1}));
    Entity f;
    f.moveBy(0.5, -0.5);
    EXPECT_EQ(f.get_x(), 1);
    EXPECT_EQ(f.get_y(), 0);
}

struct SolidCase {
    const char* name;
    double dx, dy;
    bool stop;
    double endX, endY;
};

class MoveAgainstSolids : public EntityTest, public ::testing::WithParamInterface<SolidCase> {};

TEST_P(MoveAgainstSolids, StopsWhereTheHookSays) {
    // Wall on the right, 3 pixels away; nothing below.
    place(box(13, -50, 10, 100, "solid"));
    auto walker = std::make_shared<Walker>();
    walker->setHitbox(10, 10);
    walker->stop = GetParam().stop;
    place(walker);
    walker->moveBy(GetParam().dx, GetParam().dy, "solid");
    EXPECT_EQ(walker->get_x(), GetParam().endX);
    EXPECT_EQ(walker->get_y(), GetParam().endY);
}

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const SolidCase& c, std::ostream* os) { *os << c.name; }

// A move of 2.6 rounds to 3, which reaches the wall exactly. The vertical part of a move goes on
// after the horizontal part is stopped.
INSTANTIATE_TEST_SUITE_P(Entity, MoveAgainstSolids,
                         ::testing::Values(SolidCase{"StopsAtTheWall", 5, 0, true, 3, 0},
                                           SolidCase{"HookLetsItThrough", 5, 0, false, 5, 0},
                                           SolidCase{"OtherAxisStillMoves", 5, 5, true, 3, 5},
                                           SolidCase{"RoundedMoveUpToTheWall", 2.6, 0, true, 3, 0},
                                           SolidCase{"AwayFromTheWall", -4, 0, true, -4, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

// NaN and infinite moves must neither loop forever nor change the position. Only the finite dy of
// 2 is applied. The final move of 0.6 to x = 1 shows that the remainders were not turned into NaN.
TEST_F(EntityTest, DegenerateMovesNeitherHangNorPoisonTheRemainders) {
    place(box(13, 0, 10, 10, "solid"));
    auto e = place(box(0, 0, 10, 10));
    const double inf = std::numeric_limits<double>::infinity();
    e->moveBy(std::nan(""), 2, "solid", true);
    e->moveBy(inf, -inf, "solid", true);
    e->moveTowards(inf, 0, 5, "solid");
    e->moveAtAngle(std::nan(""), 10, "solid");
    EXPECT_EQ(e->get_x(), 0);
    EXPECT_EQ(e->get_y(), 2);
    e->moveBy(0.6, 0);
    EXPECT_EQ(e->get_x(), 1) << "remainders still numbers";
}

// moveTowards stops on the target instead of overshooting: a step of 5 toward 3 ends at 3. A step
// of 2 from 3 toward 0 ends at 1. moveAtAngle takes degrees, and 90 points up, toward −y.
TEST_F(EntityTest, MoveTowardsAngleAndClamp) {
    Entity e;
    e.moveTowards(3, 0, 5);
    EXPECT_EQ(e.get_x(), 3);
    e.moveTowards(0, 0, 2);
    EXPECT_EQ(e.get_x(), 1);
    e.moveTowards(1, 0, 0);
    EXPECT_EQ(e.get_x(), 1) << "zero distance, zero step";
    Entity up;
    up.moveAtAngle(90, 10);
    EXPECT_EQ(up.get_y(), -10);
    EXPECT_EQ(up.get_x(), 0);

    Entity c(95, 0);
    c.setHitbox(20, 10);
    // With a width of 20, x is clamped to 80 so the right edge sits at 100; at −5 it is clamped up
    // to 0.
    c.clampHorizontal(0, 100);
    EXPECT_EQ(c.get_x(), 80);
    c.set_x(-5);
    c.clampHorizontal(0, 100);
    EXPECT_EQ(c.get_x(), 0);
}

// Outside a scene an entity is never on camera. In the 800 by 600 view a box whose left edge is at
// 800 still counts, while one at 811 does not.
TEST_F(EntityTest, OnCameraCountsEdges) {
    engine::Core::width = 800;
    engine::Core::height = 600;
    auto loose = box(0, 0, 10, 10);
    EXPECT_FALSE(loose->get_onCamera());
    auto edge = place(box(800, 0, 10, 10));
    EXPECT_TRUE(edge->get_onCamera());
    auto away = place(box(811, 0, 10, 10));
    EXPECT_FALSE(away->get_onCamera());
}

// Records where the entity asks it to draw.
class Spy : public engine::Graphic {
public:
    // Records each draw request instead of drawing, so the test can check the layer, point and
    // camera the entity passes.
    void renderAtlas(int layer, const platform::Point& point, const platform::Point& camera) override {
        calls.push_back({layer, point, camera});
    }
    struct Call {
        int layer;
        platform::Point point, camera;
    };
    std::vector<Call> calls;
};

// The first render is outside a scene and uses the engine's camera (7, 8) with DisplayX 11 and y
// 20. In the scene it uses the scene's camera (1, 2), and relative = false makes the point (0, 0).
// The invisible graphic is not drawn, so there are only two calls.
TEST_F(EntityTest, RenderPassesTheDisplayPositionAndTheCamera) {
    auto spy = std::make_shared<Spy>();
    auto e = std::make_shared<Entity>(10, 20, spy);
    e->DisplayX = 11;
    e->set_layer(3);
    const platform::Point saved = *engine::Core::camera;
    engine::Core::camera->setTo(7, 8);
    e->render(); // in no scene: the engine's camera
    *engine::Core::camera = saved;
    place(e);
    scene.camera.setTo(1, 2);
    spy->relative = false;
    e->render();
    spy->set_visible(false);
    e->render();
    ASSERT_EQ(spy->calls.size(), 2u);
    EXPECT_EQ(spy->calls[0].layer, 3);
    EXPECT_EQ(spy->calls[0].point, platform::Point(11, 20));
    EXPECT_EQ(spy->calls[0].camera, platform::Point(7, 8));
    EXPECT_EQ(spy->calls[1].point, platform::Point(0, 0));
    EXPECT_EQ(spy->calls[1].camera, platform::Point(1, 2));
}

// The first graphic is set directly. The second one wraps both in a Graphiclist, and the third is
// appended, keeping the order.
TEST_F(EntityTest, AddGraphicGathersGraphicsInAList) {
    Entity e;
    auto first = std::make_shared<engine::Graphic>();
    auto second = std::make_shared<engine::Graphic>();
    auto third = std::make_shared<engine::Graphic>();
    EXPECT_EQ(e.addGraphic(first), first);
    EXPECT_EQ(e.get_graphic(), first);
    e.addGraphic(second);
    e.addGraphic(third);
    auto* list = dynamic_cast<engine::graphics::Graphiclist*>(e.get_graphic().get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->get_children(), (std::vector<std::shared_ptr<engine::Graphic>>{first, second, third}));
}

// The plain mask becomes the collision shape and gets the entity as its parent. Unlike the bare
// rectangle test, the mask needs a strict overlap. Removing the mask clears its parent.
TEST_F(EntityTest, MaskedCollisionUsesTheSpareEntity) {
    auto me = box(0, 0, 10, 10);
    me->set_mask(std::make_shared<engine::Mask>()); // a plain mask stands for the box
    EXPECT_EQ(me->get_mask()->parent, me.get());
    EXPECT_TRUE(me->collideRect(0, 0, 5, 5, 2, 2));
    EXPECT_FALSE(me->collideRect(0, 0, 10, 0, 5, 5)) << "mask boxes must overlap strictly";
    EXPECT_TRUE(me->collidePoint(0, 0, 9, 9));
    auto old = me->get_mask();
    me->set_mask(nullptr);
    EXPECT_EQ(old->parent, nullptr);
}

} // namespace
