// The pause menu wired to a real level inside the main game object: each button, picked
// as the player picks it, does what it says on the screen.

#include <gtest/gtest.h>

#include "game/foundation/SaveData.hpp"
#include "game/foundation/JoyStickConfig.hpp"
#include "game/menus/ConfigJoyStick.hpp"
#include "game/menus/GenericButton.hpp"
#include "game/menus/PauseButton.hpp"
#include "game/menus/LevelSelectButton.hpp"
#include "game/menus/MainMenu.hpp"
#include "game/menus/PauseMenu.hpp"
#include "platform/MouseEvent.hpp"
#include "tests/app/GameFixture.hpp"

using engine::Core;
using game::Constants;
using game::Epochflip;

namespace {

// Key code used for the pause key; press sends it down and then up.
constexpr int KeyP = 80;

// Unlike the other game tests, these never call start(), so the game keeps its own level factory
// and real levels are built.
class PauseWiring : public apptest::GameFixture {
protected:
    // The game with its own levels, the first one started from the title and played a few steps.
    void startFirstLevel() {
        // Created directly rather than through start(), so no recording level replaces the real
        // one.
        game = engine::Engine::create<game::Epochflip>();
        press(Epochflip::KeyEnter);
        ASSERT_NE(game->CurrentLevelVar, nullptr);
        // Three steps leave CurrentFrame above zero, giving the later tests a frame to measure
        // from.
        steps(3);
        ASSERT_EQ(current().State, "Play");
        ASSERT_GT(current().CurrentFrame, 0);
    }
    // Valid only after startFirstLevel has asserted that CurrentLevelVar is set.
    game::BaseLevel& current() const { return *game->CurrentLevelVar; }
    void steps(int n) {
        for (int i = 0; i < n; ++i) game->step();
    }
    // Returns the shared pause menu that Constants::Pause holds, after checking that the key
    // actually paused the level.
    game::PauseMenu& pauseWithKey() {
        press(KeyP);
        EXPECT_TRUE(current().isPaused);
        return *Constants::Pause;
    }
};

TEST_F(PauseWiring, RestartStartsTheLevelAgain) {
    startFirstLevel();
    const int frame = current().CurrentFrame;
    game::PauseMenu& menu = pauseWithKey();
    menu.Restart->OnEnterPressed();
    // Six steps give the restart room to unload and load again.
    steps(6);
    EXPECT_EQ(game->CurrentLevel, 0);
    EXPECT_EQ(current().State, "Play") << "the restart never brought the level back";
    EXPECT_FALSE(current().isPaused);
    EXPECT_TRUE(current().Loaded);
    // A level that just played on through the six steps would stand at frame + 6 or more; a fresh
    // start stays below that.
    EXPECT_LT(current().CurrentFrame, frame + 6) << "the attempt went on instead of starting again";
    EXPECT_NE(Core::_scene, current().EmptyScene) << "left on the black screen";
}

TEST_F(PauseWiring, ResumePlaysOnWhereThePauseStopped) {
    startFirstLevel();
    const int frame = current().CurrentFrame;
    pauseWithKey();
    // Four steps while paused must leave CurrentFrame where it was.
    steps(4);
    EXPECT_EQ(current().CurrentFrame, frame);
    Constants::Pause->Resume->OnEnterPressed();
    EXPECT_FALSE(current().isPaused);
    // After Resume, each step adds exactly one frame: two steps give frame + 2.
    steps(2);
    EXPECT_EQ(current().CurrentFrame, frame + 2);
}

TEST_F(PauseWiring, MenuLeavesForTheTitle) {
    startFirstLevel();
    pauseWithKey();
    Constants::Pause->Menu->OnEnterPressed();
    // Steps let the switch back to the title scene take effect before _scene is checked.
    steps(4);
    EXPECT_TRUE(game->Menu->OnScreen);
    EXPECT_EQ(Core::_scene, game->Area);
}

TEST_F(PauseWiring, MusicAndSoundSwitchesTurnOffAndOn) {
    startFirstLevel();
    pauseWithKey();
    struct Case {
        const char* name;
        // Pointers to members let one loop body test both the button and the flag it flips, for
        // music and then for sound.
        std::shared_ptr<game::GenericButton> game::PauseMenu::*button;
        bool Epochflip::*flag;
    };
    for (const Case& c : {Case{"music", &game::PauseMenu::Music, &Epochflip::Volume},
                          Case{"sound", &game::PauseMenu::Sound, &Epochflip::Sound}}) {
        SCOPED_TRACE(c.name);
        // Both switches start on, so the first pick turns one off and the second turns it back on.
        ASSERT_TRUE((*game).*c.flag);
        ((*Constants::Pause).*c.button)->OnEnterPressed();
        EXPECT_FALSE((*game).*c.flag);
        ((*Constants::Pause).*c.button)->OnEnterPressed();
        EXPECT_TRUE((*game).*c.flag);
    }
    EXPECT_TRUE(current().isPaused) << "a switch leaves the pause menu up";
}

TEST_F(PauseWiring, LevelGridStartsThePickedLevel) {
    // Stored before the game is made, so the level grid is built from this record.
    game::SaveData saved; // level 1 won: the grid opens level 2
    saved.MaxLevel = 1;
    saved.LastLevel = 0;
    saved.Save();
    startFirstLevel();
    pauseWithKey();
    auto& buttons = Constants::Pause->LevelButtons;
    ASSERT_GE(buttons.size(), 3u);
    // Button Level numbers count from 1 while CurrentLevel counts from 0, so picking Level 2 must
    // give CurrentLevel 1.
    ASSERT_EQ(buttons[1]->Level, 2);
    // Level 3 lies beyond the one opened by the saved MaxLevel of 1, so this pick changes nothing
    // and the pause stays up.
    buttons[2]->OnEnterPressed(); // still locked
    steps(2);
    EXPECT_EQ(game->CurrentLevel, 0);
    EXPECT_TRUE(current().isPaused);
    buttons[1]->OnEnterPressed();
    steps(6);
    EXPECT_EQ(game->CurrentLevel, 1);
    EXPECT_EQ(current().State, "Play");
    EXPECT_FALSE(current().isPaused);
}

TEST_F(PauseWiring, PauseIconPausesAndResumes) {
    startFirstLevel();
    const int frame = current().CurrentFrame;
    // One MOUSE_UP event object is dispatched twice; each dispatch toggles the pause.
    platform::MouseEvent up(platform::MouseEvent::MOUSE_UP);
    current().PauseBut->dispatchEvent(up);
    EXPECT_TRUE(current().isPaused);
    steps(3);
    EXPECT_EQ(current().CurrentFrame, frame);
    current().PauseBut->dispatchEvent(up);
    EXPECT_FALSE(current().isPaused);
    steps(1);
    EXPECT_EQ(current().CurrentFrame, frame + 1);
}

TEST_F(PauseWiring, ControllerScreenSaveKeepsTheLayoutAndCancelRestoresIt) {
    startFirstLevel();
    pauseWithKey();
    auto& screen = *Constants::JoystickMenu;
    // An ASSERT inside the lambda only returns from the lambda, so a failure there does not stop
    // the test body.
    auto open = [&] {
        platform::Event enter("Enter");
        Constants::Pause->JoyButton->dispatchEvent(enter);
        ASSERT_TRUE(current().controllerScreenOpen());
    };
    platform::Event click("click");

    open();
    Constants::StickConfig->ControllerType = "PS3";
    screen.OKButton->dispatchEvent(click);
    EXPECT_FALSE(current().controllerScreenOpen());
    EXPECT_EQ(Constants::SaveInfo->ControllerType, "PS3");

    open();
    // Cancel must undo this change and leave the layout confirmed by OK, both in StickConfig and
    // in SaveInfo.
    Constants::StickConfig->ControllerType = "Ouya";
    screen.CancelButton->dispatchEvent(click);
    EXPECT_FALSE(current().controllerScreenOpen());
    EXPECT_EQ(Constants::StickConfig->ControllerType, "PS3");
    EXPECT_EQ(Constants::SaveInfo->ControllerType, "PS3");
    EXPECT_TRUE(current().isPaused) << "leaving the controller screen returns to the pause menu";
}

TEST_F(PauseWiring, TitlePlayStartsTheFirstLevel) {
    game = engine::Engine::create<game::Epochflip>();
    ASSERT_TRUE(game->Menu->OnScreen);
    // The title's Play button, picked as the player picks it, rather than the Enter key.
    game->Menu->Start->OnEnterPressed();
    steps(3);
    ASSERT_NE(game->CurrentLevelVar, nullptr);
    EXPECT_EQ(game->CurrentLevel, 0);
    EXPECT_FALSE(game->Menu->OnScreen);
    EXPECT_EQ(current().State, "Play");
    EXPECT_GT(current().CurrentFrame, 0);
}

} // namespace
