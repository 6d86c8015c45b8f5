// Controller bindings, the four default layouts and the translation of pad events.

#include "game/foundation/Constants.hpp"
#include "game/foundation/CustomJoyStickEvent.hpp"
#include "game/foundation/JoyStickConfig.hpp"
#include "game/foundation/JoyStickController.hpp"
#include "platform/Serializer.hpp"

#include <gtest/gtest.h>

using namespace game;

namespace {

// Each binding is written as its name and button number, or for an axis binding as "axis" and its
// X axis, so that whole layouts compare as one list.
std::vector<std::string> describe(const JoyStickConfig& config) {
    std::vector<std::string> out;
    for (const auto& b : *config.Buttons)
        out.push_back(b->Name + (b->isAxis ? ":axis" + std::to_string(b->AxisInfo->AxisX) : ":" + std::to_string(b->ButtonNum)));
    return out;
}

// Both triggers share axis 2 in this layout. A Player1 of -1 means no pad is active yet. Movement
// lives in MovementStick rather than in Buttons, and ButtonDown is the same object as the list's
// first entry.
TEST(JoyStickConfigTest, NewConfigHoldsTheXboxLayoutUnnamed) {
    JoyStickConfig config;
    EXPECT_EQ(describe(config),
              (std::vector<std::string>{"ButtonDown:0", "ButtonRight:1", "ButtonUp:2", "ButtonLeft:3", "LeftShoulder:4",
                                        "RightShoulder:5", "LeftTrigger:axis2", "RightTrigger:axis2", "Select:6",
                                        "Start:7", "LeftAxis:8", "RightAxis:9"}));
    EXPECT_TRUE(config.IgnoreAxis.empty());
    EXPECT_FALSE(config.IgnoreAxisForButtons);
    EXPECT_EQ(config.ControllerType, "");
    EXPECT_EQ(config.Player1, -1);
    EXPECT_DOUBLE_EQ(config.Tolerance, 0.25);
    EXPECT_TRUE(config.MovementStick->isValidMovement());
    EXPECT_EQ(config.findButton("Move"), nullptr);
    EXPECT_EQ(config.ButtonDown, (*config.Buttons)[0]);
}

// A layout rewrites the bindings inside the same Buttons list, so holders of the list see the
// change, and a repeated call changes nothing. The Ouya layout binds the triggers as plain buttons
// and ignores axes 2 and 5 for buttons. An unknown layout name returns false.
TEST(JoyStickConfigTest, LayoutsReplaceTheBindingsAndLeaveTheName) {
    JoyStickConfig config;
    auto list = config.Buttons;
    config.SetOuyaButtons();
    config.SetOuyaButtons();
    EXPECT_EQ(config.Buttons, list);
    EXPECT_EQ(describe(config),
              (std::vector<std::string>{"ButtonDown:0", "ButtonRight:3", "ButtonUp:2", "ButtonLeft:1",
                                        "LeftShoulder:12", "RightShoulder:13", "LeftTrigger:2", "RightTrigger:5",
                                        "Select:6", "Start:14", "LeftAxis:6", "RightAxis:7"}));
    EXPECT_EQ(config.IgnoreAxis, (std::vector<int>{2, 5}));
    EXPECT_TRUE(config.IgnoreAxisForButtons);
    EXPECT_EQ(config.ControllerType, "");
    config.SetPS3Buttons();
    EXPECT_EQ(describe(config)[0], "ButtonDown:14");
    EXPECT_EQ(describe(config)[9], "Start:3");
    config.SetLogitechButtons();
    EXPECT_EQ(describe(config)[3], "ButtonLeft:0");
    EXPECT_EQ(describe(config)[11], "RightAxis:11");
    EXPECT_FALSE(config.SetLayout("Gamecube"));
}

// DeepCopy builds a new Buttons list of fresh binding objects with equal contents, and it copies
// the name, the ignored axes and Player1. It copies into the existing MovementStick, and it leaves
// ButtonDown on the copy's old binding, number 0 rather than the PS3 layout's 14.
TEST(JoyStickConfigTest, DeepCopyIsIndependent) {
    JoyStickConfig source;
    source.SetPS3Buttons();
    source.ControllerType = "PS3";
    source.findButton("Start")->ButtonNum = 11;
    source.IgnoreAxis = {4};
    source.Player1 = 2;

    JoyStickConfig copy;
    auto movement = copy.MovementStick;
    auto oldButtons = copy.Buttons;
    copy.DeepCopy(source);
    EXPECT_EQ(copy.MovementStick, movement);
    EXPECT_NE(copy.Buttons, oldButtons);
    EXPECT_EQ(describe(copy), describe(source));
    EXPECT_EQ(copy.ControllerType, "PS3");
    EXPECT_EQ(copy.IgnoreAxis, (std::vector<int>{4}));
    EXPECT_EQ(copy.Player1, 2);
    for (std::size_t i = 0; i < copy.Buttons->size(); ++i) EXPECT_NE((*copy.Buttons)[i], (*source.Buttons)[i]);
    EXPECT_EQ(copy.ButtonDown->ButtonNum, 0) << "the action fields keep the copy's own layout";

    // Edits on the copy must not reach the source's bindings or its movement stick.
    copy.findButton("Start")->ButtonNum = 4;
    copy.MovementStick->AxisInfo->AxisX = 7;
    EXPECT_EQ(source.findButton("Start")->ButtonNum, 11);
    EXPECT_EQ(source.MovementStick->AxisInfo->AxisX, 0);

    // A missing binding (a damaged record) copies nothing.
    EXPECT_FALSE(copy.MovementStick->DeepCopy(std::shared_ptr<JoyStickButtonInfo>()));
    EXPECT_EQ(copy.MovementStick->AxisInfo->AxisX, 7);
}

// ControllerChanged is set only when the value actually changes, so a second call with true leaves
// it cleared.
TEST(JoyStickConfigTest, UseControllerMarksAChangeOnce) {
    JoyStickConfig config;
    config.set_UseController(true);
    EXPECT_TRUE(config.ControllerChanged);
    config.ControllerChanged = false;
    config.set_UseController(true);
    EXPECT_FALSE(config.ControllerChanged);
}

// A binding survives a trip through the serializer with its name, axis flag, axis info and button
// number. The button image is not carried, and a value that is not a binding record reads back as
// null.
TEST(JoyStickConfigTest, BindingHooksRoundTrip) {
    JoyStickButtonInfo axis("LeftTrigger", true, std::make_shared<JoyStickAxisInfo>("Double", 3, 4, -1), 2);
    auto text = platform::Serializer::run(axis.serialize());
    auto back = JoyStickButtonInfo::unserialize(platform::Unserializer::run(text));
    ASSERT_TRUE(back && back->AxisInfo);
    EXPECT_EQ(back->Name, "LeftTrigger");
    EXPECT_TRUE(back->isAxis);
    EXPECT_EQ(back->AxisInfo->AxisType, "Double");
    EXPECT_EQ(back->AxisInfo->AxisY, 4);
    EXPECT_EQ(back->AxisInfo->LastChange, 3);
    EXPECT_EQ(back->ButtonNum, 2);
    EXPECT_EQ(back->ButtonImage, nullptr);
    EXPECT_EQ(JoyStickButtonInfo::unserialize(platform::SerialValue(3)), nullptr);
}

// Pad events on a stage of our own, translated by the bindings in Constants.
class Translation : public ::testing::Test {
protected:
    // The controller reads Constants::StickConfig when each event arrives, so a layout changed
    // after Load still applies. "+" marks events with Up set, which is what a press produces here.
    void SetUp() override {
        Constants::StickConfig = std::make_shared<JoyStickConfig>();
        controller.Load(&stage);
        controller.addEventListener<CustomJoyStickEvent>(CustomJoyStickEvent::JOYSTICK, [this](CustomJoyStickEvent& e) {
            sent.push_back(e.Action + (e.Up ? "+" : "-"));
        });
    }
    // StickConfig is global, so it is dropped here to keep the next test from inheriting a layout.
    void TearDown() override { Constants::StickConfig.reset(); }

    void button(const char* type, int id, int device = 0) {
        platform::JoystickEvent e(type, false, false, device, id);
        stage.dispatchEvent(e);
    }
    void axes(std::vector<double> values, int device = 0) {
        platform::JoystickEvent e(platform::JoystickEvent::AXIS_MOVE, false, false, device);
        e.axis = std::move(values);
        stage.dispatchEvent(e);
    }
    JoyStickInfo& pad(int device = 0) { return *controller.pad(device); }

    platform::EventDispatcher stage;
    JoyStickController controller;
    std::vector<std::string> sent;
};

// A press released before the next poll still reads as held and new until UpdateButtons runs, so a
// tap shorter than a frame is seen once. A key already held through a poll goes away at once on
// release.
TEST_F(Translation, PressAndReleaseBeforeAPollIsSeenOnce) {
    button(platform::JoystickEvent::BUTTON_DOWN, 0);
    button(platform::JoystickEvent::BUTTON_UP, 0);
    EXPECT_EQ(sent, (std::vector<std::string>{"ButtonDown+", "ButtonDown-"}));
    EXPECT_TRUE(pad().HasNewButton("ButtonDown"));
    EXPECT_TRUE(pad().HasButton("ButtonDown"));
    pad().UpdateButtons();
    EXPECT_FALSE(pad().HasButton("ButtonDown"));

    button(platform::JoystickEvent::BUTTON_DOWN, 7);
    pad().UpdateButtons();
    EXPECT_TRUE(pad().HasButton("Start"));
    EXPECT_FALSE(pad().HasNewButton("Start"));
    button(platform::JoystickEvent::BUTTON_UP, 7);
    EXPECT_FALSE(pad().HasButton("Start")) << "released after a poll: gone at once";

    // Pressed again while waiting for removal: one entry, removed at the next poll.
    button(platform::JoystickEvent::BUTTON_DOWN, 6);
    // Pressing again while the entry waits for removal leaves one entry in KeysDown, and the next
    // poll still removes it.
    button(platform::JoystickEvent::BUTTON_UP, 6);
    button(platform::JoystickEvent::BUTTON_DOWN, 6);
    EXPECT_EQ(pad().KeysDown.size(), 1u);
    pad().UpdateButtons();
    EXPECT_FALSE(pad().HasButton("Select"));
}

// In the Ouya layout button 6 is bound to both Select and LeftAxis, so one press sends both, in
// binding order. A button with no binding sends nothing.
TEST_F(Translation, OneButtonSeveralActions) {
    Constants::StickConfig->SetOuyaButtons();
    button(platform::JoystickEvent::BUTTON_DOWN, 6);
    EXPECT_EQ(sent, (std::vector<std::string>{"Select+", "LeftAxis+"}));
    EXPECT_TRUE(pad().HasButton("Select"));
    EXPECT_TRUE(pad().HasButton("LeftAxis"));
    button(platform::JoystickEvent::BUTTON_DOWN, 99);
    EXPECT_EQ(sent.size(), 2u);
}

// Each axis event sends Move. With the default tolerance of 0.25, the reading (0.3, -0.2) becomes
// the Direction. The triggers on axis 2 count as pressed at 0 and stay pressed at -0.99, so no
// trigger event comes then, and only -1 releases them.
TEST_F(Translation, AxisThresholds) {
    axes({0.3, -0.2, 0.0});
    EXPECT_EQ(sent, (std::vector<std::string>{"Move+", "LeftTrigger+", "RightTrigger+"}));
    EXPECT_EQ(pad().Direction, platform::Point(0.3, -0.2));
    sent.clear();
    axes({0, 0, -0.99});
    EXPECT_EQ(sent, (std::vector<std::string>{"Move+"}));
    sent.clear();
    axes({0, 0, -1.0});
    EXPECT_EQ(sent, (std::vector<std::string>{"Move+", "LeftTrigger-", "RightTrigger-"}));
    sent.clear();
    pad().UpdateButtons();
    // A movement binding to axes the pad lacks reads 0; a trigger it lacks counts as pressed.
    Constants::StickConfig->MovementStick->AxisInfo->AxisX = 9;
    axes({0.7, 0.4});
    EXPECT_EQ(pad().Direction, platform::Point(0, 0.4));
    EXPECT_EQ(sent, (std::vector<std::string>{"Move+", "LeftTrigger+", "RightTrigger+"}));
}

// A button on a device makes that device Player1 and creates only its pad. A hat move on device 0
// takes Player1 back and sets the Direction from the hat. Devices -1 and 100000 are ignored, and
// the pad list stays within four.
TEST_F(Translation, SwitchingTheActivePadAndIgnoringStrangeDevices) {
    button(platform::JoystickEvent::BUTTON_DOWN, 0, 3);
    EXPECT_EQ(Constants::StickConfig->Player1, 3);
    EXPECT_EQ(controller.pad(0), nullptr);
    ASSERT_NE(controller.pad(3), nullptr);
    platform::JoystickEvent hat(platform::JoystickEvent::HAT_MOVE, false, false, 0, 0, 1, 0);
    stage.dispatchEvent(hat);
    EXPECT_EQ(Constants::StickConfig->Player1, 0);
    EXPECT_EQ(pad().Direction, platform::Point(1, 0));

    button(platform::JoystickEvent::BUTTON_DOWN, 0, 100000);
    button(platform::JoystickEvent::BUTTON_DOWN, 0, -1);
    EXPECT_EQ(Constants::StickConfig->Player1, 0);
    EXPECT_LE(controller.JoySticks.size(), 4u);

    controller.RemoveAllButtons();
    // RemoveAllButtons clears only the active pad, so pad 3 keeps its button.
    EXPECT_TRUE(controller.pad(3)->HasButton("ButtonDown")) << "only Player1's pad is cleared";
}

// A second Load adds no second listener, and UnLoad takes the listeners off the stage.
TEST_F(Translation, LoadTwiceListensOnceAndUnloadStops) {
    controller.Load(&stage);
    button(platform::JoystickEvent::BUTTON_DOWN, 1);
    EXPECT_EQ(sent.size(), 1u);
    controller.UnLoad();
    button(platform::JoystickEvent::BUTTON_DOWN, 2);
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_FALSE(stage.hasEventListener(platform::JoystickEvent::BUTTON_DOWN));
}

// Equal components resolve to "Down" and a larger x to "Right". A lone component of 0.5 gives
// "None", and so does no reading at all. UnLoad on a controller that was never loaded must not
// fail.
TEST(JoyStickControllerTest, Orientation) {
    JoyStickController c;
    EXPECT_EQ(c.GetOriention(platform::Point(0.6, 0.6)), "Down");
    EXPECT_EQ(c.GetOriention(platform::Point(0.6, 0.5)), "Right");
    EXPECT_EQ(c.GetOriention(platform::Point(-0.5, 0)), "None");
    EXPECT_EQ(c.GetOriention(std::nullopt), "None");
    JoyStickController unloaded;
    unloaded.UnLoad();
}

} // namespace
