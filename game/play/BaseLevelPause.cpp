// Pause, the pause menu and controller screen answers, raw input, the sound switches,
// the help glyphs and the teardown of an attempt.

#include "game/play/BaseLevel.hpp"

#include "engine/Core.hpp"
#include "engine/Scene.hpp"
#include "game/foundation/Constants.hpp"
#include "game/foundation/CustomJoyStickEvent.hpp"
#include "game/foundation/HelperMethods.hpp"
#include "game/foundation/JoyStickButtonInfo.hpp"
#include "game/foundation/JoyStickButtonInfoList.hpp"
#include "game/foundation/JoyStickConfig.hpp"
#include "game/foundation/JoyStickController.hpp"
#include "game/foundation/JoyStickInfo.hpp"
#include "game/foundation/PadAction.hpp"
#include "game/foundation/SaveData.hpp"
#include "game/foundation/SoundPlayer.hpp"
#include "game/foundation/TypingText.hpp"
#include "game/menus/ConfigJoyStick.hpp"
#include "game/menus/LevelSelectButtonEvent.hpp"
#include "game/menus/MouseForwarding.hpp"
#include "game/menus/PauseButton.hpp"
#include "game/menus/PauseMenu.hpp"
#include "game/menus/SoundButton.hpp"
#include "game/menus/VolumeButton.hpp"
#include "game/play/DefaultSign.hpp"
#include "game/play/EnemyContainer.hpp"
#include "game/play/EnemyController.hpp"
#include "game/play/EnemyModel.hpp"
#include "game/play/EnemyView.hpp"
#include "game/play/HUDView.hpp"
#include "game/play/HackTime.hpp"
#include "game/play/LockPick.hpp"
#include "game/play/MainCharacterController.hpp"
#include "game/play/MainCharacterModel.hpp"
#include "game/play/MainCharacterView.hpp"
#include "game/tiles/BackgroundCollab.hpp"
#include "game/tiles/CameraTile.hpp"
#include "game/tiles/DoorTile.hpp"
#include "game/tiles/PlatformTile.hpp"
#include "platform/KeyboardEvent.hpp"
#include "platform/MouseEvent.hpp"
#include "platform/Stage.hpp"

namespace game {

namespace {

// These are key codes compared against KeyboardEvent::keyCode: KeyR restarts and KeyP toggles
// pause.
constexpr int KeyR = 82;
constexpr int KeyP = 80;
// A key event the platform reports for a controller button.
constexpr int KeyPadButton = 14;

void focusStage() {
    // Giving focus back to the stage lets keyboard events reach the stage's listeners once a menu
    // has closed.
    if (engine::Core::stage) engine::Core::stage->focus = engine::Core::stage;
}

// Every entity of the current scene active or not.
void activateScene(bool active) {
    // This acts on whatever scene Core holds at the moment, which may differ from Area. With no
    // scene it does nothing.
    const auto& scene = engine::Core::_scene;
    if (!scene) return;
    std::vector<engine::Entity*> all;
    // getAll fills the vector with every entity, and each is then switched on or off; the scene
    // itself is not touched.
    scene->getAll(all);
    for (engine::Entity* e : all) e->active = active;
}

void removeFromScene(engine::Scene& scene, engine::Entity* e) {
    if (e) scene.remove(e);
}

} // namespace

// ==== Pause ===============================================================================

void BaseLevel::PressPause() {
    // The method toggles, so every caller that wants a particular state checks isPaused first (see
    // the property setter and onMenu).
    isPaused = !isPaused;
    if (PlayerController) {
        if (isPaused) PlayerController->suspend();
        else PlayerController->resume();
    }
    PauseMenu* menu = Constants::Pause.get();
    if (isPaused) {
        // The pause menu is added to Area after this loop, so it is not among the entities
        // switched off.
        activateScene(false);
        if (menu) {
            menu->Load(*Area);
            // The menu's music switch is set from the level's Volume each time it opens.
            menu->UpdateMusic(Volume);
            Area->add(Constants::Pause);
        }
    } else {
        activateScene(true);
        if (menu) {
            // The menu is removed from Area only if it is there, but UnLoad runs on it either way.
            if (menu->InArea) Area->remove(menu);
            menu->UnLoad(*Area);
        }
        // Resuming also closes an open controller screen. It does not do the restore from
        // TempConfig that onCancel does, nor the save that onSave does.
        RemoveJoyStickMenu();
        focusStage();
    }
}

void BaseLevel::onPauseResume(platform::Event&) { PressPause(); }

void BaseLevel::onPause(platform::Event&) { PressPause(); }

void BaseLevel::onPauseRestart(platform::Event&) {
    // UnLoad only deactivates the scene and switches to EmptyScene. The next update sees Done,
    // runs FinializeUnload, and later dispatches EndEvent.
    UnLoad();
    State = LevelState::Done;
    EndEvent = std::make_shared<platform::Event>(LevelEvents::LEVEL_RESTART);
}

void BaseLevel::onMenu(platform::Event&) {
    // isPaused is cleared directly rather than through PressPause, so the scene is not reactivated
    // and the controller is not resumed before the teardown.
    isPaused = false;
    if (PauseMenu* menu = Constants::Pause.get()) {
        if (menu->InArea) Area->remove(menu);
        menu->UnLoad(*Area);
    }
    focusStage();
    EndEvent = std::make_shared<platform::Event>(LevelEvents::MENU);
    UnLoad();
    State = LevelState::Done;
}

void BaseLevel::onLevelSelect(platform::Event& event) {
    // UnLoad already sets State to Done. Only LevelNum is copied into the new event, which uses
    // its default flags.
    UnLoad();
    if (auto* chosen = dynamic_cast<LevelSelectButtonEvent*>(&event))
        EndEvent = std::make_shared<LevelSelectButtonEvent>(chosen->LevelNum);
}

void BaseLevel::onJoyStickMenu(platform::Event&) { AddJoyStickMenu(); }

// The sound and volume presses are passed on as level events for whoever listens on the level;
// these methods change nothing themselves.
void BaseLevel::onPauseSoundToggle(platform::Event&) { dispatchEvent(platform::Event(LevelEvents::SOUND_TOGGLE)); }

void BaseLevel::onSoundDown(platform::Event& event) { onPauseSoundToggle(event); }

void BaseLevel::onPauseVolumeToggle(platform::Event&) { dispatchEvent(platform::Event(LevelEvents::VOLUME_TOGGLE)); }

void BaseLevel::onVolDown(platform::Event& event) { onPauseVolumeToggle(event); }

bool BaseLevel::mayRestart() const {
    // For example, Winning or Lose allow a restart, while Done or a paused controller screen do
    // not.
    return Loaded && !controllerScreenOpen() &&
           (State == LevelState::Play || State == LevelState::Win || State == LevelState::Winning ||
            State == LevelState::Lose);
}

bool BaseLevel::controllerScreenOpen() const {
    return Constants::JoystickMenu && Constants::JoystickMenu->IsOpen();
}

void BaseLevel::onJoyStick(platform::Event& event) {
    auto* pad = dynamic_cast<CustomJoyStickEvent*>(&event);
    // Only the release (Up) of a button acts, so each press gives one pause or one restart.
    if (!pad || !pad->Up) return;
    if (pad->Action == PadAction::Start) {
        if (!controllerScreenOpen()) PressPause();
    } else if (pad->Action == PadAction::Select && mayRestart()) {
        UnLoad();
        State = LevelState::Done;
        EndEvent = std::make_shared<platform::Event>(LevelEvents::LEVEL_RESTART);
    }
}

// ==== Controller configuration screen ======================================================

void BaseLevel::AddJoyStickMenu() {
    if (!Constants::JoystickMenu) return;
    Area->add(Constants::JoystickMenu);
    // The screen is loaded after it is added to Area. It receives mKeyDown so that keys already
    // held are treated as held, not as new presses.
    Constants::JoystickMenu->Load(engine::Core::stage, *Area, mKeyDown);
}

void BaseLevel::RemoveJoyStickMenu() {
    // The pad buttons are cleared and the pause menu's player display is refreshed even when the
    // screen is not open.
    if (Constants::JoyStick) Constants::JoyStick->RemoveAllButtons();
    if (Constants::Pause) Constants::Pause->updateCurrentPlayer();
    ConfigJoyStick* screen = Constants::JoystickMenu.get();
    if (screen && screen->IsOpen()) {
        Area->remove(screen);
        screen->UnLoad(*Area);
        // The help glyphs are rebuilt because the bindings may have changed while the screen was
        // open.
        updateHelpButtons();
    }
}

void BaseLevel::onCancel(platform::Event&) {
    // Cancel throws away the edits by copying the saved TempConfig back into StickConfig before
    // closing.
    if (Constants::StickConfig && Constants::TempConfig) Constants::StickConfig->DeepCopy(*Constants::TempConfig);
    RemoveJoyStickMenu();
}

void BaseLevel::onSave(platform::Event&) {
    // The screen closes first. Without a config or save data nothing is stored, but the screen is
    // still closed.
    RemoveJoyStickMenu();
    const auto& config = Constants::StickConfig;
    const auto& save = Constants::SaveInfo;
    if (!config || !save) return;
    save->storeBindings(*config);
    save->Save();
}

// ==== Raw input ==========================================================================

void BaseLevel::pressPadButton(int code, bool down) {
    const auto& config = Constants::StickConfig;
    // This runs only when the bindings list exists; each binding whose ButtonNum matches the code
    // takes part.
    if (!config || !config->Buttons) return;
    // Pause may change the bindings' owner list: walk a copy.
    const std::vector<std::shared_ptr<JoyStickButtonInfo>> bindings(config->Buttons->begin(), config->Buttons->end());
    for (const auto& binding : bindings) {
        if (!binding || binding->ButtonNum != code) continue;
        // With no JoyStick the list is empty, so no pad receives the press, but the Start check
        // below still runs.
        const auto& pads = Constants::JoyStick ? Constants::JoyStick->JoySticks
                                               : std::vector<std::shared_ptr<JoyStickInfo>>{};
        // Player1 must be a valid index into the pads. For example, Player1 -1, or 2 with two
        // pads, skips the pad press.
        if (config->Player1 >= 0 && static_cast<std::size_t>(config->Player1) < pads.size() &&
            pads[static_cast<std::size_t>(config->Player1)]) {
            if (down) pads[static_cast<std::size_t>(config->Player1)]->ButtonDown(binding->Name);
            else pads[static_cast<std::size_t>(config->Player1)]->ButtonUp(binding->Name);
        }
        // Start pauses only on the down edge and never while the controller screen is open.
        if (down && binding->Name == PadAction::Start && !controllerScreenOpen()) PressPause();
    }
}

void BaseLevel::OnKeyDown(platform::Event& event) {
    auto* key = dynamic_cast<platform::KeyboardEvent*>(&event);
    if (!key) return;
    const int k = key->keyCode;
    // A repeat of a held key is no press; a screen opened by this press takes the key
    // as held.
    if (!mKeyDown.press(k)) return;
    // R marks the attempt as lost. If the game is paused it is resumed, because update returns
    // early while paused and the loss would otherwise wait.
    if (k == KeyR && mayRestart()) {
        State = LevelState::Lose;
        if (isPaused) PressPause();
    }
    // The platform reports controller buttons as key code 14, which is routed through the bindings
    // as a press.
    if (k == KeyPadButton) pressPadButton(k, true);
    // While the controller screen is open, pause and resume are its business: a
    // press would close it behind its back, neither saved nor cancelled.
    if (k == KeyP && !controllerScreenOpen()) PressPause();
    ConfigJoyStick* screen = Constants::JoystickMenu.get();
    // The pause menu sees keys only while paused and while the controller screen is closed.
    if (isPaused && Constants::Pause && !(screen && screen->IsOpen())) Constants::Pause->OnKeyDown(*key);
}

void BaseLevel::OnKeyUp(platform::Event& event) {
    auto* key = dynamic_cast<platform::KeyboardEvent*>(&event);
    if (!key) return;
    const int k = key->keyCode;
    // The pad release is sent before the key is cleared from mKeyDown, mirroring the order in
    // OnKeyDown.
    if (k == KeyPadButton) pressPadButton(k, false);
    mKeyDown.release(k);
}

// The stage's mouse events reach the entities of the current scene through the same
// forwarding as the title menu's, in the level's form (EntityMouseEvent copies with
// PassTarget; no sound on a press).
void BaseLevel::OnMouseDown(platform::Event& event) {
    auto* mouse = dynamic_cast<platform::MouseEvent*>(&event);
    // Events that are not mouse events, or that arrive when no scene is set, are ignored.
    if (!mouse || !engine::Core::_scene) return;
    MouseForwarding::mouseDown(*engine::Core::_scene, *mouse, MouseForwarding::Owner::Level);
}

void BaseLevel::OnMouseUp(platform::Event& event) {
    auto* mouse = dynamic_cast<platform::MouseEvent*>(&event);
    if (!mouse || !engine::Core::_scene) return;
    MouseForwarding::mouseUp(*engine::Core::_scene, *mouse, MouseForwarding::Owner::Level);
}

void BaseLevel::OnMouseHover(platform::Event&) {
    if (engine::Core::_scene) MouseForwarding::mouseMove(*engine::Core::_scene, MouseForwarding::Owner::Level);
}

// ==== Sound switches and help glyphs ======================================================

void BaseLevel::UpdateSound(bool on) {
    // UpdateSound keeps no field on the level, unlike UpdateVolume, which records the state in
    // Volume.
    if (SoundBut) {
        SoundBut->updateVolume(on);
        SoundBut->updateState();
    }
    if (Constants::Pause) Constants::Pause->UpdateSound(on);
}

void BaseLevel::UpdateVolume(bool on) {
    Volume = on;
    if (VolBut) {
        VolBut->updateVolume(on);
        VolBut->updateState();
    }
    if (Constants::Pause) Constants::Pause->UpdateMusic(on);
}

void BaseLevel::updateHelpButtons() {
    // Without both the pad list and a config the glyphs are left as they are.
    if (!Constants::JoyStick || !Constants::StickConfig) return;
    const JoyStickConfig& config = *Constants::StickConfig;
    // signs takes a factory and calls it once per sign, so each sign receives its own graphic
    // rather than a shared one.
    auto signs = [this](const std::function<std::shared_ptr<engine::Graphic>()>& glyph) {
        if (Lock) Lock->updateButton(glyph());
        if (Camera) Camera->updateButton(glyph());
        if (Teleport) Teleport->updateButton(glyph());
    };
    // In keyboard mode every sign and every text loses its glyph.
    if (!config.get_UseController()) {
        signs([] { return nullptr; });
        for (const auto& text : AddedText) text->updateButton(nullptr);
        return;
    }
    // Only a bound ButtonRight changes the signs and the right-button texts; if it is unbound they
    // keep their old glyphs.
    if (auto right = config.findButton(PadAction::ButtonRight)) {
        auto glyph = [&] { return std::shared_ptr<engine::Graphic>(HelperMethods::ConvertToImageButton(*right, 20)); };
        signs(glyph);
        for (const auto& text : AddedText)
            if (text->ButtonType == PadAction::ButtonRight) text->updateButton(glyph());
    }
    // ButtonLeft affects only texts marked for the left button; the three signs use the right
    // button alone.
    if (auto left = config.findButton(PadAction::ButtonLeft))
        for (const auto& text : AddedText)
            if (text->ButtonType == PadAction::ButtonLeft)
                text->updateButton(HelperMethods::ConvertToImageButton(*left, 20));
}

// ==== Teardown ============================================================================

void BaseLevel::UnLoad() {
    // Teardown is split in two. This part only freezes the scene and leaves it, and
    // FinializeUnload does the rest on the next update, where State is Done.
    activateScene(false);
    // Switching to EmptyScene means the stage stops drawing and updating the level's scene.
    if (EmptyScene) engine::Core::set_scene(EmptyScene);
    State = LevelState::Done;
}

void BaseLevel::FinializeUnload() {
    CameraActive.clear();
    // These seven entities are removed from Area; removeFromScene skips any of them that is null.
    for (engine::Entity* e : {static_cast<engine::Entity*>(Teleport.get()), static_cast<engine::Entity*>(Camera.get()),
                              static_cast<engine::Entity*>(Lock.get()), static_cast<engine::Entity*>(Hack.get()),
                              static_cast<engine::Entity*>(VolBut.get()), static_cast<engine::Entity*>(SoundBut.get()),
                              static_cast<engine::Entity*>(PauseBut.get())})
        removeFromScene(*Area, e);
    // Lock and Hack have their InArea flags cleared here, alongside their removal from Area above.
    if (Lock) Lock->InArea = false;
    if (Hack) Hack->InArea = false;
    Area->active = false;
    isPaused = false;
    if (Constants::Pause) Constants::Pause->UnLoad(*Area);
    focusStage();
    // The old hack is finished and replaced, so the next attempt starts with a new HackTime
    // instead of null.
    if (Hack) Hack->Finish();
    Hack = std::make_shared<HackTime>();

    // Every registration Load made: stage, pause menu, controller screen and input.
    removeListeners();

    // The HUD is a child of the level itself. The player's parts are deleted in view, controller,
    // model order and then released.
    if (PlayerHud) removeChild(PlayerHud.get());
    if (PlayerView) PlayerView->Delete();
    if (PlayerController) PlayerController->Delete();
    if (PlayerModel) PlayerModel->Delete();
    PlayerView.reset();
    PlayerController.reset();
    PlayerModel.reset();
    PlayerHud.reset();
    MirrorModel.reset();

    InteractiveObjects.clear();
    // Each guard's parts are deleted in the same order as the player's before the container list
    // is cleared.
    for (const auto& enemy : Enemies) {
        if (enemy->View) enemy->View->Delete();
        if (enemy->Controller) enemy->Controller->Delete();
        if (enemy->Model) enemy->Model->Delete();
        enemy->View.reset();
        enemy->Controller.reset();
        enemy->Model.reset();
    }
    Enemies.clear();
    // Lock doors hold their door tiles; the callbacks of every object hold nothing
    // strong, so clearing the lists releases the objects with the scene.
    for (const auto& tile : PlatformTiles) tile->Door1 = tile->Door2 = tile->Door3 = nullptr;
    Cameras.clear();
    BackgroundTiles.clear();
    PlatformTiles.clear();
    MiscTiles.clear();
    Doors.clear();
    MovingPlatforms.clear();
    AddedText.clear();

    // The maps keep one empty row rather than none; cellsUnder reads grid[0] only when there is at
    // least one row.
    PlatformMap.assign(1, {});
    PlatformMapTiles.assign(1, {});
    CharacterMap.assign(1, {});

    Constants::ResetTiles();

    // The pause menu and the controller screen are closed a second time, after removeListeners, in
    // case either is still in Area.
    if (PauseMenu* menu = Constants::Pause.get()) {
        if (menu->InArea) Area->remove(menu);
        menu->UnLoad(*Area);
        menu->InArea = false;
    }
    isPaused = false;
    if (ConfigJoyStick* screen = Constants::JoystickMenu.get(); screen && screen->IsOpen()) {
        Area->remove(screen);
        screen->UnLoad(*Area);
    }
    // The FPS display is removed only when the stage is its parent.
    if (engine::Core::stage && Constants::FPSInfo && Constants::FPSInfo->parent() == engine::Core::stage)
        engine::Core::stage->removeChild(Constants::FPSInfo.get());
    if (Constants::JoyStick) {
        Constants::JoyStick->UnLoad();
        Constants::JoyStick->RemoveAllButtons();
    }
    if (Constants::SoundPlay) Constants::SoundPlay->stopAll();
    // Area is emptied only after every other removal, so any entity still left goes with it.
    Area->removeAll();
    // Each of the three backgrounds is destroyed before the pointers are reset; null ones are
    // skipped.
    for (const auto& background : {Background1, Background2, StaticPlatforms})
        if (background) background->Destory();
    Background1.reset();
    Background2.reset();
    StaticPlatforms.reset();
    // Loaded is cleared last, so from the next update on only the Done1 and Done2 states are
    // handled.
    Loaded = false;
}

} // namespace game
