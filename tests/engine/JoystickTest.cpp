/*
 * Checks joystick and touch input reaching Input through stage events. A joystick is made for any
 * device number on first use; its buttons move from pressed to on and from released to off on each
 * Input::update, and a device that sends nothing for 91 steps counts as disconnected. Axis values
 * are stored raw and pass through the dead zone only when read, while ball and hat values are cut
 * on arrival. Touches are kept by id from begin to end. The fixture sets Core::elapsed to one step
 * at 30 per second, 1000 / 30 * 0.001 s.
 */
#include <gtest/gtest.h>

#include "engine/Core.hpp"
#include "engine/utils/Input.hpp"
#include "engine/utils/Joystick.hpp"
#include "platform/JoystickEvent.hpp"
#include "platform/Stage.hpp"
#include "platform/TouchEvent.hpp"

using engine::Core;
using engine::Input;
using engine::JoyButtonState;

namespace {

class JoystickTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::reset();
        Core::stage = &stage;
        Core::elapsed = 1000.0 / 30 * 0.001;
        Input::enable();
    }
    void TearDown() override {
        Input::reset();
        // Puts back the multitouch flag on the shared stage.
        stage.setMultitouchSupported(false);
        Core::stage = nullptr;
    }
    void joy(const char* type, int device, int id, double x = 0, double y = 0) {
        platform::JoystickEvent e(type, false, false, device, id, x, y);
        stage.dispatchEvent(e);
    }
    platform::Stage& stage = platform::Stage::current();
};

TEST_F(JoystickTest, ButtonCycle) {
    // The pad exists before any event, unconnected, with no buttons down and axis 0 at 0.
    engine::Joystick& pad = Input::joystick(0);
    EXPECT_FALSE(pad.get_connected());
    EXPECT_FALSE(pad.check());
    EXPECT_EQ(pad.getAxis(0), 0);

    joy("buttonDown", 0, 3);
    EXPECT_TRUE(pad.pressed(3) && pad.check(3) && pad.check());
    Input::update();
    EXPECT_EQ(pad.buttons.at(3), JoyButtonState::BUTTON_ON);
    EXPECT_FALSE(pad.pressed(3));
    EXPECT_TRUE(pad.check(3));
    joy("buttonUp", 0, 3);
    EXPECT_TRUE(pad.released(3) && pad.released());
    EXPECT_FALSE(pad.check(3));
    Input::update();
    EXPECT_EQ(pad.buttons.at(3), JoyButtonState::BUTTON_OFF);
    // A button that never had an event is neither held, pressed nor released.
    EXPECT_FALSE(pad.check(9) || pad.pressed(9) || pad.released(9));

    // Down and up between two updates: the step sees only the release.
    joy("buttonDown", 0, 4);
    joy("buttonUp", 0, 4);
    // The up overwrote the pressed state before any update could turn it into held.
    EXPECT_EQ(pad.buttons.at(4), JoyButtonState::BUTTON_RELEASED);
}

TEST_F(JoystickTest, TimeoutAfterNinetyOneSilentSteps) {
    // One event connects device 2. After 90 silent updates it is still connected; the 91st
    // disconnects it, and any new event connects it again.
    joy("hatMove", 2, 0, 1, -0.1);
    EXPECT_EQ(Input::get_joysticks(), 1);
    for (int i = 0; i < 90; ++i) Input::update();
    EXPECT_TRUE(Input::joystick(2).get_connected());
    Input::update();
    EXPECT_FALSE(Input::joystick(2).get_connected());
    EXPECT_EQ(Input::get_joysticks(), 0);
    joy("buttonDown", 2, 0);
    EXPECT_EQ(Input::get_joysticks(), 1);
}

TEST_F(JoystickTest, DeadZoneOnBallAndHatAtOnceOnAxesWhenRead) {
    platform::JoystickEvent axes("axisMove", false, false, 1, 0);
    // axisMove carries the whole axis array, which is kept unchanged in axis.
    axes.axis = {0.1, -0.15, 0.5};
    stage.dispatchEvent(axes);
    engine::Joystick& pad = Input::joystick(1);
    EXPECT_EQ(pad.axis[0], 0.1);
    // 0.1 falls inside the dead zone and -0.15 does not; indices 3 and -1 are outside the array
    // and read as 0.
    EXPECT_EQ(pad.getAxis(0), 0);
    EXPECT_EQ(pad.getAxis(1), -0.15);
    EXPECT_EQ(pad.getAxis(2), 0.5);
    EXPECT_EQ(pad.getAxis(3), 0);
    EXPECT_EQ(pad.getAxis(-1), 0);
    joy("ballMove", 1, 0, -0.1, 0.5);
    // Ball and hat drop small values as they arrive: -0.1 and 0.1 become 0, and 0.5 and 1 are
    // kept.
    EXPECT_EQ(pad.ball, platform::Point(0, 0.5));
    joy("hatMove", 1, 0, 1, 0.1);
    EXPECT_EQ(pad.hat, platform::Point(1, 0));
}

TEST_F(JoystickTest, AnyDeviceNumberIsSafe) {
    // Very large and negative device and button numbers are accepted and read back.
    joy("buttonDown", 1 << 30, -5);
    joy("buttonDown", -7, 1 << 30);
    EXPECT_TRUE(Input::joystick(1 << 30).pressed(-5));
    EXPECT_TRUE(Input::joystick(-7).check(1 << 30));
    EXPECT_FALSE(Input::joystick(7).get_connected());  // made on first ask, disconnected
}

// This test has no fixture, so it sets up and resets the stage, multitouch and Input itself.
TEST(TouchInput, BeginMoveEndAndTime) {
    Input::reset();
    auto& stage = platform::Stage::current();
    stage.setMultitouchSupported(true);
    Core::stage = &stage;
    Core::elapsed = 0.5;
    Input::enable();
    ASSERT_TRUE(Input::multiTouchSupported);
    stage.dispatchEvent(platform::TouchEvent("touchBegin", true, false, 4, 400, 300));
    ASSERT_EQ(Input::get_touches().count(4), 1u);
    const engine::Touch& t = *Input::get_touches().at(4);
    EXPECT_TRUE(t.get_pressed());
    Core::camera->setTo(10, 0);
    // The scene position adds the camera offset to the touch's stage x.
    EXPECT_EQ(t.get_sceneX(), t.x + 10);
    Core::camera->setTo(0, 0);
    Input::update();
    EXPECT_FALSE(t.get_pressed());
    // Update clears pressed and adds Core::elapsed to the touch's time: 0.5.
    EXPECT_EQ(t.time(), 0.5);
    stage.dispatchEvent(platform::TouchEvent("touchMove", true, false, 4, 10, 20));
    EXPECT_EQ(t.x, 10);
    stage.dispatchEvent(platform::TouchEvent("touchMove", true, false, 99, 1, 1));  // unknown: ignored
    // touchEnd removes the touch, and an unknown id was ignored by the move before it.
    stage.dispatchEvent(platform::TouchEvent("touchEnd", true, false, 4));
    EXPECT_TRUE(Input::get_touches().empty());
    Input::reset();
    stage.setMultitouchSupported(false);
    Core::stage = nullptr;
}

} // namespace
