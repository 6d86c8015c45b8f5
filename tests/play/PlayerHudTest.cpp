// The player's heads-up panel: redrawn clear on every step, and its stage
// subscriptions dropped for good at the first removal.

#include <gtest/gtest.h>

#include "game/play/HUDView.hpp"
#include "platform/Stage.hpp"
#include "tests/play/PlayerTestFixture.hpp"

namespace {

class PlayerHud : public playtest::ActorTest {};

} // namespace

// With the player running right for five steps, the panel's bitmap must keep its size and the text
// must stay empty, whatever was painted into the bitmap beforehand.
TEST_F(PlayerHud, PanelStaysTransparentAndTextEmpty) {
    playtest::PlayerOnFloor p;
    auto hud = game::HUDView::create(p.model);
    // The HUD holds exactly two children: the foreground bitmap at index 0 and the text at index
    // 1.
    ASSERT_EQ(hud->numChildren(), 2);
    EXPECT_EQ(hud->getChildAt(0), hud->_foregroundBitmap.get());
    EXPECT_EQ(hud->getChildAt(1), hud->Text.get());
    EXPECT_EQ(hud->Text->x, 11);
    EXPECT_EQ(hud->Text->y, 11);
    EXPECT_EQ(hud->Text->width(), 150);

    auto& bits = *hud->_foregroundBitmapData;
    ASSERT_EQ(bits.width(), 187);
    ASSERT_EQ(bits.height(), 71);
    bits.fillRect(bits.rect(), 0xFFFF0000); // anything drawn is cleared at the next step
    p.press(game::MainCharacterController::KeyRight);
    for (int i = 0; i < 5; ++i) p.step();
    // Every one of the 187 × 71 pixels must read 0, so both alpha and colour are cleared.
    for (int y = 0; y < bits.height(); ++y)
        for (int x = 0; x < bits.width(); ++x) ASSERT_EQ(bits.getPixel32(x, y), 0u) << x << "," << y;
    EXPECT_TRUE(hud->Text->text().empty());

}

TEST_F(PlayerHud, DroppedHudLeavesNoListenerOnTheModel) {
    auto model = game::MainCharacterModel::create();
    auto hud = game::HUDView::create(model);
    // Creating the HUD subscribes it to the model's "update" event.
    EXPECT_TRUE(model->hasEventListener("update"));
    // Releasing the test's pointer to the HUD must also remove that listener from the model.
    hud.reset();
    EXPECT_FALSE(model->hasEventListener("update"));
    // An update after the HUD is gone must run without a HUD listener.
    model->update();
}

TEST_F(PlayerHud, FirstRemovalFromTheStageDropsBothSubscriptions) {
    playtest::PlayerOnFloor p;
    auto hud = game::HUDView::create(p.model);
    platform::Stage stage;
    // Off the stage, the HUD listens only for being added; adding it registers the removal
    // listener.
    EXPECT_TRUE(hud->hasEventListener("addedToStage"));
    stage.addChild(hud);
    EXPECT_TRUE(hud->hasEventListener("removedFromStage"));
    // The first removal drops both listeners at once.
    stage.removeChild(hud.get());
    EXPECT_FALSE(hud->hasEventListener("addedToStage"));
    EXPECT_FALSE(hud->hasEventListener("removedFromStage"));
    // Adding it again subscribes nothing, because the addedToStage listener is gone.
    stage.addChild(hud);
    EXPECT_FALSE(hud->hasEventListener("removedFromStage"));
    stage.removeChild(hud.get());
}
