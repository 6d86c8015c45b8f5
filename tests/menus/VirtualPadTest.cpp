// The pause overlay and the controller screen driven end to end by a pad: SDL's virtual
// joystick under the dummy video driver, events through the platform's loop, and a
// small stand-in for the level's wiring around the two screens.

#include "MenuFixture.hpp"

#include "game/foundation/JoyStickConfig.hpp"
#include "game/foundation/JoyStickController.hpp"
#include "game/foundation/SaveData.hpp"
#include "game/menus/ConfigJoyStick.hpp"
#include "game/menus/PauseMenu.hpp"
#include "platform/Application.hpp"
#include "platform/MemorySharedObjectStorage.hpp"
#include "platform/SharedObject.hpp"

#include <SDL.h>

#include <algorithm>

using namespace game;

namespace {

class VirtualPad : public menutest::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        app = std::make_unique<platform::Application>(stage);
        platform::WindowRequest request;
        request.width = 800;
        request.height = 600;
        request.title = "Epochflip";
        app->open(request);
        app->pump();
        platform::SharedObject::setStorage(std::make_shared<platform::MemorySharedObjectStorage>());

        // Start-up, in the main game class's order.
        Constants::SaveInfo = std::make_shared<SaveData>();
        Constants::SaveInfo->MaxLevel = 39;
        Constants::StickConfig = std::make_shared<JoyStickConfig>();
        Constants::JoystickMenu = std::make_shared<ConfigJoyStick>();
        Constants::JoyStick = std::make_shared<JoyStickController>();
        Constants::Pause = std::make_shared<PauseMenu>();
        Constants::JoyStick->Load(&stage);

        // The level pauses: the overlay is shown and its events are wired.
        scene->add(Constants::Pause);
        Constants::Pause->Load(*scene);
        Constants::Pause->addEventListener(PauseMenu::JOYSTICK, [this](platform::Event&) {
            ++screensOpened;
            scene->add(Constants::JoystickMenu);
            Constants::JoystickMenu->Load(&stage, *scene);
        });
        Constants::JoystickMenu->addEventListener(ConfigJoyStick::SAVE, [this](platform::Event&) {
            closeScreen();
            menutest::saveBindings();
        });

        index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 12, 1);
        ASSERT_GE(index, 0) << SDL_GetError();
        app->pump();
        pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
        ASSERT_NE(pad, nullptr);
        app->pump();
    }
    void TearDown() override {
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        app.reset();
        platform::SharedObject::setStorage(nullptr);
        MenuTest::TearDown();
    }

    void closeScreen() {
        Constants::JoyStick->RemoveAllButtons();
        Constants::Pause->updateCurrentPlayer();
        Constants::JoystickMenu->UnLoad(*scene);
    }
    // One engine step of the paused level: events, then the screen on top is stepped.
    void step() {
        app->pump();
        scene->updateLists();
        if (Constants::JoystickMenu->IsOpen()) Constants::JoystickMenu->updateMenu();
        else Constants::Pause->processKeyChange(-1);
    }
    // A push of the left stick and its return to the centre, one step each.
    void push(int axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(pad, axis, value);
        step();
        SDL_JoystickSetVirtualAxis(pad, axis, 0);
        step();
    }
    void tap(int button) {
        SDL_JoystickSetVirtualButton(pad, button, SDL_PRESSED);
        step();
        SDL_JoystickSetVirtualButton(pad, button, SDL_RELEASED);
        step();
    }
    std::string pauseSelection() const {
        const auto& e = Constants::Pause->CurrentEnt;
        return e == Constants::Pause->JoyButton ? "Pad" : e == Constants::Pause->Resume ? "Resume" : e ? "other" : "none";
    }

    std::unique_ptr<platform::Application> app;
    int index = -1;
    SDL_Joystick* pad = nullptr;
    int screensOpened = 0;
};

TEST_F(VirtualPad, RebindJumpFromThePauseMenuAndSave) {
    push(0, 32767); // from nothing, a push selects Resume
    EXPECT_EQ(pauseSelection(), "Resume");
    push(0, -32768); // left of Resume, wrapping, is the controller icon
    EXPECT_EQ(pauseSelection(), "Pad");
    tap(0); // the Xbox jump button confirms
    ASSERT_EQ(screensOpened, 1);
    EXPECT_TRUE(Constants::JoystickMenu->IsOpen());
    EXPECT_EQ(Constants::JoystickMenu->CurrentContollerButton->Value, ConfigJoyStick::NoPadYet);

    push(1, 32767); // the stick moves the screen's selection, not the menu's beneath
    EXPECT_EQ(Constants::JoystickMenu->CurrentButton->Name, "Jump");
    EXPECT_EQ(pauseSelection(), "Pad");
    tap(5);
    EXPECT_EQ(Constants::StickConfig->findButton("ButtonDown")->ButtonNum, 5);
    EXPECT_EQ(Constants::JoystickMenu->CurrentContollerButton->Value, "Controller Slot: 1");
    for (int i = 0; i < 3; ++i) push(1, 32767);
    EXPECT_EQ(Constants::JoystickMenu->CurrentButton->Name, "Save");

    tap(5); // the new jump button confirms Save
    EXPECT_FALSE(Constants::JoystickMenu->IsOpen());
    for (int i = 0; i < 3; ++i) step();
    // The press that closed the screen did not also confirm the icon beneath it.
    EXPECT_EQ(screensOpened, 1);
    EXPECT_EQ(pauseSelection(), "Pad");
    ASSERT_TRUE(Constants::SaveInfo->Buttons);
    auto saved = std::find_if(Constants::SaveInfo->Buttons->begin(), Constants::SaveInfo->Buttons->end(),
                              [](const auto& b) { return b->Name == "ButtonDown"; });
    ASSERT_NE(saved, Constants::SaveInfo->Buttons->end());
    EXPECT_EQ((*saved)->ButtonNum, 5);

    tap(5); // and the pause menu now confirms with the new button
    EXPECT_EQ(screensOpened, 2);
}

} // namespace
