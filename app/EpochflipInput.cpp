// Epochflip: global keys, pointer and controller input of the title menu, focus,
// the sound switches and the window's resize policy.

#include "app/Epochflip.hpp"

#include <cmath>
#include <vector>

#include "engine/Core.hpp"
#include "engine/Entity.hpp"
#include "engine/Scene.hpp"
#include "engine/Screen.hpp"
#include "game/foundation/Constants.hpp"
#include "game/foundation/CustomEntity.hpp"
#include "game/foundation/CustomJoyStickEvent.hpp"
#include "game/foundation/JoyStickConfig.hpp"
#include "game/foundation/JoyStickController.hpp"
#include "game/foundation/MusicPlayer.hpp"
#include "game/foundation/PadAction.hpp"
#include "game/foundation/SoundPlayer.hpp"
#include "game/menus/LostFocus.hpp"
#include "game/menus/MainMenu.hpp"
#include "game/menus/MouseForwarding.hpp"
#include "game/play/BaseLevel.hpp"
#include "platform/KeyboardEvent.hpp"
#include "platform/MouseEvent.hpp"
#include "platform/Stage.hpp"

namespace game {

using engine::Core;

// Reads the held-key set that OnKeyDown fills and OnKeyUp empties; loadCurrentLevel and
// onLevelRestart copy this same set into the level.
bool Epochflip::isKeyDown(int code) const { return mKeyDown.isHeld(code); }

void Epochflip::startFromMenu() {
    // Does nothing once the menu has left the screen, so Enter or a pad start pressed during play
    // never reloads the level.
    if (!Menu->OnScreen) return;
    Menu->UnLoad(*Area);
    loadCurrentLevel();
}

void Epochflip::OnKeyDown(platform::KeyboardEvent& event) {
    const int k = event.keyCode;
    if (isKeyDown(k)) return;  // auto-repeat acts once
    if (k == KeyM) VolumeToggle();
    if (k == KeyN) SoundToggle();
    // Acts only when a stick configuration with a button list exists; if several bindings match,
    // the first starts play and the later calls return early because the menu is no longer on
    // screen.
    if (k == KeyPadStart && Constants::StickConfig && Constants::StickConfig->Buttons) {
        // A copy: starting play may change the bindings' owner's state.
        const auto buttons = *Constants::StickConfig->Buttons;
        for (const auto& binding : buttons)
            if (binding && binding->ButtonNum == k &&
                (binding->Name == PadAction::Start || binding->Name == PadAction::ButtonDown))
                startFromMenu();
    }
    if (k == KeyEnter) startFromMenu();
    // Leaves a loaded level: its listeners go first, then EndEvent is cleared before UnLoad, and
    // the menu listeners and menu come back only when the menu is not already showing.
    if (k == KeyB) {
        if (CurrentLevelVar && CurrentLevelVar->Loaded) {
            removeEventListeners();
            CurrentLevelVar->EndEvent = nullptr;
            CurrentLevelVar->UnLoad();
        }
        if (!Menu->OnScreen) {
            addMenuListeners();
            showMenu();
        }
    }
    // Recorded last, so the checks above still see a first press as not held.
    mKeyDown.press(k);
}

void Epochflip::OnKeyUp(platform::KeyboardEvent& event) { mKeyDown.release(event.keyCode); }

void Epochflip::OnMouseDown(platform::Event& event) {
    // Events that are not mouse events are ignored rather than forwarded.
    if (auto* mouse = dynamic_cast<platform::MouseEvent*>(&event))
        MouseForwarding::mouseDown(*Area, *mouse, MouseForwarding::Owner::Menu);
}

void Epochflip::OnMouseUp(platform::Event& event) {
    if (auto* mouse = dynamic_cast<platform::MouseEvent*>(&event))
        MouseForwarding::mouseUp(*Area, *mouse, MouseForwarding::Owner::Menu);
}

void Epochflip::OnMouseHover(platform::Event&) { MouseForwarding::mouseMove(*Area, MouseForwarding::Owner::Menu); }

void Epochflip::onJoyStick(platform::Event& event) {
    // pad is null for any other event type, which the condition checks before reading it.
    auto* pad = dynamic_cast<CustomJoyStickEvent*>(&event);
    // Up is set on a press.
    if (pad && pad->Up && (pad->Action == PadAction::Start || pad->Action == PadAction::ButtonDown)) startFromMenu();
}

void Epochflip::addMenuListeners() {
    // Listening twice would make every menu press act twice.
    if (_menuListening) return;
    _menuListening = true;
    platform::Stage& s = *stage();
    // Each registration is kept with its source in _menuListeners, so removeMenuListeners can undo
    // all of them through unlisten.
    auto on = [this](platform::EventDispatcher& source, const std::string& type,
                     void (Epochflip::*handler)(platform::Event&)) {
        _menuListeners.push_back(
            {&source, source.addEventListener(type, [this, handler](platform::Event& e) { (this->*handler)(e); })});
    };
    on(s, platform::MouseEvent::MOUSE_DOWN, &Epochflip::OnMouseDown);
    on(s, platform::MouseEvent::MOUSE_UP, &Epochflip::OnMouseUp);
    on(s, platform::MouseEvent::MOUSE_MOVE, &Epochflip::OnMouseHover);
    on(Menu->Events, MainMenu::START, &Epochflip::onStart);
    if (Constants::JoyStick) {
        // The joystick is loaded onto the stage before it is listened to; removeMenuListeners
        // unloads it and drops its buttons.
        Constants::JoyStick->Load(stage());
        on(*Constants::JoyStick, CustomJoyStickEvent::JOYSTICK, &Epochflip::onJoyStick);
    }
}

void Epochflip::removeMenuListeners() {
    _menuListening = false;
    unlisten(_menuListeners);
    if (Constants::JoyStick) {
        Constants::JoyStick->UnLoad();
        Constants::JoyStick->RemoveAllButtons();
    }
}

void Epochflip::SoundToggle() {
    Sound = !Sound;
    if (Constants::SoundPlay) Constants::SoundPlay->Volume = Sound;
    // The level is told only while the index is a real level and a level object exists; the menu
    // is always told.
    if (CurrentLevel < LevelCount && CurrentLevelVar) CurrentLevelVar->UpdateSound(Sound);
    Menu->UpdateSound(Sound);
}

void Epochflip::VolumeToggle() {
    Volume = !Volume;
    if (CurrentLevel < LevelCount && CurrentLevelVar) CurrentLevelVar->UpdateVolume(Volume);
    Menu->UpdateVolume(Volume);
    if (!Constants::Music) return;
    Constants::Music->Volume = Volume;
    // Music follows the switch at once: play when turned on, stop when turned off.
    if (Volume) Constants::Music->play();
    else Constants::Music->stop();
}

void Epochflip::onSoundToggle(platform::Event&) { SoundToggle(); }

void Epochflip::onVolumeToggle(platform::Event&) { VolumeToggle(); }

void Epochflip::OnFocusOut(platform::Event&) {
    InFocus = false;
    // Loading is finished before the scene is touched, as in OnFocus.
    finishLoading();
    const auto& scene = Core::get_scene();
    std::vector<engine::Entity*> all;
    scene->getAll(all);
    // Every entity is stilled; the focus picture is added only if it is not already in the area,
    // so repeated focus losses never add it twice.
    for (auto* e : all) e->active = false;
    if (!FocusImage->InArea) scene->add(std::static_pointer_cast<engine::Entity>(FocusImage));
}

void Epochflip::OnFocus(platform::Event&) {
    InFocus = true;
    finishLoading();
    const auto& scene = Core::get_scene();
    std::vector<engine::Entity*> all;
    scene->getAll(all);
    // Every entity is woken, including any that were inactive before focus was lost.
    for (auto* e : all) e->active = true;
    if (FocusImage->InArea) scene->remove(FocusImage.get());
}

void Epochflip::resize() {
    platform::Stage* s = stage();
    if (!s) return;
    // A zero logical size means none is set yet, so the first resize adopts the stage size as the
    // logical size.
    if (Core::width == 0) Core::width = s->stageWidth();
    if (Core::height == 0) Core::height = s->stageHeight();
    Core::windowWidth = s->stageWidth();
    Core::windowHeight = s->stageHeight();
    const int logicalWidth = Core::width;
    const int logicalHeight = Core::height;
    int w = s->stageWidth();
    int h = s->stageHeight();
    // A stage without a size yet (no window) shows the picture unscaled.
    if (w <= 0 || h <= 0 || logicalWidth <= 0 || logicalHeight <= 0) {
        w = logicalWidth;
        h = logicalHeight;
    }
    // For example, a 1600 by 1200 stage over an 800 by 600 logical size gives a scale of 2 on each
    // axis.
    Core::screen->set_scaleX(static_cast<double>(w) / logicalWidth);
    Core::screen->set_scaleY(static_cast<double>(h) / logicalHeight);
    Core::resize(w, h);
    // Dividing the window size by the scale again can land a hair below the
    // logical size (821 / (821 / 800) = 799.99...): the game stays 800 by 600.
    if (Core::width != logicalWidth || Core::height != logicalHeight) {
        Core::width = logicalWidth;
        Core::height = logicalHeight;
        Core::halfWidth = logicalWidth * 0.5;
        Core::halfHeight = logicalHeight * 0.5;
        Core::bounds.width = logicalWidth;
        Core::bounds.height = logicalHeight;
        Core::screen->resize();
    }
}

} // namespace game
