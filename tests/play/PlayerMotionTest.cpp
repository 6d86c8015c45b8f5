// The player's motion as the controller and the model make it, step by step,
// on a flat floor: run-up and run-out, jumps held, tapped and from the pad.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "tests/play/PlayerTestFixture.hpp"

using game::MainCharacterController;
using playtest::PlayerOnFloor;

namespace {

class PlayerMotion : public playtest::ActorTest {};

// Horizontal displacement of each of `steps` steps.
std::vector<double> displacements(PlayerOnFloor& p, int steps) {
    std::vector<double> out;
    for (int i = 0; i < steps; ++i) {
        const double before = p.x();
        p.step();
        out.push_back(p.x() - before);
    }
    return out;
}

// Feet heights after each step until the player stands again (at most `limit` steps).
std::vector<double> flight(PlayerOnFloor& p, int limit = 60) {
    std::vector<double> out;
    for (int i = 0; i < limit; ++i) {
        p.step();
        out.push_back(p.height());
        if (p.standing()) break;
    }
    return out;
}

void expectSteps(const std::vector<double>& actual, const std::vector<double>& expected, double tolerance,
                 const char* what) {
    ASSERT_GE(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << what << ", step " << i + 1;
}

} // namespace

// Run-up from a standstill, then the run-out after the input stops: the
// carried speed is clamped to 10/3 after each input pass, so full speed moves
// 10/3 plus the last acceleration; without input the speed shrinks by 0.702.
TEST_F(PlayerMotion, RunUpAndRunOutByKeyboardAndStick) {
    struct Case {
        const char* name;
        bool stick;
        std::vector<double> runUp;
        std::vector<double> runOut;
    };
    const std::vector<Case> cases = {
        // A key press acts at once: the first step already moves.
        {"keyboard", false, {0.7333, 1.4667, 2.2, 2.9333, 3.6667, 4.0667, 4.0667, 4.0667},
         {4.0667, 2.8548, 2.0041, 1.4069, 0.9877}},
        // The stick is polled inside the step, after the move: one step later.
        {"stick", true, {0, 1.1, 2.2, 3.3, 4.4, 4.4333, 4.4333}, {4.4333, 3.1122, 2.1848, 1.5337}},
    };
    for (const Case& c : cases) {
        PlayerOnFloor p;
        game::JoyStickInfo* pad = c.stick ? &connectPad() : nullptr;
        if (pad) pad->Direction = platform::Point(1, 0);
        else p.press(MainCharacterController::KeyRight);
        expectSteps(displacements(p, int(c.runUp.size())), c.runUp, 1e-4, c.name);
        EXPECT_EQ(p.model->direction, "Right") << c.name;
        EXPECT_EQ(p.model->State, "Moving") << c.name;

        if (pad) pad->Direction = platform::Point(0, 0);
        else p.release(MainCharacterController::KeyRight);
        expectSteps(displacements(p, int(c.runOut.size())), c.runOut, 1e-4, c.name);
        displacements(p, 40);
        EXPECT_NEAR(p.model->get_vx(), 0, 1e-5) << c.name;
        EXPECT_EQ(p.model->State, "Idle") << c.name;
    }
}

// Released at full speed, the player runs on for about 13.6 pixels.
TEST_F(PlayerMotion, KeyboardStopDistance) {
    PlayerOnFloor p;
    p.press(MainCharacterController::KeyRight);
    displacements(p, 10);
    p.release(MainCharacterController::KeyRight);
    const double releasedAt = p.x();
    displacements(p, 60);
    EXPECT_NEAR(p.x() - releasedAt, 4.0667 + 2.8548 / (1 - 0.702), 1e-3);
}

// Heights of the feet above the floor, step by step, until the landing.
TEST_F(PlayerMotion, JumpHeightsApexAndLanding) {
    enum class Start { HeldKey, TappedKey, HeldPadButton };
    struct Case {
        const char* name;
        Start start;
        std::vector<double> heights; // after steps 1, 2, ...
        double apex;
        std::size_t apexStep;
        std::size_t landingStep; // the step after which the player stands again
    };
    const std::vector<Case> cases = {
        // Eight held pushes after the step that starts the jump.
        {"held key", Start::HeldKey,
         {4.0133, 8.04, 12.08, 16.1333, 20.2, 24.28, 28.3733, 32.48, 36.6, 40.0667, 42.88, 45.04, 46.5467, 47.4,
          47.6, 47.1467, 46.04, 44.28, 41.8667, 38.8, 35.08, 30.7067, 25.68, 20.0, 13.6667, 6.68, 0},
         47.6, 15, 27},
        // Released before the next step: no push at all.
        {"tapped key", Start::TappedKey, {4.0133, 7.3733, 10.08, 12.1333, 13.5333, 14.28, 14.3733, 13.8133}, 14.3733, 7,
         14},
        // The pad is polled inside the step after the move (the feet sink by
        // one step of gravity first) and the first push comes in the same step.
        {"held pad button", Start::HeldPadButton, {-0.6533, 4.0267, 8.72, 13.4267, 18.1467}, 52.28, 16, 29},
    };
    for (const Case& c : cases) {
        PlayerOnFloor p;
        switch (c.start) {
        case Start::HeldKey:
            p.press(MainCharacterController::KeyUp);
            break;
        case Start::TappedKey:
            p.press(MainCharacterController::KeyUp);
            p.release(MainCharacterController::KeyUp);
            break;
        case Start::HeldPadButton:
            connectPad().ButtonDown("ButtonDown");
            break;
        }
        const std::vector<double> heights = flight(p);
        expectSteps(heights, c.heights, 1e-4, c.name);
        const auto apex = std::max_element(heights.begin(), heights.end());
        EXPECT_NEAR(*apex, c.apex, 1e-4) << c.name;
        EXPECT_EQ(std::size_t(apex - heights.begin()) + 1, c.apexStep) << c.name;
        EXPECT_EQ(heights.size(), c.landingStep) << c.name;
        EXPECT_TRUE(p.standing()) << c.name;
        EXPECT_EQ(heights.back(), 0) << c.name;
    }
}

// The held-jump boost: a push of 2/3 in each update while the jump control is
// held, for as long as the eight updates of IncreaseJump last.
TEST_F(PlayerMotion, HeldJumpPushesOnlyWhileHeldAndNotRunOut) {
    struct Case {
        const char* name;
        std::vector<bool> held; // jump control held during steps 1, 2, ...
        int pushes;
    };
    const std::vector<Case> cases = {
        {"held throughout", {true, true, true, true, true, true, true, true, true, true}, 8},
        {"released after 3", {true, true, true, false, false, false, false, false, false, false}, 3},
        {"pressed again at 6", {true, true, true, false, false, true, true, true, true, true}, 6},
        {"pressed again after it ran out", {true, true, true, false, false, false, false, false, true, true}, 3},
    };
    const double g = game::Constants::SpeedAdj * 0.98;
    for (const Case& c : cases) {
        PlayerOnFloor p;
        p.model->set_setY(100); // high in the air: the floor is never reached
        p.model->jumping = 0;
        bool down = false;
        for (std::size_t i = 0; i < c.held.size(); ++i) {
            if (c.held[i] && !down) p.press(MainCharacterController::KeyUp);
            if (!c.held[i] && down) p.release(MainCharacterController::KeyUp);
            down = c.held[i];
            p.model->update();
        }
        const double steps = double(c.held.size());
        EXPECT_NEAR(p.model->get_vy(), MainCharacterController::JUMP_FORCE + steps * g - c.pushes * 2.0 / 3.0, 1e-9)
            << c.name;
        EXPECT_EQ(p.model->IncreaseJump, 0) << c.name;
    }
}
