// Epochflip: the level sequence.

#include "app/Epochflip.hpp"

#include <algorithm>
#include <exception>

#include "engine/Core.hpp"
#include "engine/Scene.hpp"
#include "game/foundation/Constants.hpp"
#include "game/foundation/MusicPlayer.hpp"
#include "game/foundation/SaveData.hpp"
#include "game/menus/LevelSelectButtonEvent.hpp"
#include "game/menus/MainMenu.hpp"
#include "game/menus/Notice.hpp"
#include "game/menus/Victory.hpp"
#include "game/play/BaseLevel.hpp"
#include "platform/Trace.hpp"

namespace game {

using engine::Core;

namespace {

struct LevelEvent {
    const char* type;
    void (Epochflip::*handler)(platform::Event&);
};

// The level's reports, in the order they are listened to.
constexpr LevelEvent kLevelEvents[] = {
    {"LevelRestart", &Epochflip::onLevelRestart}, {"NextLevel", &Epochflip::onNextLevel},
    {"VolumeToggle", &Epochflip::onVolumeToggle}, {"SoundToggle", &Epochflip::onSoundToggle},
    {"Menu", &Epochflip::onMenu},                 {"Level", &Epochflip::onLevelSelect},
};

} // namespace

void Epochflip::InitNewLevel() {
    finishLoading(); // levels use the sounds, the pause screen and the tile sheet
    // Only a damaged saved record or a bad event could carry another index.
    if (CurrentLevel < 0 || CurrentLevel >= LevelCount) {
        EF_TRACE("No level " + std::to_string(CurrentLevel + 1) + "; starting level 1");
        CurrentLevel = 0;
    }
    std::shared_ptr<BaseLevel> level;
    _levelError.clear();
    try {
        level = levelFactory ? levelFactory(CurrentLevel) : nullptr;
    } catch (const std::exception& e) {
        // A map that cannot be read: reported, and the game stays on the title menu.
        _levelError = e.what();
        EF_TRACE("Level " + std::to_string(CurrentLevel + 1) + ": " + _levelError);
    }
    if (level) CurrentLevelVar = std::move(level);
}

void Epochflip::loadCurrentLevel() {
    removeMenuListeners();
    removeEventListeners();
    auto previous = CurrentLevelVar;
    InitNewLevel();
    if (!CurrentLevelVar || CurrentLevelVar == previous) {
        // No level class for the index: say so and stay on the title menu.
        EF_TRACE("Level " + std::to_string(CurrentLevel + 1) + " could not be made");
        addMenuListeners();
        if (!Menu->OnScreen) showMenu();
        showNotice("Level " + std::to_string(CurrentLevel + 1) + " could not be loaded" +
                   (_levelError.empty() ? "." : ": " + _levelError));
        return;
    }
    showNotice("");
    addEventListeners();
    CurrentLevelVar->UpdateSound(Sound);
    CurrentLevelVar->UpdateVolume(Volume);
    CurrentLevelVar->Load(CurrentLevel);
}

void Epochflip::showNotice(const std::string& text) {
    if (_notice && _notice->get_scene()) _notice->get_scene()->remove(_notice.get());
    _notice.reset();
    if (text.empty() || !Area) return;
    _notice = std::make_shared<Notice>(text);
    Area->add(_notice);
}

void Epochflip::addEventListeners() {
    if (!CurrentLevelVar) return;
    BaseLevel& level = *CurrentLevelVar;
    for (const auto& e : kLevelEvents) {
        if (level.hasEventListener(e.type)) continue;
        auto handler = e.handler;
        _levelListeners.push_back(
            {&level, level.addEventListener(e.type, [this, handler](platform::Event& event) { (this->*handler)(event); })});
    }
}

void Epochflip::removeEventListeners() {
    // Registrations are only ever on the current level object (a new one is made
    // after these are removed).
    unlisten(_levelListeners);
}

void Epochflip::saveProgress() {
    SaveData& saved = *Constants::SaveInfo;
    saved.MaxLevel = std::max(saved.MaxLevel, CurrentLevel);
    saved.LastLevel = CurrentLevel;
    try {
        saved.Save();
    } catch (const std::exception& e) {
        EF_TRACE(std::string("Progress could not be saved: ") + e.what());
    }
}

void Epochflip::onNextLevel(platform::Event&) {
    removeEventListeners();
    CurrentLevel += 1;
    saveProgress();
    // After the last level the sequence starts again at the first; the saved
    // LastLevel stays 40, which the next start turns into 0.
    if (CurrentLevel >= LevelCount) CurrentLevel = 0;
    loadCurrentLevel();
}

void Epochflip::onLevelRestart(platform::Event&) {
    if (CurrentLevelVar) CurrentLevelVar->Load(CurrentLevel);
}

void Epochflip::onMenu(platform::Event&) {
    removeEventListeners();
    addMenuListeners();
    showMenu();
}

void Epochflip::onLevelSelect(platform::Event& event) {
    auto* chosen = dynamic_cast<LevelSelectButtonEvent*>(&event);
    if (!chosen) return;
    removeEventListeners();
    CurrentLevel = chosen->LevelNum - 1;
    loadCurrentLevel();
}

void Epochflip::onStart(platform::Event&) {
    Menu->UnLoad(*Area);
    loadCurrentLevel();
}

void Epochflip::onContinue(platform::Event&) { loadCurrentLevel(); }

void Epochflip::addVictory() {
    finishLoading();
    Core::set_scene(Area);
    addMenuListeners();
    if (Constants::Music) Constants::Music->stop();
    VictoryScreen->Load(*Area);
}

void Epochflip::onTryAgain(platform::Event&) {
    VictoryScreen->UnLoad(*Area);
    Menu->Load(*Area);
}

void Epochflip::initLevels() {
    Levels.clear();
    for (int i = 0; i < LevelCount; ++i) Levels.push_back(levelFactory ? levelFactory(i) : nullptr);
}

void Epochflip::preRender() {
    if (CurrentLevel < 0 || CurrentLevel >= LevelCount || !CurrentLevelVar) return;
    // Held here: an ending handled inside the update may replace CurrentLevelVar.
    std::shared_ptr<BaseLevel> level = CurrentLevelVar;
    level->update(false);
}

} // namespace game
