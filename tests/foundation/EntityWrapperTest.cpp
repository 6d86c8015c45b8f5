// The motion model's step table and drawing extrapolation, and the game entity base:
// events on its own dispatcher, scene membership and the selection frame.

#include "engine/Core.hpp"
#include "engine/Scene.hpp"
#include "engine/graphics/Graphiclist.hpp"
#include "engine/graphics/Image.hpp"
#include "game/foundation/EntityWrapper.hpp"
#include "platform/BitmapData.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace game;

namespace {

// Each case steps a fresh body and checks the position after every step. The numbers follow v = (v
// + a) * friction, then x += v. With a = 1 and friction 0.96 the speeds are 0.96, (0.96 + 1) *
// 0.96 = 1.8816 and (1.8816 + 1) * 0.96 = 2.766336, and the positions are their running sums.
TEST(MotionModel, StepTable) {
    struct Case {
        const char* what;
        double accelerationX, friction, gravityY;
        std::vector<double> xs; // x after each step
        std::vector<double> ys; // y after each step
    };
    const Case cases[] = {
        {"at rest stays at rest", 0, 0.96, 0, {0, 0, 0}, {0, 0, 0}},
        {"acceleration under friction", 1, 0.96, 0, {0.96, 0.96 + 1.8816, 0.96 + 1.8816 + 2.766336}, {0, 0, 0}},
        {"gravity without friction", 0, 1, 2, {0, 0, 0, 0}, {2, 6, 12, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EntityWrapper body;
        body.acceleration_X = c.accelerationX;
        body.friction = c.friction;
        body.gravity_Vy = c.gravityY;
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            body.update();
            // The tolerance absorbs rounding in the fractional products. In the gravity case,
            // friction 1 lets the speed grow 2, 4, 6, 8, so y reaches 2, 6, 12, 20.
            EXPECT_NEAR(body.get_xPos(), c.xs[i], 1e-9) << "step " << i + 1;
            EXPECT_NEAR(body.get_yPos(), c.ys[i], 1e-9) << "step " << i + 1;
        }
    }
    // The speed under constant acceleration approaches a / (1 - friction) * friction.
    EntityWrapper body;
    // No friction is set on this body, so the limit of 24 relies on the default friction: 1 / (1 -
    // 0.96) * 0.96 = 24. After 2000 steps the gap left is 0.96^2000, far below the tolerance.
    body.acceleration_X = 1;
    for (int i = 0; i < 2000; ++i) body.update();
    EXPECT_NEAR(body.get_vx(), 24, 1e-6);
}

// One update sends two "change" events and one "update" event, and a single setter sends one more
// change. The two Dispatch flags silence both kinds. The events come from the Events member, not
// from the body itself.
TEST(MotionModel, EventsPerStepAndPerWrite) {
    EntityWrapper body;
    int changes = 0, updates = 0;
    body.addEventListener("change", [&](platform::Event& e) {
        ++changes;
        EXPECT_EQ(e.target(), &body.Events);
    });
    body.addEventListener("update", [&](platform::Event&) { ++updates; });
    body.update();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(updates, 1);
    body.set_angle(30);
    EXPECT_EQ(changes, 3);
    body.DispatchChange = false;
    body.DispatchUpdate = false;
    body.update();
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(updates, 1);
}

// Velocity is kept as the gap between the position and previousX. set_setX moves both, so vx stays
// 3, while set_vx(5) moves only previousX, to 103 - 5 = 98, and leaves the position and DisplayX
// at 103.
TEST(MotionModel, PlacingAndVelocityWrites) {
    EntityWrapper body;
    // Friction 1 keeps the speed constant, so one step adds exactly 3.
    body.friction = 1;
    body.set_vx(3);
    body.set_setX(100);
    EXPECT_DOUBLE_EQ(body.get_xPos(), 100);
    EXPECT_DOUBLE_EQ(body.get_vx(), 3);
    body.update();
    EXPECT_DOUBLE_EQ(body.get_xPos(), 103);

    body.set_vx(5);
    EXPECT_DOUBLE_EQ(body.previousX, 98);
    EXPECT_DOUBLE_EQ(body.get_xPos(), 103);
    EXPECT_DOUBLE_EQ(body.DisplayX, 103);
    // By name, as tweens and option records reach it.
    body.setField("xPos", 7);
    EXPECT_DOUBLE_EQ(body.get_xPos(), 7);

    // Rotations above 360 come back as 0, while 360 itself and negative angles come back
    // unchanged.
    const std::pair<double, double> rotations[] = {{361, 0}, {360, 360}, {-10, -10}};
    for (auto [in, out] : rotations) EXPECT_EQ(body.set_rotationValue(in), out);
}

// Drawing runs ahead of the last step by the fraction times the speed: 13 + 3 * 0.5 = 14.5. A
// fraction of 0 draws the position itself, and with UseInterlop off DisplayX stays at the position
// whatever the fraction.
TEST(MotionModel, DrawingIsExtrapolated) {
    EntityWrapper body;
    body.friction = 1;
    body.set_setX(10);
    body.set_vx(3);
    body.update();
    ASSERT_DOUBLE_EQ(body.get_xPos(), 13);
    body.Interlop(0.5);
    EXPECT_DOUBLE_EQ(body.DisplayX, 14.5);
    body.set_xPos(13);
    body.Interlop(0);
    EXPECT_DOUBLE_EQ(body.DisplayX, 13);
    body.UseInterlop = false;
    body.Interlop(0.5);
    EXPECT_DOUBLE_EQ(body.DisplayX, 13);
}

// A press made before any listener is not kept for later listeners, so only the second press
// counts. InArea follows the scene's pending lists and flips only when updateLists applies an add
// or a remove.
TEST(GameEntity, EnterEventAndSceneMembership) {
    auto entity = std::make_shared<CustomEntity>();
    int entered = 0;
    entity->OnEnterPressed();
    entity->addEventListener("Enter", [&](platform::Event& e) {
        ++entered;
        EXPECT_EQ(e.target(), &entity->Events);
    });
    entity->OnEnterPressed();
    EXPECT_EQ(entered, 1);

    engine::Scene scene;
    scene.add(entity);
    EXPECT_FALSE(entity->InArea) << "membership changes when the scene applies its lists";
    scene.updateLists();
    EXPECT_TRUE(entity->InArea);
    scene.remove(entity.get());
    scene.updateLists();
    EXPECT_FALSE(entity->InArea);
}

// A 100 by 20 entity with spacing 10 gets a 110 by 30 frame placed at -5, -5, half the spacing out
// on each side. The frame joins the image in a Graphiclist, and a second select adds no second
// frame.
TEST(GameEntity, SelectionFrame) {
    engine::Core::renderMode = engine::RenderMode::BUFFER; // to read the frame's pixels back
    auto image = std::make_shared<engine::graphics::Image>(platform::BitmapData::create(4, 4));
    CustomEntity entity(0, 0, image);
    EXPECT_EQ(entity.SelectedBox, nullptr);
    entity.set_IsKeySelected(false);
    EXPECT_EQ(entity.get_graphic(), image) << "no size, no frame";

    entity.width = 100;
    entity.height = 20;
    entity.SelectedBoxSpacing = 10;
    entity.set_IsKeySelected(true);
    entity.set_IsKeySelected(true);
    auto list = std::dynamic_pointer_cast<engine::graphics::Graphiclist>(entity.get_graphic());
    ASSERT_TRUE(list);
    ASSERT_EQ(list->get_children().size(), 2u);
    EXPECT_EQ(list->get_children()[0], image);
    auto frame = entity.SelectedBox;
    EXPECT_EQ(frame->get_width(), 110);
    EXPECT_EQ(frame->get_height(), 30);
    EXPECT_DOUBLE_EQ(frame->x, -5);
    EXPECT_DOUBLE_EQ(frame->y, -5);
    // Transparent inside, black border.
    EXPECT_EQ(frame->source()->getPixel32(55, 15) >> 24, 0u);
    EXPECT_EQ(frame->source()->getPixel32(0, 0), 0xFF000000u);

    // Deselecting takes the frame out of the list but keeps the list as the graphic.
    entity.set_IsKeySelected(false);
    EXPECT_EQ(list->get_children().size(), 1u);
    EXPECT_EQ(entity.get_graphic(), list);

    // The frame is rebuilt whenever the size differs from the last frame, even on a deselect: 50 +
    // 10 = 60.
    entity.width = 50;
    entity.set_IsKeySelected(false);
    EXPECT_NE(entity.SelectedBox, frame) << "a size change remakes the frame";
    EXPECT_EQ(entity.SelectedBox->get_width(), 60);

    // An entity with no graphic of its own shows the frame alone, and nothing once deselected.
    CustomEntity bare;
    bare.width = 8;
    bare.height = 8;
    bare.set_IsKeySelected(true);
    EXPECT_EQ(bare.get_graphic(), bare.SelectedBox);
    bare.set_IsKeySelected(false);
    EXPECT_EQ(bare.get_graphic(), nullptr);
    // renderMode is shared by every test, so it goes back to its unset state here.
    engine::Core::renderMode.reset();
}

} // namespace
