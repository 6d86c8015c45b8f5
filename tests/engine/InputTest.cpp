/*
 * Checks the static Input class as keyboard and mouse events arrive through the process stage's
 * dispatch. Each event updates held keys, per-step pressed and released flags, the typed text in
 * keyString and lastKey; Input::update ends a step and clears the per-step flags. Code -1 means
 * any key, in checks and in named controls. Input::enable registers its listeners only when
 * Core::stage is set, and only once, which is why the fixture sets the stage before enabling and
 * resets both after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Core.hpp"
#include "engine/utils/Input.hpp"
#include "engine/utils/Key.hpp"
#include "platform/KeyboardEvent.hpp"
#include "platform/MouseEvent.hpp"
#include "platform/Stage.hpp"

using engine::Core;
using engine::Input;

namespace {

// Input listening on the process stage; events go through the stage's dispatch.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clearing Input first removes listeners and state left by an earlier test; Core::stage
        // must be set before enable or no listener is added.
        Input::reset();
        Core::stage = &stage;
        Input::enable();
    }
    void TearDown() override {
        Input::reset();
        Core::stage = nullptr;
    }
    // A key with a real char code, as our platform sends it.
    void key(const char* type, int code, bool shift = false) {
        // Space and digits keep their own char code and letters 65 to 90 become lower case (+32)
        // unless shift is given, so 66 types "b"; any other key sends char code 0.
        int charCode = (code == 32 || (code >= 48 && code <= 57)) ? code : 0;
        if (code >= 65 && code <= 90) charCode = shift ? code : code + 32;
        raw(type, charCode, code, shift);
    }
    void raw(const char* type, int charCode, int keyCode, bool shift = false) {
        // The KeyboardEvent arguments are positional, with shift as the last one.
        platform::KeyboardEvent e(type, true, false, charCode, keyCode, false, false, shift);
        stage.dispatchEvent(e);
    }
    void mouse(const char* type, int delta = 0) {
        platform::MouseEvent e(type, true, false, 0, 0, false, delta);
        stage.dispatchEvent(e);
    }
    // Stage::current() is one shared stage, the same one that Core::stage points to during the
    // test.
    platform::Stage& stage = platform::Stage::current();
};

// A down and an up in the same step set both flags, but check is false because the up came last;
// -1 reports that some key was pressed.
TEST_F(InputTest, PressAndReleaseWithinOneStepAreBothSeenForOneStep) {
    key("keyDown", 65);
    key("keyUp", 65);
    EXPECT_TRUE(Input::pressed(65));
    EXPECT_TRUE(Input::released(65));
    EXPECT_FALSE(Input::check(65));
    EXPECT_TRUE(Input::pressed(-1));
    Input::update();
    EXPECT_FALSE(Input::pressed(65));
    EXPECT_FALSE(Input::released(65));
    EXPECT_FALSE(Input::check(65));
    EXPECT_FALSE(Input::pressed(-1));
}

TEST_F(InputTest, RepeatsCountOnceButTypeEveryTime) {
    // Repeated downs while the key is held count as one press, yet each one types a character.
    key("keyDown", 66);
    key("keyDown", 66);
    key("keyDown", 66);
    EXPECT_TRUE(Input::pressed(66));
    EXPECT_EQ(Input::keyString, "bbb");
    Input::update();
    // After update, a repeated down is no new press, and the key still counts as held.
    key("keyDown", 66);
    EXPECT_FALSE(Input::pressed(66));
    EXPECT_TRUE(Input::check(66));
    EXPECT_TRUE(Input::check(-1));
    key("keyUp", 66);
    // Three downs and one up leave no key held, so each key is held once rather than once per
    // down.
    EXPECT_FALSE(Input::check(-1));  // held once, released once
    EXPECT_EQ(Input::lastKey, 66);
}

TEST_F(InputTest, TypedTextShiftCapsBackspaceAndLimit) {
    // Input flips letter case while code 20 is held: upper case 66 with shift becomes "b", and
    // lower case 99 becomes "C".
    key("keyDown", 65, true);  // Shift without Caps Lock: upper case
    key("keyDown", 20);        // Caps Lock held
    key("keyDown", 66, true);  // Shift and Caps Lock: lower case
    key("keyDown", 67);        // Caps Lock alone: upper case
    key("keyDown", 49);
    key("keyDown", 37);        // arrows type nothing
    EXPECT_EQ(Input::keyString, "AbC1");
    // Six backspaces on four characters leave the text empty; the extra ones do nothing.
    for (int i = 0; i < 6; ++i) key("keyDown", 8);
    EXPECT_EQ(Input::keyString, "");
    key("keyUp", 20);

    // At 101 characters a new one drops the first, so the length stays 101 and the leading 'F' is
    // gone.
    Input::keyString = std::string(101, 'x');
    Input::keyString[0] = 'F';
    key("keyDown", 65);
    EXPECT_EQ(Input::keyString.size(), 101u);
    EXPECT_EQ(Input::keyString.front(), 'x');
    EXPECT_EQ(Input::keyString.back(), 'a');
}

// Some charCode and keyCode pairs map to another key code; a pair with a real char code that is
// not in the table keeps its own key code. Each case also checks that the key is held after its
// down and not after its up.
TEST_F(InputTest, CorrectionTableAppliesToOddCodesAndStaysInertForRealCharCodes) {
    struct Case { int charCode, keyCode, expected; };
    const Case cases[] = {
        {0, 68, 37},     // corrected to Left
        {0, 85, 117},    // F6
        {52, 68, 100},   // numeric pad 4
        {126, 233, 192}, // tilde
        {100, 68, 68},   // a real "d": no entry, stays 68
        {0, 37, 37},     // a real Left arrow
        {49, 49, 49},    // a real "1"
        {0, 112, 112},   // a real F1
    };
    for (const auto& c : cases) {
        raw("keyDown", c.charCode, c.keyCode);
        EXPECT_EQ(Input::lastKey, c.expected) << c.charCode << "_" << c.keyCode;
        EXPECT_TRUE(Input::check(c.expected));
        raw("keyUp", c.charCode, c.keyCode);
        EXPECT_FALSE(Input::check(c.expected));
    }
    // "0_69" is ignored in full.
    Input::update();
    // Setting lastKey to 5 shows that the ignored event writes nothing at all.
    Input::lastKey = 5;
    raw("keyDown", 0, 69);
    EXPECT_EQ(Input::lastKey, 5);
    EXPECT_FALSE(Input::check(-1));
    EXPECT_FALSE(Input::pressed(-1));
    // A real "e" (char code 101) is an ordinary key.
    raw("keyDown", 101, 69);
    EXPECT_TRUE(Input::check(69));
}

TEST_F(InputTest, NamedControls) {
    // A name holds a list of codes and is true when any of them is.
    Input::define("walk", {37, 39});
    EXPECT_FALSE(Input::check("walk"));
    EXPECT_FALSE(Input::check("never defined"));
    key("keyDown", 39);
    EXPECT_TRUE(Input::check("walk"));
    EXPECT_TRUE(Input::pressed("walk"));
    Input::update();
    EXPECT_TRUE(Input::check("walk"));
    EXPECT_FALSE(Input::pressed("walk"));
    key("keyUp", 39);
    EXPECT_TRUE(Input::released("walk"));
    EXPECT_FALSE(Input::check("walk"));

    Input::define("walk", {38});  // replaces the binding
    key("keyDown", 37);
    EXPECT_FALSE(Input::check("walk"));
    // A binding of -1 follows any key, and 37 went down in this step.
    Input::define("any", {-1});
    EXPECT_TRUE(Input::check("any"));
    EXPECT_TRUE(Input::pressed("any"));
}

TEST_F(InputTest, MouseButtonsAndWheel) {
    // The three buttons each keep separate held, pressed and released flags; a down clears the up
    // flag and an up sets it again.
    EXPECT_FALSE(Input::mouseDown);
    EXPECT_FALSE(Input::mouseUp);
    mouse("mouseDown");
    EXPECT_TRUE(Input::mouseDown && Input::mousePressed && !Input::mouseUp);
    Input::update();
    // A second down while the button is already down is no new press.
    mouse("mouseDown");  // a second down without an up
    EXPECT_FALSE(Input::mousePressed);
    mouse("mouseUp");
    EXPECT_TRUE(Input::mouseUp && Input::mouseReleased && !Input::mouseDown);

    mouse("rightMouseUp");  // an up without a down
    EXPECT_TRUE(Input::rightMouseUp && Input::rightMouseReleased);
    mouse("middleMouseDown");
    EXPECT_TRUE(Input::middleMouseDown && Input::middleMousePressed);
    Input::update();
    EXPECT_FALSE(Input::mouseReleased || Input::rightMouseReleased || Input::middleMousePressed);
    EXPECT_TRUE(Input::middleMouseDown);

    mouse("mouseWheel", 3);
    mouse("mouseWheel", -2);
    Input::update();  // the wheel waits for its reader
    // The delta read is the last one sent, -2, not the sum 1; reading it sets it back to 0.
    EXPECT_EQ(Input::get_mouseWheelDelta(), -2);
    EXPECT_EQ(Input::get_mouseWheelDelta(), 0);
}

TEST(InputEnable, NeedsAStageAndRegistersOnce) {
    Input::reset();
    // With Core::stage null, enable registers nothing, so the dispatched key is not seen.
    Core::stage = nullptr;
    Input::enable();
    platform::Stage::current().dispatchEvent(platform::KeyboardEvent("keyDown", true, false, 97, 65));
    EXPECT_FALSE(Input::check(65));

    Core::stage = &platform::Stage::current();
    Input::enable();
    Input::enable();
    platform::Stage::current().dispatchEvent(platform::KeyboardEvent("keyDown", true, false, 97, 65));
    EXPECT_EQ(Input::keyString, "a");  // one listener, one character
    Input::reset();
    Core::stage = nullptr;
}

// nameOfKey gives "" for -1 and a name for each listed code.
TEST(KeyNames, Table) {
    struct Case { int code; const char* name; };
    const Case cases[] = {{-1, ""}, {8, "BACKSPACE"}, {20, "CAPS LOCK"}, {37, "LEFT"}, {65, "A"},
                          {90, "Z"}, {96, "NUMPAD 0"}, {105, "NUMPAD 9"}, {108, "NUMPAD ENTER"},
                          {112, "F1"}, {126, "F15"}, {192, "~"}, {219, "{"}, {48, "0"}};
    for (const auto& c : cases) EXPECT_EQ(engine::Key::nameOfKey(c.code), c.name) << c.code;
}

} // namespace
