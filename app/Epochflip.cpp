// Epochflip: construction, the shared objects and the title menu.

#include "app/Epochflip.hpp"

#include <exception>

#include "app/StartupTrace.hpp"

#include "engine/Core.hpp"
#include "engine/PropertyTable.hpp"
#include "engine/Scene.hpp"
#include "game/foundation/Constants.hpp"
#include "game/foundation/JoyStickButtonInfo.hpp"
#include "game/foundation/JoyStickButtonInfoList.hpp"
#include "game/foundation/JoyStickConfig.hpp"
#include "game/foundation/JoyStickController.hpp"
#include "game/foundation/MusicPlayer.hpp"
#include "game/foundation/SaveData.hpp"
#include "game/foundation/SoundPlayer.hpp"
#include "game/foundation/Zentrova.hpp"
#include "game/levels/LevelFactory.hpp"
#include "game/menus/ConfigJoyStick.hpp"
#include "game/menus/LostFocus.hpp"
#include "game/menus/MainMenu.hpp"
#include "game/menus/PauseMenu.hpp"
#include "game/menus/QuillfernLogo.hpp"
#include "game/menus/Victory.hpp"
#include "game/play/BaseLevel.hpp"
#include "game/tiles/DataLoadedFromTiles.hpp"
#include "platform/Assets.hpp"
#include "platform/KeyboardEvent.hpp"
#include "platform/Stage.hpp"
#include "platform/Trace.hpp"

namespace game {

using engine::Core;

std::unique_ptr<Epochflip> Epochflip::main() {
    // The engine joins the root display container itself, as its only child.
    return engine::Engine::create<Epochflip>();
}

Epochflip::Epochflip() : engine::Engine(Constants::stageWidth, Constants::stageHeight, 30.0, true) {
    levelFactory = [](int index) { return createLevel(index); };
}

Epochflip::~Epochflip() {
    removeEventListeners();
    unlisten(_menuListeners);
    unlisten(_stageKeys);
    unlisten(_ownListeners);
    if (Constants::JoyStick) {
        Constants::JoyStick->UnLoad();
        Constants::JoyStick->RemoveAllButtons();
    }
    if (SponserSprite && SponserSprite->parent()) SponserSprite->parent()->removeChild(SponserSprite.get());
    // The menu's or a level's scene may still be the engine's: the engine statics
    // let go of it now, while everything its entities use still exists.
    Core::_goto.reset();
    Core::_scene = std::make_shared<engine::Scene>();
    Core::camera = &Core::_startCamera;
}

void Epochflip::unlisten(std::vector<Registration>& registrations) {
    for (const auto& r : registrations) r.source->removeEventListener(r.id);
    registrations.clear();
}

void Epochflip::init() {
    SponserSprite = std::make_shared<QuillfernLogo>();
    _ownListeners.push_back(
        {SponserSprite.get(),
         SponserSprite->addEventListener(QuillfernLogo::DONE, [this](platform::Event& e) { onLogoDone(e); })});
    SponserSprite->buttonMode = true;

    Area = std::make_shared<engine::Scene>();
    Sound = Volume = true;
    StartupTrace::mark("init");
    mKeyDown.clear();
    Constants::SaveInfo = std::make_shared<SaveData>();
    Constants::SaveInfo->Load();
    StartupTrace::mark("saved progress read");

    platform::Stage& s = *stage();
    _stageKeys.push_back({&s, s.addEventListener<platform::KeyboardEvent>(
                                  platform::KeyboardEvent::KEY_DOWN,
                                  [this](platform::KeyboardEvent& e) { OnKeyDown(e); })});
    _stageKeys.push_back({&s, s.addEventListener<platform::KeyboardEvent>(
                                  platform::KeyboardEvent::KEY_UP, [this](platform::KeyboardEvent& e) { OnKeyUp(e); })});

    Menu = std::make_shared<MainMenu>();
    _ownListeners.push_back({&Menu->Events, Menu->addEventListener(MainMenu::VOLUME_TOGGLE, [this](platform::Event& e) {
                                 onVolumeToggle(e);
                             })});
    _ownListeners.push_back({&Menu->Events, Menu->addEventListener(MainMenu::SOUND_TOGGLE, [this](platform::Event& e) {
                                 onSoundToggle(e);
                             })});

    StartupTrace::mark("title menu made");
    Core::set_scene(Area);
    loadConstants();
    addMenuListeners();
    try {
        zentrovaVar = std::make_shared<Zentrova>();
    } catch (const std::exception&) {
        zentrovaVar = nullptr;
    }
}

void Epochflip::finishLoading() {
    if (_loadingFinished) return;
    _loadingFinished = true;
    FocusImage = std::make_shared<LostFocus>();
    Constants::SoundPlay = std::make_shared<SoundPlayer>();
    Constants::SoundPlay->Volume = Sound;
    StartupTrace::mark("sound effects loaded");
    Constants::Music = std::make_shared<MusicPlayer>();
    Constants::Music->Volume = Volume;
    StartupTrace::mark("music loaded");

    VictoryScreen = std::make_shared<Victory>();
    _ownListeners.push_back({&VictoryScreen->Events, VictoryScreen->addEventListener(
                                                         "TryAgain", [this](platform::Event& e) { onTryAgain(e); })});

    // A missing or broken map is reported and the game goes on: levels load their own.
    try {
        Constants::DefaultTiles = std::make_shared<DataLoadedFromTiles>("assets/test2.tmx");
    } catch (const std::exception& e) {
        EF_TRACE(std::string("Could not load the default level map: ") + e.what());
        Constants::DefaultTiles = nullptr;
    }
    Constants::TileSheet = platform::Assets::getBitmapData("assets/tilesheet.png");
    Constants::PauseBed = platform::Assets::getBitmapData("assets/UI/pause.png");
    Constants::Pause = std::make_shared<PauseMenu>();
    StartupTrace::mark("loading finished");
    if (_musicRequested) {
        _musicRequested = false;
        Constants::Music->play();
    }
}

void Epochflip::showTitleNow() {
    checkScene();
    render(0);
}

void Epochflip::loadConstants() {
    Constants::BackgroundTiles.clear();
    Constants::BackgroundTiles2.clear();
    Constants::PlatformTiles.clear();
    Constants::Cameras.clear();
    Constants::Enemies.clear();
    // Stands in for a frame-rate counter that is never shown.
    auto fps = std::make_shared<platform::Sprite>();
    fps->x = 100;
    fps->y = 100;
    Constants::FPSInfo = fps;

    Constants::StickConfig = std::make_shared<JoyStickConfig>();
    Constants::JoystickMenu = std::make_shared<ConfigJoyStick>();
    Constants::JoyStick = std::make_shared<JoyStickController>();
    StartupTrace::mark("controller screen made");
    if (!titleFirst) finishLoading();

    Constants::SaveInfo->applyBindings(*Constants::StickConfig);
    complete();
}

void Epochflip::complete() {
    const int saved = Constants::SaveInfo ? Constants::SaveInfo->LastLevel : 0;
    // 40 after the last level was won; anything else outside 0..39 only in a damaged record.
    CurrentLevel = saved >= 0 && saved < LevelCount ? saved : 0;
    stage()->addChild(std::static_pointer_cast<platform::DisplayObject>(SponserSprite));
    Done();
}

void Epochflip::onComplete(platform::Event&) { complete(); }

void Epochflip::Done() {
    // The intro leaves the stage in the same call that showed it: it is never seen.
    if (SponserSprite && SponserSprite->parent()) SponserSprite->parent()->removeChild(SponserSprite.get());
    if (Constants::Music)
        Constants::Music->play();
    else
        _musicRequested = true;
    Menu->Load(*Area);
    StartupTrace::mark("title menu shown");
}

void Epochflip::onLogoDone(platform::Event&) { Done(); }

void Epochflip::loadRequest() { request = "file:///home/Default2.tmx"; }

void Epochflip::showMenu() {
    Menu->Load(*Area);
    Core::set_scene(Area);
}

namespace {
// The highest key code the held keys are looked at up to.
constexpr int HighestKeyCode = 255;
} // namespace

// The level index and the file address are plain stores (the next level start
// reads the index). The two switches write through their toggles, which tell the
// music, the sound player, the menu and the level. The objects made at start-up,
// the level playing, the level list and the held keys (by code, up to the highest
// held) are read only: construction, the level sequence and the key handlers keep
// them. Nothing here loads a file: "loader" reads null.
const engine::PropertyTable& Epochflip::propertyTable() const {
    using engine::computed;
    static const engine::PropertyTable table(Engine::propertyTable(), {
        engine::valueReadOnlyField("zentrovaVar", &Epochflip::zentrovaVar),
        engine::field("CurrentLevel", &Epochflip::CurrentLevel),
        engine::valueReadOnlyField("CurrentLevelVar", &Epochflip::CurrentLevelVar),
        computed<Epochflip>("Volume", [](const Epochflip& e) { return e.Volume; },
                            [](Epochflip& e, bool v) {
                                if (v == e.Volume) return;
                                if (e.Menu) e.VolumeToggle();
                                else e.Volume = v;
                            }),
        computed<Epochflip>("Sound", [](const Epochflip& e) { return e.Sound; },
                            [](Epochflip& e, bool v) {
                                if (v == e.Sound) return;
                                if (e.Menu) e.SoundToggle();
                                else e.Sound = v;
                            }),
        engine::valueReadOnlyField("Menu", &Epochflip::Menu),
        engine::valueReadOnlyField("VictoryScreen", &Epochflip::VictoryScreen),
        computed<Epochflip>("mKeyDown", [](const Epochflip& e) {
            std::vector<bool> held;
            for (int code = 0; code <= HighestKeyCode; ++code)
                if (e.isKeyDown(code)) held.resize(static_cast<std::size_t>(code) + 1);
            for (std::size_t code = 0; code < held.size(); ++code) held[code] = e.isKeyDown(static_cast<int>(code));
            return held;
        }),
        engine::valueReadOnlyField("Area", &Epochflip::Area),
        engine::valueReadOnlyField("Levels", &Epochflip::Levels),
        engine::valueField("request", &Epochflip::request),
        computed<Epochflip>("loader", [](const Epochflip&) { return engine::FieldValue{}; }),
        engine::valueReadOnlyField("FocusImage", &Epochflip::FocusImage),
        engine::valueReadOnlyField("SponserSprite", &Epochflip::SponserSprite),
        engine::readOnly("MaxLevel", &Epochflip::get_MaxLevel),
    });
    return table;
}

} // namespace game
