// Construction, the default hooks and Load.

#include "game/play/BaseLevel.hpp"

#include "engine/Core.hpp"
#include "engine/Entity.hpp"
#include "engine/Scene.hpp"
#include "engine/graphics/Image.hpp"
#include "engine/graphics/atlas/AtlasRegion.hpp"
#include "game/foundation/Constants.hpp"
#include "game/foundation/CustomJoyStickEvent.hpp"
#include "game/foundation/HelperMethods.hpp"
#include "game/foundation/JoyStickController.hpp"
#include "game/foundation/SoundPlayer.hpp"
#include "game/foundation/TypingText.hpp"
#include "game/play/DefaultSign.hpp"
#include "game/play/HUDView.hpp"
#include "game/play/HackTime.hpp"
#include "game/play/LockPick.hpp"
#include "game/play/MainCharacterController.hpp"
#include "game/play/MainCharacterModel.hpp"
#include "game/play/MainCharacterView.hpp"
#include "game/tiles/BackgroundCollab.hpp"
#include "game/tiles/DataLoadedFromTiles.hpp"
#include "game/tiles/DoorTile.hpp"
#include "game/tiles/MovingPlatform.hpp"
#include "game/tiles/PlatformTile.hpp"
#include "platform/KeyboardEvent.hpp"
#include "platform/MouseEvent.hpp"
#include "platform/Stage.hpp"

#include "game/menus/PauseMenu.hpp"
#include "game/menus/ConfigJoyStick.hpp"
#include "game/menus/LevelSelectButtonEvent.hpp"
#include "game/menus/VolumeButton.hpp"
#include "game/menus/SoundButton.hpp"
#include "game/menus/PauseButton.hpp"
#include "game/menus/LogoSprite.hpp"

namespace game {

namespace {
// Builds rows by columns cells, every one -1, which is empty in the map's legend.
BaseLevel::Grid emptyGrid(int rows, int columns) {
    return BaseLevel::Grid(static_cast<std::size_t>(rows), std::vector<std::int32_t>(static_cast<std::size_t>(columns), -1));
}
} // namespace

// Both maps start as 8 rows of 10 empty cells.
BaseLevel::BaseLevel() : PlatformMap(emptyGrid(8, 10)), CharacterMap(emptyGrid(8, 10)) {}

// Only listeners whose source is still alive are removed. The black screen's atlas region is
// released with the level.
BaseLevel::~BaseLevel() {
    removeListeners();
    if (_blackScreen && _blackScreen->region()) _blackScreen->region()->destroy();
}

// create calls this after T's constructor, so the LevelData that runs here is T's own.
void BaseLevel::construct() {
    LevelData();
    // A map the level cannot be built from is refused here, before the level is made.
    if (LevelTiles) LevelTiles->RequireLevelMap();
    Teleport = std::make_shared<DefaultSign>("assets/UI/POPUP_TELE.png", "assets/UI/Empty/POPUP_TELE.png",
                                             platform::Point(116, 24));
    Teleport->set_layer(5);
    Camera = std::make_shared<DefaultSign>("assets/UI/POPUP_HACK.png", "assets/UI/Empty/POPUP_HACK.png",
                                           platform::Point(124, 24));
    Camera->set_layer(5);
    // The icons are listened to for the level's whole life; their listeners go with them.
    VolBut = std::make_shared<VolumeButton>();
    // HudIconsLeft is 700, so the three icons stand at 700, 733 and 767.
    VolBut->set_x(HudIconsLeft);
    VolBut->addEventListener(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event& e) { onVolDown(e); });
    SoundBut = std::make_shared<SoundButton>();
    SoundBut->set_x(733);
    SoundBut->addEventListener(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event& e) { onSoundDown(e); });
    PauseBut = std::make_shared<PauseButton>();
    PauseBut->set_x(767);
    // The pause icon is listened to through its own PAUSE event rather than the mouse.
    PauseBut->addEventListener(PauseButton::PAUSE, [this](platform::Event& e) { onPause(e); });
}

// The answer comes from HeldKeys, which reports false for a code it has never seen.
bool BaseLevel::isKeyDown(int code) const { return mKeyDown.isHeld(code); }

// ==== Default hooks ======================================================================

void BaseLevel::LevelData() { LevelTiles = std::make_shared<DataLoadedFromTiles>("assets/test2.tmx"); }

void BaseLevel::InitMovingPlat() { MovingPlatLoc.clear(); }

void BaseLevel::AddText() {}

void BaseLevel::SpecialLogic() {}

void BaseLevel::SetMovPath(const std::shared_ptr<MovingPlatform>&, int, int) {}

// The base map's defaults configure fixed cells only; any other cell keeps the values it had.
void BaseLevel::SetRedKey(const std::shared_ptr<PlatformTile>& key, int column, int row) {
    if (column == 10 && row == 10) key->InfoPoint = platform::Point(27, 15);
}

// The two teleport doors of the base map, each given a destination in pixels.
void BaseLevel::SetTeleportLocation(const std::shared_ptr<DoorTile>& door, int column, int row) {
    if (column == 6 && row == 8) door->TeleportLocation = platform::Point(700, 275);
    else if (column == 27 && row == 10) door->TeleportLocation = platform::Point(175, 225);
}

void BaseLevel::SetCameraLocation(const std::shared_ptr<PlatformTile>& terminal, int column, int row) {
    if (column == 8 && row == 19) terminal->InfoPoint = platform::Point(7, 12);
}

void BaseLevel::SecurityGuardText(const std::shared_ptr<EnemyModel>&, int, int) {}

// Both checks only read State. The flow of play is what sets it to "Win" or "Lose".
bool BaseLevel::checkWin() { return State == LevelState::Win; }

bool BaseLevel::checkLoss() { return State == LevelState::Lose; }

// ==== Load ================================================================================

void BaseLevel::Load(int level) {
    State = LevelState::Play;
    Constants::ResetTileNum();

    Lock = std::make_shared<LockPick>();
    Hack = std::make_shared<HackTime>();
    // The reused signs and icons were made inactive by the last UnLoad, so each attempt turns them
    // back on.
    for (engine::Entity* e : {static_cast<engine::Entity*>(Teleport.get()), static_cast<engine::Entity*>(Camera.get()),
                              static_cast<engine::Entity*>(Lock.get()), static_cast<engine::Entity*>(VolBut.get()),
                              static_cast<engine::Entity*>(SoundBut.get()), static_cast<engine::Entity*>(PauseBut.get())})
        if (e) e->active = true;

    Level = level;
    CurrentFrame = 0;
    // The place of the last attempt must not decide a swap in this one; the box stays empty until
    // the first step.
    _settledHitBox.reset();
    InitMovingPlat();
    PlatNum = BackNum2 = BackNum = 0;
    Present = StartInPresent;
    // A stale ending from the previous attempt must not be dispatched during this one.
    EndEvent.reset();

    Area = std::make_shared<engine::Scene>();
    EmptyScene = std::make_shared<engine::Scene>();
    // The black picture is made on the first Load only; every later EmptyScene reuses it.
    if (!_blackScreen)
        _blackScreen = HelperMethods::createBoxGraphic(Constants::stageWidth, Constants::stageHeight, 0xFF000000, 1);
    EmptyScene->add(std::make_shared<engine::Entity>(0, 0, _blackScreen));
    // Applying the addition now makes EmptyScene complete before UnLoad ever asks for it.
    EmptyScene->updateLists();

    // A level that starts in the past sounds HAZE at once.
    if (!Present && Constants::SoundPlay) Constants::SoundPlay->playSound(SoundPlayer::HAZE);

    PlayerModel = MainCharacterModel::create(MAX_TILE_SIZE);
    PlayerModel->set_layer(10);
    PlayerHud = HUDView::create(PlayerModel);
    PlayerModel->updatePresent(Present);
    addChild(PlayerHud);

    PlayerController = std::make_shared<MainCharacterController>(PlayerModel);
    PlayerController->ActionEnabled = EnableEpochflip;
    // The keys already held before Load act from the first step.
    PlayerController->holdKeys(mKeyDown);
    PlayerView = std::make_shared<MainCharacterView>(PlayerModel, PlayerController, engine::Core::stage);

    // The start cell is converted to pixels. For example, the default (0, 15) with 25-pixel cells
    // gives (0, 375).
    PlayerModel->set_setX(MAX_TILE_SIZE * StartPnt.x);
    PlayerModel->set_setY(MAX_TILE_SIZE * StartPnt.y);

    MovingPlatforms.clear();
    // The player exists by now, so map building can place him. A map that is not valid throws
    // tmx::TiledError from here, and Load does not catch it.
    GeneratePlatformFromXml(*LevelTiles, "1");

    Area->add(Teleport);
    Area->add(Camera);
    Area->add(Lock);
    Area->add(Hack);
    if (VolBut) Area->add(VolBut);
    if (SoundBut) Area->add(SoundBut);
    if (PauseBut) Area->add(PauseBut);
    // A fresh HackTime is cleared and told the starting era.
    Hack->Clear();
    Hack->Present = Present;

    // The level's own logic runs once everything is in Area, but before the scene becomes current.
    SpecialLogic();
    engine::Core::set_scene(Area);

    if (platform::Stage* stage = engine::Core::stage) {
        stage->align = platform::StageAlign::TOP_LEFT;
        stage->scaleMode = platform::StageScaleMode::NO_SCALE;
        // Registering through listen records each handler so that removeListeners can take it off
        // the shared stage later.
        listen(stage, platform::KeyboardEvent::KEY_DOWN, &BaseLevel::OnKeyDown);
        listen(stage, platform::KeyboardEvent::KEY_UP, &BaseLevel::OnKeyUp);
        listen(stage, platform::MouseEvent::MOUSE_DOWN, &BaseLevel::OnMouseDown);
        listen(stage, platform::MouseEvent::MOUSE_UP, &BaseLevel::OnMouseUp);
        listen(stage, platform::MouseEvent::MOUSE_MOVE, &BaseLevel::OnMouseHover);
        // The stage takes keyboard focus so that key events reach the handlers.
        stage->focus = stage;
    }

    if (Mirror) {
        MirrorModel = MainCharacterModel::create(MAX_TILE_SIZE);
        // The mirror is drawn where its model stands, without extrapolation.
        MirrorModel->UseInterlop = false;
        Area->add(MirrorModel);
    } else {
        MirrorModel.reset();
    }

    Area->add(PlayerModel);

    // The list is emptied first so that a restart does not add the texts a second time.
    AddedText.clear();
    AddText();

    auto logo = std::make_shared<LogoSprite>();
    logo->set_x(295);
    logo->set_y(-10);
    Area->add(logo);

    // The controller buttons are cleared on every Load and the listener is made again.
    if (Constants::JoyStick) {
        Constants::JoyStick->Load(engine::Core::stage);
        Constants::JoyStick->RemoveAllButtons();
        listen(Constants::JoyStick.get(), CustomJoyStickEvent::JOYSTICK, &BaseLevel::onJoyStick);
    }
    if (Constants::JoystickMenu) {
        listen(&Constants::JoystickMenu->Events, ConfigJoyStick::SAVE, &BaseLevel::onSave);
        listen(&Constants::JoystickMenu->Events, ConfigJoyStick::CANCEL, &BaseLevel::onCancel);
    }
    if (Constants::Pause) {
        platform::EventDispatcher* menu = &Constants::Pause->Events;
        listen(menu, PauseMenu::MUSIC_TOGGLE, &BaseLevel::onPauseVolumeToggle);
        listen(menu, PauseMenu::SOUND_TOGGLE, &BaseLevel::onPauseSoundToggle);
        listen(menu, PauseMenu::RESTART, &BaseLevel::onPauseRestart);
        listen(menu, PauseMenu::RESUME, &BaseLevel::onPauseResume);
        listen(menu, PauseMenu::MENU, &BaseLevel::onMenu);
        listen(menu, LevelSelectButtonEvent::LEVEL, &BaseLevel::onLevelSelect);
        listen(menu, PauseMenu::JOYSTICK, &BaseLevel::onJoyStickMenu);
    }

    Loaded = true;
    // The help glyphs are set last, once AddText has made the texts that show them.
    updateHelpButtons();
}

// The member handler is wrapped in a lambda that captures this. The source's liveness flag is kept
// alongside the registration.
void BaseLevel::listen(platform::EventDispatcher* source, const std::string& type,
                       void (BaseLevel::*handler)(platform::Event&)) {
    const platform::ListenerId id =
        source->addEventListener(type, [this, handler](platform::Event& e) { (this->*handler)(e); });
    _listeners.push_back({source, source->liveness(), type, id});
}

void BaseLevel::removeListeners() {
    for (const Listener& l : _listeners)
        if (*l.alive) l.source->removeEventListener(l.type, l.id);
    _listeners.clear();
}

} // namespace game
