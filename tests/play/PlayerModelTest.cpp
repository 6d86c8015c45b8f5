// The player model on its own: state names, dying, eras, boxes, the mirror
// model, drawing extrapolation and the two-phase start.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/graphics/Spritemap.hpp"
#include "tests/play/PlayerTestFixture.hpp"

using game::MainCharacterModel;

namespace {

class PlayerModel : public playtest::ActorTest {};

// A model at rest at (x, y) in free space (no gravity), started.
std::shared_ptr<MainCharacterModel> modelAt(double x, double y) {
    // Zero gravity keeps the model where it is set across updates, so states and boxes can be
    // checked at exact coordinates.
    auto m = MainCharacterModel::create(25);
    m->gravity_Vy = 0;
    m->set_setX(x);
    m->set_setY(y);
    return m;
}

} // namespace

TEST_F(PlayerModel, CreateLoadsTheSpriteAndPlaysIdle) {
    auto started = MainCharacterModel::create(25, 4, 2);
    ASSERT_NE(started->MapImage, nullptr);
    EXPECT_EQ(started->get_graphic(), started->MapImage);
    EXPECT_EQ(started->MapImage->get_currentAnim(), "IdlePresent");
    EXPECT_EQ(started->get_xPos(), 100);
    EXPECT_EQ(started->get_yPos(), 50);
    EXPECT_EQ(started->get_layer(), 5);
    // Gravity is 0.98 scaled by 2/3.
    EXPECT_NEAR(started->gravity_Vy, 0.98 * 2 / 3, 1e-12);
    EXPECT_EQ(started->friction, 1.0);
    // State stays empty until the first update.
    EXPECT_TRUE(started->State.empty());

    // Only the first phase: no sprite, and nothing fails for it.
    MainCharacterModel bare;
    // A default-constructed model has no MapImage, yet update and updatePresent must still run,
    // and update still sets State to "Idle".
    EXPECT_EQ(bare.MapImage, nullptr);
    bare.update();
    bare.updatePresent(false);
    EXPECT_EQ(bare.State, "Idle");
}

TEST_F(PlayerModel, StateFromMotionWithStrictThresholds) {
    struct Case {
        double vx;
        int jumping;
        const char* state;
    };
    // The thresholds are strict: a speed of magnitude 0.2 is still Idle, while 0.21 is Moving. Any
    // nonzero jumping gives Jumping, even at a speed of 3.
    for (const Case& c : {Case{0, 0, "Idle"}, Case{0.2, 0, "Idle"}, Case{-0.2, 0, "Idle"}, Case{0.21, 0, "Moving"},
                          Case{-0.21, 0, "Moving"}, Case{0, 1, "Jumping"}, Case{3, 2, "Jumping"}}) {
        auto m = modelAt(0, 100); // at x = 0 the speed 0.2 stays exact
        m->set_vx(c.vx);
        m->jumping = c.jumping;
        m->update();
        EXPECT_EQ(m->State, c.state) << c.vx << " " << c.jumping;
        // The animation name is the state followed by the era, here "Present".
        EXPECT_EQ(m->MapImage->get_currentAnim(), std::string(c.state) + "Present") << c.vx;
    }
}

// Dead() starts a dying phase. Updates 1 to 11 report "Dying", the twelfth reports "Dead", and
// "Dead" holds after that. The picture stays on the animation that was playing when the model
// died.
TEST_F(PlayerModel, DyingKeepsItsPictureAndEndsDeadInTheTwelfthUpdate) {
    auto m = modelAt(100, 100);
    m->set_vx(2);
    m->update();
    ASSERT_EQ(m->State, "Moving");
    m->Dead();
    EXPECT_TRUE(m->IsDead());
    for (int i = 1; i <= 12; ++i) {
        m->update();
        EXPECT_EQ(m->State, i < 12 ? "Dying" : "Dead") << "update " << i;
        EXPECT_EQ(m->MapImage->get_currentAnim(), "MovingPresent") << "update " << i;
    }
    m->update();
    EXPECT_EQ(m->State, "Dead");
    EXPECT_TRUE(m->IsDead());
}

TEST_F(PlayerModel, EraSwapRestartsTheAnimationOfTheEra) {
    auto m = modelAt(100, 100);
    m->set_vx(2);
    m->update();
    m->MapImage->update(); // the moving animation runs on
    // Passing false moves the model to the past era. The moving animation becomes MovingPast at
    // frame 5, and switching back to the present gives frame 1.
    m->updatePresent(false);
    EXPECT_EQ(m->GetTime(), "Past");
    EXPECT_EQ(m->MapImage->get_currentAnim(), "MovingPast");
    EXPECT_EQ(m->MapImage->get_frame(), 5);
    m->updatePresent(true);
    EXPECT_EQ(m->MapImage->get_frame(), 1);
    // Facing left shows a flipped sprite after the next update.
    m->direction = "Left";
    m->update();
    EXPECT_TRUE(m->MapImage->get_flipped());

    // A level that starts in the past shows the past pose from the start.
    auto fresh = MainCharacterModel::create();
    // Before any update, a swap to the past already shows IdlePast at frame 4.
    fresh->updatePresent(false);
    EXPECT_EQ(fresh->MapImage->get_currentAnim(), "IdlePast");
    EXPECT_EQ(fresh->MapImage->get_frame(), 4);
}

TEST_F(PlayerModel, BoxesCircleAndCentre) {
    auto m = modelAt(100, 200);
    auto same = [](const game::SquareModel& b, double x, double y, double w, double h) {
        return b.xPos == x && b.yPos == y && b.width == w && b.height == h;
    };
    // At (100, 200) the hit box is offset by (12, 8) and measures 25 × 41. All the expected values
    // are exact binary fractions, so exact equality holds.
    EXPECT_TRUE(same(m->GetHitBox(), 112, 208, 25, 41));
    EXPECT_TRUE(same(m->RightSideHitBox().at(0), 132, 223, 5, 11));
    EXPECT_TRUE(same(m->LeftSideHitBox().at(0), 112, 223, 5, 11));
    // The top and bottom boxes are 12.5 wide and centred: 118.25 = 112 + (25 − 12.5) / 2. The
    // bottom box ends at the hit box's bottom edge: 238.75 = 208 + 41 − 10.25.
    EXPECT_TRUE(same(m->TopSideHitBox().at(0), 118.25, 208, 12.5, 10.25));
    EXPECT_TRUE(same(m->BottomSideHitBox().at(0), 118.25, 238.75, 12.5, 10.25));
    const game::CircleModel circle = m->getCircleHitBox().at(0);
    // The radius is half the hit box width, and the circle's centre x is 112 + 12.5.
    EXPECT_EQ(circle.radius, 12.5);
    EXPECT_EQ(circle.xPos, 124.5);
    EXPECT_EQ(circle.yPos, 224.5);
    EXPECT_EQ(m->getCenter(), platform::Point(124.5, 220.5));
}

TEST_F(PlayerModel, MirrorStandsOppositeInTheOtherEra) {
    auto player = modelAt(100, 300);
    player->direction = "Left";
    player->update();
    auto mirror = modelAt(0, 0);
    mirror->UseInterlop = false;
    mirror->setMirror(*player);
    // For a player at (100, 300) facing left in the present, the mirror stands at x 650 at the
    // same height, in the past and facing right.
    EXPECT_EQ(mirror->get_xPos(), 650);
    EXPECT_EQ(mirror->get_yPos(), 300);
    EXPECT_FALSE(mirror->Present);
    EXPECT_EQ(mirror->direction, "Right");
    EXPECT_EQ(mirror->MapImage->get_frame(), 4); // the past cell of the idle pose

    // Once the player is in the past, the mirror turns to the present, faces opposite to the
    // player, and shows frame 0.
    player->updatePresent(false);
    player->direction = "Right";
    mirror->setMirror(*player);
    EXPECT_TRUE(mirror->Present);
    EXPECT_EQ(mirror->direction, "Left");
    EXPECT_EQ(mirror->MapImage->get_frame(), 0);
}

TEST_F(PlayerModel, DrawingAheadCountsGravityOnlyInAJump) {
    struct Case {
        int jumping;
        double displayY;
    };
    // Interlop(0.5) draws half a step ahead: DisplayX = 50 + 0.5 × 2 = 51. DisplayY adds gravity
    // to vy only in a jump, so 100 + 0.5 × (1 + 0.6533) ≈ 100.8267 when jumping and 100.5
    // otherwise.
    for (const Case& c : {Case{0, 100 + 0.5 * 1}, Case{1, 100 + 0.5 * (1 + 0.98 * 2 / 3)}}) {
        auto m = modelAt(50, 100);
        m->gravity_Vy = 0.98 * 2 / 3;
        m->jumping = c.jumping;
        m->set_vx(2);
        m->update(); // State now "Jumping" or "Moving"
        // The update has moved the model, so its position and speeds are reset to set values
        // before extrapolating.
        m->set_setX(50);
        m->set_setY(100);
        m->set_vx(2);
        m->set_vy(1);
        m->Interlop(0.5);
        EXPECT_NEAR(m->DisplayX, 51, 1e-12) << c.jumping;
        EXPECT_NEAR(m->DisplayY, c.displayY, 1e-12) << c.jumping;
    }
    // At rest, or with t = 0, the drawing position stays.
    auto still = modelAt(50, 100);
    // DisplayY is preset to 7, so the check shows Interlop leaves it untouched.
    still->DisplayY = 7;
    still->Interlop(0.5);
    EXPECT_EQ(still->DisplayY, 7);
}

TEST_F(PlayerModel, DeleteDropsTheGraphic) {
    auto m = modelAt(10, 10);
    // Delete clears both the graphic and MapImage.
    m->Delete();
    EXPECT_EQ(m->get_graphic(), nullptr);
    EXPECT_EQ(m->MapImage, nullptr);
}
