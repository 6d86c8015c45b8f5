/*
 * Builds the pause icon from three single-frame animations of one sprite sheet and switches
 * between them as forwarded mouse and roll events arrive. Each handler goes through updateMode,
 * which records State and then plays it, so State and the shown frame stay in step. The release
 * handler dispatches "Pause" on the button itself unless the controller configuration screen is
 * open. The property table exposes State, so writing it from outside also changes the frame.
 */
#include "game/menus/PauseButton.hpp"

#include "engine/PropertyTable.hpp"
#include "game/foundation/ComputedMember.hpp"
#include "game/foundation/Constants.hpp"
#include "game/menus/ButtonLook.hpp"
#include "game/menus/ConfigJoyStick.hpp"
#include "game/menus/EntityMouseEvent.hpp"
#include "platform/MouseEvent.hpp"

namespace game {

PauseButton::PauseButton()
    : PauseButtonMap(std::make_shared<engine::graphics::Spritemap>(std::string("assets/UI/buttonsUI.png"), 25, 25)) {
    PauseButtonMap->add(ButtonLook::Normal, {4}, 10);
    PauseButtonMap->add(ButtonLook::Hover, {6}, 10);
    PauseButtonMap->add(ButtonLook::Down, {5}, 10);
    set_graphic(PauseButtonMap);
    width = 25;
    height = 25;
    // Plays the initial Normal animation so the icon shows a frame before any event reaches it.
    updateState();
    addEventListener(platform::MouseEvent::MOUSE_UP, [this](platform::Event& e) { onPause(e); });
    addEventListener(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event& e) { onPauseDown(e); });
    addEventListener(EntityMouseEvent::ROLL_OUT, [this](platform::Event& e) { onPauseOut(e); });
    addEventListener(EntityMouseEvent::ROLL_OVER, [this](platform::Event& e) { onPauseOver(e); });
    set_layer(2);
}

void PauseButton::onPauseOut(platform::Event&) { updateMode(ButtonLook::Normal); }

void PauseButton::onPauseOver(platform::Event&) { updateMode(ButtonLook::Hover); }

void PauseButton::onPauseDown(platform::Event&) { updateMode(ButtonLook::Down); }

void PauseButton::onPause(platform::Event&) {
    // Hover is set even when the release is then ignored, since a forwarded release only arrives
    // while the pointer is over the icon.
    updateMode(ButtonLook::Hover);
    if (Constants::JoystickMenu && Constants::JoystickMenu->IsOpen()) return;
    platform::Event pause(PAUSE);
    dispatchEvent(pause);
}

void PauseButton::updateMode(const std::string& name) {
    State = name;
    updateState();
}

void PauseButton::updateState() { PauseButtonMap->play(State); }

// Writing State shows that animation (updateMode); the sheet is read only (the
// entity's graphic, with its animations).
const engine::PropertyTable& PauseButton::propertyTable() const {
    using T = PauseButton;
    // Built once on the first call and chained to CustomEntity's table, so the inherited
    // properties stay listed beside these two.
    static const engine::PropertyTable table(CustomEntity::propertyTable(), {
        engine::valueReadOnlyField("PauseButtonMap", &T::PauseButtonMap),
        computedMember<T, std::string>(
            "State", [](const T& b) { return b.State; }, [](T& b, std::string name) { b.updateMode(name); }),
    });
    return table;
}

} // namespace game
