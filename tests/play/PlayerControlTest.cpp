// What the controller makes of keys and pad input, and how the view wires the
// stage and the model's steps to it.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/play/PlayerTestFixture.hpp"

using game::MainCharacterController;
using playtest::PlayerOnFloor;
using K = game::MainCharacterController;

namespace {

class PlayerControl : public playtest::ActorTest {};

} // namespace

TEST_F(PlayerControl, EraSwapOncePerPressAndOnlyWhenEnabled) {
    struct Case {
        const char* name;
        bool actionEnabled;
        bool pad;
        bool swaps;
    };
    for (const Case& c : {Case{"key Z", true, false, true}, Case{"pad ButtonLeft", true, true, true},
                          Case{"key Z, swaps off", false, false, false},
                          Case{"pad ButtonLeft, swaps off", false, true, false}}) {
        PlayerOnFloor p;
        p.controller->ActionEnabled = c.actionEnabled;
        game::JoyStickInfo* pad = c.pad ? &connectPad() : nullptr;
        auto press = [&] {
            if (pad) pad->ButtonDown("ButtonLeft");
            else p.press(K::KeyZ);
        };
        press();
        p.step();
        EXPECT_EQ(p.model->EpochflippedHit, c.swaps) << c.name;
        // The level consumes the request; the held control asks for no other.
        p.model->EpochflippedHit = false;
        press(); // the platform's key repeat, or the button still down
        for (int i = 0; i < 3; ++i) p.step();
        EXPECT_FALSE(p.model->EpochflippedHit) << c.name;
    }
}

TEST_F(PlayerControl, JumpOnlyFromTheGroundWithOneSound) {
    PlayerOnFloor p;
    p.step();
    p.press(K::KeyUp);
    EXPECT_EQ(p.model->jumping, 1);
    EXPECT_NEAR(p.model->get_vy(), K::JUMP_FORCE, 1e-12);
    EXPECT_EQ(p.model->IncreaseJump, 8);
    p.step();
    p.step();
    // W pressed in the air: no second jump, no sound.
    const double vy = p.model->get_vy();
    p.press(K::KeyW);
    EXPECT_EQ(p.model->jumping, 1);
    EXPECT_NEAR(p.model->get_vy(), vy, 1e-12);
    EXPECT_EQ(sounds->played, std::vector<std::string>{"Jump"});
}

TEST_F(PlayerControl, DropThroughOnlyFromTheGround) {
    for (int key : {K::KeyDown, K::KeyS}) {
        PlayerOnFloor p;
        p.step();
        p.press(key);
        EXPECT_EQ(p.model->jumping, 1) << key;
        EXPECT_EQ(p.model->GoThroughUp, 1) << key;
        p.release(key);

        // In the air nothing happens.
        p.model->GoThroughUp = 0;
        p.press(key);
        EXPECT_EQ(p.model->jumping, 1) << key;
        EXPECT_EQ(p.model->GoThroughUp, 0) << key;
    }
}

TEST_F(PlayerControl, HorizontalKeysAndFacing) {
    struct Case {
        std::vector<int> held;
        double acceleration;
        const char* direction;
    };
    const double a = K::KeyAcceleration;
    for (const Case& c : {Case{{K::KeyLeft}, -a, "Left"}, Case{{K::KeyA}, -a, "Left"}, Case{{K::KeyRight}, a, "Right"},
                          Case{{K::KeyD}, a, "Right"}, Case{{K::KeyRight, K::KeyLeft}, -a, "Left"},
                          Case{{K::KeyD, K::KeyA}, -a, "Left"}, Case{{}, 0, ""}}) {
        PlayerOnFloor p;
        for (int key : c.held) p.press(key);
        p.step();
        EXPECT_NEAR(p.model->acceleration_X, c.acceleration, 1e-12) << c.held.size();
        EXPECT_EQ(p.model->direction, c.direction) << c.held.size();
    }
}

TEST_F(PlayerControl, StickDeadZoneDropsAndRepeatedJumps) {
    PlayerOnFloor p;
    game::JoyStickInfo& pad = connectPad();

    // Inside the dead zone the stick counts as centred and is written back so.
    pad.Direction = platform::Point(0.2, -0.2);
    p.step();
    EXPECT_EQ(pad.Direction->x, 0);
    EXPECT_EQ(pad.Direction->y, 0);
    EXPECT_EQ(p.model->acceleration_X, 0);
    EXPECT_TRUE(p.standing());

    // Pushed down: one drop per push.
    pad.Direction = platform::Point(0, 0.9);
    p.step();
    EXPECT_EQ(p.model->GoThroughUp, 1);
    p.model->GoThroughUp = 0;
    for (int i = 0; i < 60; ++i) p.step(); // back on the floor, stick still down
    EXPECT_TRUE(p.standing());
    EXPECT_EQ(p.model->GoThroughUp, 0);
    pad.Direction = platform::Point(0, 0.1); // back within the dead zone
    p.step();
    pad.Direction = platform::Point(0, 0.9);
    p.step();
    EXPECT_EQ(p.model->GoThroughUp, 1);

    // Held up: a new jump at every landing.
    PlayerOnFloor q;
    pad.Direction = platform::Point(0, -1);
    int takeOffs = 0;
    bool wasStanding = true;
    for (int i = 0; i < 90; ++i) {
        q.step();
        if (wasStanding && !q.standing()) ++takeOffs;
        wasStanding = q.standing();
    }
    EXPECT_EQ(takeOffs, 4); // a pad jump lasts 29 steps including the landing step
    EXPECT_EQ(sounds->played.size(), 4u);
}

TEST_F(PlayerControl, InteractFollowsXOrTheButton) {
    PlayerOnFloor p;
    p.press(K::KeyX);
    EXPECT_TRUE(p.model->InteractPressed);
    p.step();
    EXPECT_TRUE(p.model->InteractPressed);
    p.release(K::KeyX);
    p.step();
    EXPECT_FALSE(p.model->InteractPressed);

    game::JoyStickInfo& pad = connectPad();
    pad.ButtonDown("ButtonRight");
    p.step();
    EXPECT_TRUE(p.model->InteractPressed);
    p.step();
    EXPECT_TRUE(p.model->InteractPressed); // still held
    pad.ButtonUp("ButtonRight");
    p.step();
    EXPECT_FALSE(p.model->InteractPressed);
}

TEST_F(PlayerControl, InputKindFollowsTheLastControlUsed) {
    PlayerOnFloor p;
    game::JoyStickInfo& pad = connectPad();
    auto& config = *game::Constants::StickConfig;
    pad.Direction = platform::Point(0.5, 0);
    p.step();
    EXPECT_TRUE(config.get_UseController());
    pad.Direction = platform::Point(0, 0);
    p.press(K::KeyLeft);
    EXPECT_FALSE(config.get_UseController());
    p.release(K::KeyLeft);
    p.press(K::KeyX); // not a movement key: no change
    EXPECT_FALSE(config.get_UseController());
    pad.ButtonDown("ButtonDown");
    p.step();
    EXPECT_TRUE(config.get_UseController());
}

TEST_F(PlayerControl, NoMovementWhileDyingOrDisabled) {
    // The level's loss: input off and the model dying, in one go.
    PlayerOnFloor p;
    p.press(K::KeyRight);
    for (int i = 0; i < 8; ++i) p.step();
    p.controller->MovementEnabled = false;
    p.controller->ActionEnabled = false;
    p.model->acceleration_Y = 0.5;
    p.model->Dead();
    p.press(K::KeyLeft);
    p.press(K::KeyZ);
    double vx = p.model->get_vx();
    for (int i = 0; i < 3; ++i) {
        p.step();
        EXPECT_EQ(p.model->acceleration_X, 0);
        EXPECT_EQ(p.model->acceleration_Y, 0);
        EXPECT_NEAR(p.model->get_vx(), vx * K::RunOut, 1e-12); // the speed runs out
        vx = p.model->get_vx();
    }
    EXPECT_FALSE(p.model->EpochflippedHit);

    // Movement off: keys move nothing, the stick still turns the player.
    PlayerOnFloor q;
    q.controller->MovementEnabled = false;
    q.press(K::KeyRight);
    q.press(K::KeyUp);
    q.press(K::KeyDown);
    q.step();
    EXPECT_EQ(q.model->acceleration_X, 0);
    EXPECT_TRUE(q.standing());
    EXPECT_EQ(q.model->GoThroughUp, 0);
    EXPECT_FALSE(q.model->UpPressed);
    connectPad().Direction = platform::Point(-1, 0);
    q.step();
    EXPECT_EQ(q.model->acceleration_X, 0);
    EXPECT_EQ(q.model->direction, "Left");
}

TEST_F(PlayerControl, ViewDeleteDropsEverySubscription) {
    PlayerOnFloor p;
    p.view->Delete();
    EXPECT_FALSE(p.stage.hasEventListener(platform::KeyboardEvent::KEY_DOWN));
    EXPECT_FALSE(p.stage.hasEventListener(platform::KeyboardEvent::KEY_UP));
    EXPECT_FALSE(p.model->hasEventListener("update"));
    p.press(K::KeyRight);
    p.step();
    EXPECT_FALSE(p.controller->isHeld(K::KeyRight));
    EXPECT_EQ(p.model->acceleration_X, 0);

    // A view dropped without Delete leaves no listener behind either.
    auto model = game::MainCharacterModel::create();
    auto controller = std::make_shared<MainCharacterController>(model);
    platform::EventDispatcher stage;
    std::make_shared<game::MainCharacterView>(model, controller, &stage).reset();
    EXPECT_FALSE(stage.hasEventListener(platform::KeyboardEvent::KEY_DOWN));
    EXPECT_FALSE(model->hasEventListener("update"));
}

TEST_F(PlayerControl, KeyCodesOutsideTheListAreHarmless) {
    PlayerOnFloor p;
    p.release(500); // a release of a key never pressed, a negative code: ignored
    p.release(-1);
    p.press(-5);
    p.press(500);
    EXPECT_TRUE(p.controller->isHeld(500));
    EXPECT_FALSE(p.controller->isHeld(-5));
    p.controller->Delete();
    p.press(K::KeyUp);
    p.step(); // a deleted controller does nothing
    EXPECT_TRUE(p.standing());
}

// While play is paused the controller takes no action and queues none; what is still
// held when play resumes acts only from its next press, however often the platform
// repeats a held key's key-down. Keyboard and pad alike.
TEST_F(PlayerControl, NothingReachesThePlayerWhilePausedNorFromKeysHeldOverIt) {
    for (const bool usePad : {false, true}) {
        SCOPED_TRACE(usePad ? "pad" : "keyboard");
        PlayerOnFloor p;
        game::JoyStickInfo* pad = usePad ? &connectPad() : nullptr;
        p.step();
        if (!pad) p.press(K::KeyX); // held since before the pause
        p.controller->suspend();
        // Menu work: move down and up, confirm, walk.
        if (pad) {
            pad->Direction = platform::Point(0.9, -0.9);
            pad->ButtonDown("ButtonLeft");
            pad->ButtonDown("ButtonDown");
        } else {
            for (int k : {K::KeyDown, K::KeyUp, K::KeyZ, K::KeyRight}) p.press(k);
        }
        p.controller->resume();
        EXPECT_FALSE(p.model->EpochflippedHit);
        EXPECT_EQ(p.model->GoThroughUp, 0);
        for (int i = 0; i < 3; ++i) {
            p.step();
            // The keyboard's repeats of the keys held over the pause.
            if (!pad)
                for (int k : {K::KeyX, K::KeyDown, K::KeyUp, K::KeyZ, K::KeyRight}) p.press(k);
        }
        p.step();
        EXPECT_FALSE(p.model->EpochflippedHit) << "held over the pause";
        EXPECT_TRUE(p.standing());
        EXPECT_EQ(p.model->GoThroughUp, 0);
        EXPECT_FALSE(p.model->InteractPressed);
        EXPECT_EQ(p.model->acceleration_X, 0);
        EXPECT_NEAR(p.x(), 100, 1e-9);

        // Let go, then press again: it acts.
        if (pad) {
            pad->Direction = platform::Point(0, 0);
            pad->ButtonUp("ButtonLeft");
            pad->ButtonUp("ButtonDown");
            p.step();
            pad->ButtonDown("ButtonLeft");
            pad->Direction = platform::Point(0.9, 0);
        } else {
            for (int k : {K::KeyZ, K::KeyRight}) p.release(k);
            for (int k : {K::KeyZ, K::KeyRight}) p.press(k);
        }
        p.step();
        EXPECT_TRUE(p.model->EpochflippedHit);
        EXPECT_GT(p.model->acceleration_X, 0);
    }
}

// The key that closes the menu may reach the controller after the level has resumed
// play (listener order): until the next step it still counts as menu work.
TEST_F(PlayerControl, TheKeyThatResumesPlayIsNotPlayersInput) {
    PlayerOnFloor p;
    p.controller->suspend();
    p.controller->resume();
    p.press(K::KeyZ);
    p.press(K::KeyUp);
    p.step();
    EXPECT_FALSE(p.model->EpochflippedHit);
    EXPECT_TRUE(p.standing());
    p.release(K::KeyZ);
    p.press(K::KeyZ);
    EXPECT_TRUE(p.model->EpochflippedHit);
}

// Keys already held when a level starts (walking on from the last room) act from its
// first step, as if pressed then.
TEST_F(PlayerControl, KeysHeldWhenTheControllerStartsActAtOnce) {
    PlayerOnFloor p;
    game::HeldKeys held;
    held.press(K::KeyRight);
    p.controller->holdKeys(held);
    p.step();
    EXPECT_GT(p.model->acceleration_X, 0);
    p.step();
    EXPECT_GT(p.x(), 100);
    p.release(K::KeyRight);
    p.step();
    EXPECT_EQ(p.model->acceleration_X, 0);
}
