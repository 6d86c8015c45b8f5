#include "game/menus/PauseButton.hpp"

#include "game/foundation/Constants.hpp"
#include "game/menus/ConfigJoyStick.hpp"

namespace game {

PauseButton::PauseButton()
    : PauseButtonMap(std::make_shared<engine::graphics::Spritemap>(std::string("assets/UI/buttonsUI.png"), 25, 25)) {
    PauseButtonMap->add("Normal", {4}, 10);
    PauseButtonMap->add("Hover", {6}, 10);
    PauseButtonMap->add("Down", {5}, 10);
    set_graphic(PauseButtonMap);
    width = 25;
    height = 25;
    updateState();
    addEventListener("mouseUp", [this](platform::Event& e) { onPause(e); });
    addEventListener("mouseDown", [this](platform::Event& e) { onPauseDown(e); });
    addEventListener("rollOut", [this](platform::Event& e) { onPauseOut(e); });
    addEventListener("rollOver", [this](platform::Event& e) { onPauseOver(e); });
    set_layer(2);
}

void PauseButton::onPauseOut(platform::Event&) { updateMode("Normal"); }

void PauseButton::onPauseOver(platform::Event&) { updateMode("Hover"); }

void PauseButton::onPauseDown(platform::Event&) { updateMode("Down"); }

void PauseButton::onPause(platform::Event&) {
    updateMode("Hover");
    if (Constants::JoystickMenu && Constants::JoystickMenu->IsOpen()) return;
    platform::Event pause(PAUSE);
    dispatchEvent(pause);
}

void PauseButton::updateMode(const std::string& name) {
    State = name;
    updateState();
}

void PauseButton::updateState() { PauseButtonMap->play(State); }

} // namespace game
