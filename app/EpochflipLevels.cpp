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
#include "game/play/LevelEvents.hpp"
#include "platform/System.hpp"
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
    {LevelEvents::LEVEL_RESTART, &Epochflip::onLevelRestart},
    {LevelEvents::NEXT_LEVEL, &Epochflip::onNextLevel},
    {LevelEvents::VOLUME_TOGGLE, &Epochflip::onVolumeToggle},
    {LevelEvents::SOUND_TOGGLE, &Epochflip::onSoundToggle},
    {LevelEvents::MENU, &Epochflip::onMenu},
    {LevelSelectButtonEvent::LEVEL, &Epochflip::onLevelSelect},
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
    // Keys held across the change (walking on into the next room) act from its first step.
    CurrentLevelVar->mKeyDown = mKeyDown;
    CurrentLevelVar->Load(CurrentLevel);
    // The old level is gone and the new one built: what they freed goes back.
    platform::System::returnFreeMemory();
}

void Epochflip::showNotice(const std::string& text) {
    if (_notice) {
        // Also cancels an addition still pending (a second report in the same step).
        if (auto* scene = _notice->get_scene()) scene->remove(_notice.get());
        else if (Area) Area->remove(_notice.get());
    }
    _notice.reset();
    if (text.empty() || !Area) return;
    _notice = std::make_shared<Notice>();
    _notice->Show(text, Notice::LevelErrorSteps);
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

void Epochflip::saveBeforeExit() noexcept {
    try {
        if (Constants::SaveInfo) Constants::SaveInfo->savePendingBeforeExit();
    } catch (const std::exception& e) {
        EF_TRACE(std::string("Progress could not be saved before the game ended: ") + e.what());
    } catch (...) {
        EF_TRACE("Progress could not be saved before the game ended.");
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
    if (!CurrentLevelVar) return;
    CurrentLevelVar->mKeyDown = mKeyDown;
    CurrentLevelVar->Load(CurrentLevel);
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

void Epochflip::updateSaveNotice() {
    const auto& saved = Constants::SaveInfo;
    if (!saved) return;
    std::string message;
    if (!_readNoticeShown && !saved->loadNotice().empty()) {
        _readNoticeShown = true;
        message = saved->loadNotice();
    } else if (const std::string state = saved->saveNotice(); state != _saveState) {
        // Each change of what the last save came to, told once: a save left pending, and
        // stored later; a save refused for the whole run only once per run.
        const bool wasPending = _saveState == SaveData::SaveWaitingNotice || _saveState == SaveData::SaveRetryingNotice;
        if (state.empty()) {
            if (wasPending) message = SaveData::SavedLateNotice;
        } else if (state != SaveData::SaveFailedNotice || !_saveFailedShown) {
            _saveFailedShown = _saveFailedShown || state == SaveData::SaveFailedNotice;
            message = state;
        }
        _saveState = state;
    }
    if (!message.empty()) {
        if (!_saveNotice) _saveNotice = std::make_shared<Notice>();
        // Shown afresh in the current scene, wherever it was before.
        takeSaveNoticeOut();
        _saveNotice->Show(message, Notice::SavedProgressSteps);
    }
    if (!_saveNotice || _saveNotice->StepsLeft() <= 0) return;
    // The scene about to show when a switch is pending.
    const std::shared_ptr<engine::Scene> now = Core::_goto ? Core::_goto : Core::get_scene();
    if (!now || now == _saveNoticeScene.lock()) return;
    takeSaveNoticeOut();
    // A level that is left stills every entity of its scene: the notice counts on here.
    _saveNotice->active = true;
    now->add(std::static_pointer_cast<engine::Entity>(_saveNotice));
    _saveNoticeScene = now;
}

void Epochflip::takeSaveNoticeOut() {
    const std::shared_ptr<engine::Scene> before = _saveNoticeScene.lock();
    _saveNoticeScene.reset();
    // Not there when it has faded out (and a removal would cancel an addition queued
    // after it in the same scene).
    if (!before || _saveNotice->get_scene() != before.get()) return;
    before->remove(_saveNotice.get());
    // A scene that no longer shows applies its changes only when it shows again, and
    // the notice cannot join another scene before it has left this one.
    if (before != Core::get_scene()) before->updateLists();
}

void Epochflip::preRender() {
    if (CurrentLevel >= 0 && CurrentLevel < LevelCount && CurrentLevelVar) {
        // Held here: an ending handled inside the update may replace CurrentLevelVar.
        std::shared_ptr<BaseLevel> level = CurrentLevelVar;
        level->update(false);
    }
    if (Constants::SaveInfo) {
        try {
            Constants::SaveInfo->stepPendingSave();
        } catch (const std::exception& e) {
            EF_TRACE(std::string("Progress could not be saved: ") + e.what());
        }
    }
    updateSaveNotice();
    stackNotices();
}

void Epochflip::stackNotices() {
    if (!_notice || _notice->StepsLeft() <= 0) return;
    double bottom = Constants::stageHeight - Notice::BottomGap;
    if (_saveNotice && _saveNotice->StepsLeft() > 0 && _saveNoticeScene.lock() == Area)
        bottom = _saveNotice->get_y() - NoticeGap;
    _notice->PlaceBottomAt(bottom);
}

} // namespace game
