// The stage's mouse reaching the buttons of a level: the pause menu's command and level
// buttons and the pause icon hover, leave and click only as a pointer would expect.

#include "tests/play/LevelTestFixture.hpp"

#include "game/menus/GenericButton.hpp"
#include "game/menus/LevelSelectButton.hpp"
#include "game/menus/LevelSelectButtonEvent.hpp"
#include "game/menus/PauseButton.hpp"
#include "game/menus/PauseMenu.hpp"
#include "platform/MouseEvent.hpp"

#include <algorithm>
#include <sstream>

using namespace leveltest;

namespace {

constexpr int KeyP = 80;

class LevelMouseTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        game::Constants::Pause = std::make_shared<game::PauseMenu>();
    }
    void TearDown() override {
        LevelTest::TearDown();
        game::Constants::Pause = nullptr;
    }

    // Moves the pointer to (x, y) as the stage reports it.
    void moveTo(double x, double y) {
        auto& stage = platform::Stage::current();
        stage.setMousePosition(x, y);
        platform::MouseEvent move(platform::MouseEvent::MOUSE_MOVE, true, false, x, y);
        stage.dispatchEvent(move);
    }
    void mouse(const char* type) {
        auto& stage = platform::Stage::current();
        platform::MouseEvent e(type, true, false, stage.stageMouseX(), stage.stageMouseY());
        stage.dispatchEvent(e);
    }
    // Words of input: "on" and "off" move the pointer onto `at` or to an empty spot,
    // "down" and "up" press and release the button where the pointer is.
    void run(const std::string& script, platform::Point at) {
        std::istringstream words(script);
        for (std::string w; words >> w;) {
            if (w == "on") moveTo(at.x, at.y);
            else if (w == "off") moveTo(60, 560);
            else if (w == "down") mouse(platform::MouseEvent::MOUSE_DOWN);
            else if (w == "up") mouse(platform::MouseEvent::MOUSE_UP);
            else FAIL() << "unknown word " << w;
        }
    }
    long hoverSounds() const { return std::count(sounds->log.begin(), sounds->log.end(), "play Hover"); }

    FixtureLevel& loadPaused() {
        FixtureLevel& l = load();
        step();
        key("keyDown", KeyP);
        key("keyUp", KeyP);
        EXPECT_TRUE(l.isPaused);
        step(); // the scene takes in the pause menu
        return l;
    }
};

} // namespace

// A pause-menu button and a level button of a paused level: the hover picture and the
// sound "Hover" on entering, the resting picture on leaving, and a click only from a
// press and a release both over the button.
TEST_F(LevelMouseTest, PauseMenuButtonsHoverAndClickAsThePointerDoes) {
    struct Case {
        const char* what;
        game::GenericButton* (*button)(game::PauseMenu&);
        const char* event;
        platform::Point at;
    };
    const Case cases[] = {
        {"Restart", [](game::PauseMenu& m) -> game::GenericButton* { return m.Restart.get(); },
         game::GenericButton::CLICK, {280, 280}},
        {"level 1", [](game::PauseMenu& m) -> game::GenericButton* { return m.LevelButtons[0].get(); },
         game::LevelSelectButtonEvent::LEVEL, {352, 275}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::Constants::Pause = std::make_shared<game::PauseMenu>();
        FixtureLevel& l = loadPaused();
        game::GenericButton& button = *c.button(*game::Constants::Pause);
        ASSERT_TRUE(button.InArea);
        int fired = 0;
        button.addEventListener(c.event, [&fired](platform::Event&) { ++fired; });

        const long sounded = hoverSounds();
        run("on", c.at);
        EXPECT_TRUE(button.Hover);
        EXPECT_EQ(button.ButtonMap->get_currentAnim(), "Over");
        EXPECT_EQ(hoverSounds(), sounded + 1);
        run("on", c.at);
        EXPECT_EQ(hoverSounds(), sounded + 1) << "one \"Hover\" per entry";
        run("off", c.at);
        EXPECT_FALSE(button.Hover);
        EXPECT_EQ(button.ButtonMap->get_currentAnim(), "Normal");

        run("on down off up on up", c.at);
        EXPECT_EQ(fired, 0) << "a press dragged off the button and released is no click";
        run("off down on up", c.at);
        EXPECT_EQ(fired, 0) << "a press elsewhere released over the button is no click";
        EXPECT_TRUE(l.isPaused);
        EXPECT_EQ(l.State, "Play");
        EXPECT_EQ(l.EndEvent, nullptr);

        run("down up", c.at);
        EXPECT_EQ(fired, 1) << "a press and a release over the button is one click";
        EXPECT_NE(l.EndEvent, nullptr) << "the click reached the level";
    }
}

// The pause icon shows its hover picture while the pointer is on it, with the sound
// "Hover" on entering, and pauses on a release over it.
TEST_F(LevelMouseTest, PauseIconHoversAndPauses) {
    FixtureLevel& l = load();
    step();
    game::PauseButton& icon = *l.PauseBut;
    ASSERT_TRUE(icon.InArea);
    const platform::Point at(777, 10);
    run("on", at);
    EXPECT_EQ(icon.State, "Hover");
    EXPECT_EQ(icon.PauseButtonMap->get_currentAnim(), "Hover");
    EXPECT_EQ(hoverSounds(), 1);
    run("off", at);
    EXPECT_EQ(icon.State, "Normal");
    run("on down", at);
    EXPECT_EQ(icon.State, "Down");
    run("up", at);
    EXPECT_TRUE(l.isPaused);
    EXPECT_EQ(icon.State, "Hover");
    run("off", at);
    EXPECT_EQ(icon.State, "Normal");
}
