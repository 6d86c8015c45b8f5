#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Screen.hpp"
#include "engine/utils/Key.hpp"
#include "game/foundation/CustomJoyStickEvent.hpp"
#include "game/foundation/JoyStickButtonInfoList.hpp"
#include "game/foundation/JoyStickConfig.hpp"
#include "game/foundation/JoyStickController.hpp"
#include "game/foundation/SaveData.hpp"
#include "game/foundation/SoundPlayer.hpp"
#include "game/foundation/MusicPlayer.hpp"
#include "game/menus/LevelSelectButtonEvent.hpp"
#include "game/menus/LostFocus.hpp"
#include "game/menus/MainMenu.hpp"
#include "game/menus/Notice.hpp"
#include "game/play/LevelEvents.hpp"
#include "tests/app/GameFixture.hpp"

using apptest::GameFixture;
using apptest::TraceCapture;
using engine::Core;
using game::Constants;
using game::Epochflip;

namespace {

// What a fresh SaveData reads back from the storage (not the game's copy in memory).
game::SaveData storedRecord(const std::shared_ptr<platform::MemorySharedObjectStorage>& storage) {
    platform::SharedObject::setStorage(storage);
    game::SaveData saved;
    saved.Load();
    return saved;
}

void storeProgress(int maxLevel, int lastLevel) {
    game::SaveData saved;
    saved.MaxLevel = maxLevel;
    saved.LastLevel = lastLevel;
    saved.Save();
}

TEST_F(GameFixture, FirstRunShowsTheTitleMenuAndEnterStartsTheFirstLevel) {
    start();
    EXPECT_TRUE(game->Menu->OnScreen);
    EXPECT_EQ(Core::_goto, game->Area);
    EXPECT_TRUE(game->Volume);
    EXPECT_TRUE(game->Sound);
    EXPECT_EQ(game->CurrentLevel, 0);
    EXPECT_EQ(game->CurrentLevelVar, nullptr);
    ASSERT_TRUE(Constants::SaveInfo && Constants::StickConfig && Constants::JoyStick && Constants::SoundPlay);
    EXPECT_TRUE(game->loadingFinished());
    EXPECT_TRUE(Constants::Music->isSoundPlaying);
    EXPECT_EQ(game->get_MaxLevel(), 40);

    press(Epochflip::KeyEnter);
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(level()->index, 0);
    EXPECT_FALSE(game->Menu->OnScreen);
    // The switches reach the level before it loads.
    EXPECT_EQ(level()->calls, (std::vector<std::string>{"UpdateSound on", "UpdateVolume on", "Load 0"}));

    // Enter during play is the level's business: no second level.
    press(Epochflip::KeyEnter);
    EXPECT_EQ(made.size(), 1u);
}

// The focus handlers, which nothing subscribes: the flag, the frozen scene and the overlay.
TEST_F(GameFixture, FocusHandlersFreezeTheSceneUnderTheOverlay) {
    start();
    EXPECT_TRUE(game->InFocus);
    const auto& scene = Core::get_scene();
    auto entity = std::make_shared<engine::Entity>();
    scene->add(entity);
    scene->updateLists();
    platform::Event focus(platform::Event::DEACTIVATE);
    game->OnFocusOut(focus);
    scene->updateLists();
    EXPECT_FALSE(game->InFocus);
    EXPECT_FALSE(entity->active);
    EXPECT_TRUE(game->FocusImage->InArea);
    game->OnFocus(focus);
    scene->updateLists();
    EXPECT_TRUE(game->InFocus);
    EXPECT_TRUE(entity->active);
    EXPECT_FALSE(game->FocusImage->InArea);
}

// The launcher's order: the title at once, the rest after the first frame.
class TitleFirst : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Epochflip::titleFirst = true;
        // Left by earlier games in this process.
        Constants::SoundPlay.reset();
        Constants::Music.reset();
        Constants::Pause.reset();
    }
    void TearDown() override {
        Epochflip::titleFirst = false;
        GameFixture::TearDown();
    }
};

TEST_F(TitleFirst, TitleIsCurrentAtOnceAndEnterBeforeTheRestLoadedStillStartsAFullLevel) {
    start();
    EXPECT_TRUE(game->Menu->OnScreen);
    EXPECT_FALSE(game->loadingFinished());
    EXPECT_FALSE(Constants::SoundPlay || Constants::Music || Constants::Pause || game->VictoryScreen);
    ASSERT_TRUE(Constants::StickConfig && Constants::JoystickMenu && Constants::JoyStick);

    game->showTitleNow();
    EXPECT_EQ(Core::_scene, game->Area);
    EXPECT_EQ(Core::_goto, nullptr);

    press(Epochflip::KeyEnter);
    EXPECT_TRUE(game->loadingFinished());
    ASSERT_TRUE(Constants::SoundPlay && Constants::Music && Constants::Pause && game->VictoryScreen && game->FocusImage);
    EXPECT_TRUE(Constants::Music->isSoundPlaying) << "the title asked for the music";
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(level()->calls, (std::vector<std::string>{"UpdateSound on", "UpdateVolume on", "Load 0"}));
}

TEST_F(TitleFirst, SwitchesTurnedOffBeforeTheRestLoadedStayOffAndLoadingRunsOnce) {
    start();
    press(Epochflip::KeyM);
    press(Epochflip::KeyN);
    game->finishLoading();
    EXPECT_FALSE(Constants::Music->Volume);
    EXPECT_FALSE(Constants::Music->isSoundPlaying);
    EXPECT_FALSE(Constants::SoundPlay->Volume);
    const auto music = Constants::Music;
    const auto pause = Constants::Pause;
    game->finishLoading();
    EXPECT_EQ(Constants::Music, music);
    EXPECT_EQ(Constants::Pause, pause);
}

struct ResumeCase {
    int lastLevel;
    int resumes;
};

class ResumePoint : public GameFixture, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(ResumePoint, SavedLastLevelPicksTheLevelToResume) {
    start();
    Constants::SaveInfo->LastLevel = GetParam().lastLevel;
    game->complete();
    game->Menu->UnLoad(*game->Area);
    game->Menu->Load(*game->Area);
    press(Epochflip::KeyEnter);
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(level()->index, GetParam().resumes);
    EXPECT_EQ(level()->calls.back(), "Load " + std::to_string(GetParam().resumes));
}

// 40 after the last level was won; the others only in a damaged record.
INSTANTIATE_TEST_SUITE_P(Table, ResumePoint,
                         ::testing::Values(ResumeCase{0, 0}, ResumeCase{7, 7}, ResumeCase{39, 39},
                                           ResumeCase{40, 0}, ResumeCase{-1, 0}, ResumeCase{99, 0}));

TEST_F(GameFixture, StartUpRestoresTheSavedLevelAndControllerLayout) {
    {
        game::SaveData saved;
        saved.LastLevel = 7;
        saved.ControllerType = "PS3";
        game::JoyStickConfig ps3;
        ps3.SetPS3Buttons();
        saved.MovementStick = ps3.MovementStick;
        saved.Buttons = std::make_shared<game::JoyStickButtonInfoList>();
        saved.Buttons->push(std::make_shared<game::JoyStickButtonInfo>("Start", false, nullptr, 9));
        saved.Buttons->push(std::make_shared<game::JoyStickButtonInfo>("ButtonDown", false, nullptr, 14));
        saved.Save();
    }
    start();
    EXPECT_EQ(game->CurrentLevel, 7);
    const game::JoyStickConfig& config = *Constants::StickConfig;
    EXPECT_EQ(config.ControllerType, "PS3");
    ASSERT_TRUE(config.MovementStick);
    ASSERT_EQ(config.Buttons->size(), 2u);
    EXPECT_EQ((*config.Buttons)[0]->Name, "Start");
    EXPECT_EQ((*config.Buttons)[0]->ButtonNum, 9);
    EXPECT_EQ((*config.Buttons)[1]->Name, "ButtonDown");
    EXPECT_EQ((*config.Buttons)[1]->ButtonNum, 14);

    // Key code 14 stands for that controller button: it starts play from the menu.
    press(Epochflip::KeyPadStart);
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(level()->index, 7);
}

struct WinCase {
    int index;
    int maxBefore;
    int maxAfter;
    int lastAfter;
    int nextIndex;
};

class LevelWon : public GameFixture, public ::testing::WithParamInterface<WinCase> {};

TEST_P(LevelWon, SavesProgressAndStartsTheNextLevelOnANewObject) {
    const WinCase& c = GetParam();
    storeProgress(c.maxBefore, c.index);
    start();
    press(Epochflip::KeyEnter);
    auto* first = level();
    ASSERT_EQ(first->index, c.index);

    first->endOnUpdate = "NextLevel";
    game->step();  // the level reports from inside its update, within the step
    ASSERT_NE(level(), first);
    EXPECT_EQ(level()->index, c.nextIndex);
    EXPECT_EQ(level()->calls.back(), "Load " + std::to_string(c.nextIndex));
    EXPECT_EQ(game->CurrentLevel, c.nextIndex);

    const auto stored = storedRecord(storage);
    EXPECT_EQ(stored.MaxLevel, c.maxAfter);
    EXPECT_EQ(stored.LastLevel, c.lastAfter);
}

INSTANTIATE_TEST_SUITE_P(Table, LevelWon,
                         ::testing::Values(WinCase{2, 10, 10, 3, 3}, WinCase{11, 10, 12, 12, 12},
                                           // After the fortieth the first starts at once; 40 stays saved.
                                           WinCase{39, 39, 40, 40, 0}));

TEST_F(GameFixture, RestartLoadsTheSameObjectAgainAndListensOnce) {
    start();
    press(Epochflip::KeyEnter);
    auto* first = level();
    game->addEventListeners();  // a second registration adds nothing

    first->endOnUpdate = "LevelRestart";
    game->step();
    EXPECT_EQ(level(), first);
    EXPECT_EQ(made.size(), 1u);
    EXPECT_EQ(first->calls.back(), "Load 0");

    platform::Event toggle("SoundToggle");
    first->dispatchEvent(toggle);
    EXPECT_FALSE(game->Sound) << "toggled twice";
    EXPECT_EQ(first->calls.back(), "UpdateSound off");
}

// A key held across a level change (walking on into the next room, or through a
// restart) is held in the level that starts: it acts from its first step. One let go
// before the change is not.
TEST_F(GameFixture, KeysHeldAcrossALevelChangeReachTheNextLevel) {
    start();
    press(Epochflip::KeyEnter);
    key(engine::Key::RIGHT);
    key(engine::Key::UP);
    key(engine::Key::UP, false);
    for (const char* ending : {"NextLevel", "LevelRestart"}) {
        level()->endOnUpdate = ending;
        game->step();
        EXPECT_TRUE(level()->isKeyDown(engine::Key::RIGHT)) << ending;
        EXPECT_FALSE(level()->isKeyDown(engine::Key::UP)) << ending;
    }
    EXPECT_EQ(made.size(), 2u);
}

TEST_F(GameFixture, ChoosingALevelStartsItWithoutSaving) {
    start();
    press(Epochflip::KeyEnter);
    game::LevelSelectButtonEvent chosen(5);
    level()->dispatchEvent(chosen);
    EXPECT_EQ(level()->index, 4);
    EXPECT_EQ(game->CurrentLevel, 4);
    EXPECT_FALSE(storage->read(game::SaveData::StorageName).has_value());
}

TEST_F(GameFixture, MenuEventReturnsToTheTitleMenu) {
    start();
    press(Epochflip::KeyEnter);
    auto* played = level();
    platform::Event menu("Menu");
    played->dispatchEvent(menu);
    EXPECT_TRUE(game->Menu->OnScreen);
    EXPECT_EQ(Core::_goto, game->Area);
    // The left level keeps idling until it is replaced; its events no longer reach us.
    game->step();
    EXPECT_GT(played->updates, 0);
    platform::Event won("NextLevel");
    played->dispatchEvent(won);
    EXPECT_EQ(level(), played);
    press(Epochflip::KeyEnter);
    EXPECT_NE(level(), played);
    EXPECT_EQ(level()->index, 0);
}

TEST_F(GameFixture, KeyBLeavesTheLevelForTheTitleMenuOnce) {
    start();
    press(Epochflip::KeyEnter);
    auto* played = level();
    played->EndEvent = std::make_shared<platform::Event>("NextLevel");
    press(Epochflip::KeyB);
    EXPECT_EQ(played->calls.back(), "UnLoad");
    EXPECT_EQ(played->EndEvent, nullptr);
    EXPECT_TRUE(game->Menu->OnScreen);
    EXPECT_EQ(Core::_goto, game->Area);

    // Its events are no longer listened to; B again changes nothing.
    platform::Event won("NextLevel");
    played->dispatchEvent(won);
    EXPECT_EQ(level(), played);
    const auto calls = played->calls;
    press(Epochflip::KeyB);
    EXPECT_EQ(played->calls, calls);
    EXPECT_TRUE(game->Menu->OnScreen);
}

TEST_F(GameFixture, KeyBBeforeAnyLevelOnlyShowsTheMenu) {
    start();
    game->Menu->UnLoad(*game->Area);
    press(Epochflip::KeyB);
    EXPECT_TRUE(game->Menu->OnScreen);
    EXPECT_EQ(game->CurrentLevelVar, nullptr);
}

struct SwitchCase {
    int keyCode;
    bool Epochflip::*flag;
};

class HeldSwitchKey : public GameFixture, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(HeldSwitchKey, TogglesOncePerPress) {
    start();
    press(Epochflip::KeyEnter);
    const auto [code, flag] = GetParam();
    key(code);
    key(code);  // auto-repeat
    EXPECT_FALSE(game.get()->*flag);
    key(code, false);
    key(code);
    EXPECT_TRUE(game.get()->*flag);
    EXPECT_TRUE(game->isKeyDown(code));
    EXPECT_FALSE(game->isKeyDown(1000));
}

INSTANTIATE_TEST_SUITE_P(MusicAndSound, HeldSwitchKey,
                         ::testing::Values(SwitchCase{Epochflip::KeyM, &Epochflip::Volume},
                                           SwitchCase{Epochflip::KeyN, &Epochflip::Sound}));

TEST_F(GameFixture, SwitchesReachThePlayersTheLevelAndTheMenu) {
    start();
    press(Epochflip::KeyEnter);
    press(Epochflip::KeyN);
    EXPECT_FALSE(Constants::SoundPlay->Volume);
    EXPECT_EQ(level()->calls.back(), "UpdateSound off");
    press(Epochflip::KeyM);
    EXPECT_FALSE(Constants::Music->Volume);
    EXPECT_EQ(level()->calls.back(), "UpdateVolume off");
    // The next level starts with the switches as they are.
    level()->endOnUpdate = "NextLevel";
    game->step();
    EXPECT_EQ(level()->calls[0], "UpdateSound off");
    EXPECT_EQ(level()->calls[1], "UpdateVolume off");
}

struct PadCase {
    const char* action;
    bool up;
    bool starts;
};

class PadOnTitleMenu : public GameFixture, public ::testing::WithParamInterface<PadCase> {};

TEST_P(PadOnTitleMenu, StartsOnStartOrButtonDownPressed) {
    start();
    game::CustomJoyStickEvent e(GetParam().action, GetParam().up, std::nullopt);
    Constants::JoyStick->dispatchEvent(e);
    EXPECT_EQ(game->CurrentLevelVar != nullptr, GetParam().starts);
}

// The controller model sets Up on a press.
INSTANTIATE_TEST_SUITE_P(Table, PadOnTitleMenu,
                         ::testing::Values(PadCase{"Start", true, true}, PadCase{"ButtonDown", true, true},
                                           PadCase{"Start", false, false}, PadCase{"ButtonLeft", true, false},
                                           PadCase{"Move", true, false}));

TEST_F(GameFixture, PadStopsStartingOnceALevelPlays) {
    start();
    press(Epochflip::KeyEnter);
    game::CustomJoyStickEvent e("Start", true, std::nullopt);
    Constants::JoyStick->dispatchEvent(e);
    EXPECT_EQ(made.size(), 1u);
}

TEST_F(GameFixture, AFailedSaveOfProgressIsLogged) {
    class FailingStorage : public platform::SharedObjectStorage {
    public:
        std::optional<std::string> read(const std::string&) override { return std::nullopt; }
        void write(const std::string&, const std::string&) override { throw std::runtime_error("disk full"); }
        void keepDamaged(const std::string&, Copy) override {}
    };
    platform::SharedObject::setStorage(std::make_shared<FailingStorage>());
    start();
    press(Epochflip::KeyEnter);
    TraceCapture traces;
    level()->endOnUpdate = "NextLevel";
    game->step();
    EXPECT_TRUE(traces.has("disk full"));
    // Play goes on, and the progress stays in memory for the next save.
    EXPECT_EQ(level()->index, 1);
    EXPECT_EQ(Constants::SaveInfo->LastLevel, 1);
}

// The player is told once per run, in the scene that shows, and the notice leaves
// after a few seconds; the log keeps every line.
TEST_F(GameFixture, SaveProblemsShowANoticeOncePerRun) {
    const auto showing = [this]() -> std::string {
        const auto& notice = game->saveNotice();
        if (!notice || notice->StepsLeft() <= 0) return "";
        EXPECT_EQ(notice->get_scene(), Core::get_scene().get()) << notice->Message() << " " << notice->StepsLeft();
        return notice->Message();
    };
    storage->texts["Level"] = "garbage";
    start();
    game->step();
    game->step();
    EXPECT_EQ(showing(), "Saved progress was damaged and could not be restored: starting afresh.");
    // It follows the player into the level.
    press(Epochflip::KeyEnter);
    game->step();
    game->step();
    EXPECT_NE(showing(), "");
    for (int k = 0; k < game::Notice::SavedProgressSteps + game::Notice::FadeSteps; ++k) game->step();
    EXPECT_EQ(showing(), "");
    EXPECT_EQ(game->saveNotice()->get_scene(), nullptr);

    storage->failWrites = "disk full";
    TraceCapture traces;
    level()->endOnUpdate = "NextLevel";
    game->step();
    game->step();
    EXPECT_EQ(showing(), game::SaveData::SaveRetryingNotice);
    for (int k = 0; k < 10; ++k) game->step();
    const int left = game->saveNotice()->StepsLeft();
    level()->endOnUpdate = "NextLevel";
    game->step();
    game->step();
    EXPECT_TRUE(traces.has("disk full"));
    EXPECT_EQ(game->saveNotice()->StepsLeft(), left - 2);
}

// A won level's save refused while another copy of the game holds the lock: the player
// is told it is not saved yet, the game tries again while it runs without waiting for the
// lock (no step held up), and says so once the progress is saved.
TEST_F(GameFixture, AWinSavedWhileTheLockIsHeldIsSavedOnceItIsFree) {
    const auto showing = [this]() -> std::string {
        const auto& notice = game->saveNotice();
        return notice && notice->StepsLeft() > 0 ? notice->Message() : "";
    };
    start();
    press(Epochflip::KeyEnter);
    storage->lockHeld = true;
    level()->endOnUpdate = "NextLevel";
    game->step();
    game->step();
    EXPECT_EQ(showing(), game::SaveData::SaveWaitingNotice);
    EXPECT_EQ(storage->texts.count("Level"), 0u);
    storage->lockWaits.clear();
    for (int k = 0; k < 3 * game::SaveData::RetrySteps; ++k) game->step();
    EXPECT_GE(storage->lockWaits.size(), 2u);
    for (platform::LockWait wait : storage->lockWaits) EXPECT_EQ(wait, platform::LockWait::None);
    storage->lockHeld = false;
    for (int k = 0; k < game::SaveData::RetrySteps; ++k) game->step();
    EXPECT_EQ(showing(), game::SaveData::SavedLateNotice);
    EXPECT_EQ(storedRecord(storage).MaxLevel, 1);
}

// Progress whose save is still pending is saved as the game ends, once the lock is free.
TEST_F(GameFixture, PendingProgressIsSavedAsTheGameEnds) {
    start();
    press(Epochflip::KeyEnter);
    storage->lockHeld = true;
    level()->endOnUpdate = "NextLevel";
    game->step();
    storage->lockHeld = false;
    game->saveBeforeExit();
    EXPECT_EQ(storedRecord(storage).MaxLevel, 1);
}

// As the game's levels do: a scene of its own, made and shown on every load.
class OwnSceneLevel : public apptest::RecordingLevel {
public:
    std::shared_ptr<engine::Scene> scene;
    void Load(int level) override {
        RecordingLevel::Load(level);
        scene = std::make_shared<engine::Scene>();
        Core::set_scene(scene);
    }
};

// The level's scene takes over between two steps (the key is handled before the next):
// the notice about saved progress goes on showing there, and counting down.
TEST_F(GameFixture, ASavedProgressNoticeFollowsIntoALevelsOwnScene) {
    storage->texts["Level"] = "garbage";
    start();
    std::shared_ptr<OwnSceneLevel> made;
    game->levelFactory = [&made](int) { return made = game::BaseLevel::create<OwnSceneLevel>(); };
    game->step();
    game->step();
    const auto& notice = game->saveNotice();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->get_scene(), game->Area.get());
    press(Epochflip::KeyEnter);
    game->step();
    game->step();
    ASSERT_TRUE(made);
    EXPECT_EQ(Core::get_scene(), made->scene);
    EXPECT_EQ(notice->get_scene(), made->scene.get());
    const int left = notice->StepsLeft();
    game->step();
    EXPECT_EQ(notice->StepsLeft(), left - 1);
    // A level that is left stills every entity of its scene, the notice too; back on
    // the title menu the notice shows there and goes on counting down.
    std::vector<engine::Entity*> all;
    made->scene->getAll(all);
    for (engine::Entity* e : all) e->active = false;
    platform::Event menu(game::LevelEvents::MENU);
    made->dispatchEvent(menu);
    game->step();
    game->step();
    EXPECT_EQ(notice->get_scene(), game->Area.get());
    const int back = notice->StepsLeft();
    game->step();
    EXPECT_EQ(notice->StepsLeft(), back - 1);
}

TEST_F(GameFixture, ALevelThatCannotBeMadeIsReportedAndTheMenuStays) {
    start();
    game->levelFactory = [](int) -> std::shared_ptr<game::BaseLevel> {
        throw std::runtime_error("assets/Level1.tmx: Missing element <map>.");
    };
    TraceCapture traces;
    press(Epochflip::KeyEnter);
    // A second try before the scene takes in the first notice (Enter and the pad's
    // Start in one step): its notice replaces the first.
    press(Epochflip::KeyEnter);
    EXPECT_TRUE(traces.has("Missing element <map>."));
    EXPECT_EQ(game->CurrentLevelVar, nullptr);
    EXPECT_TRUE(game->Menu->OnScreen);
    // The player is told, over the title menu, which file is wrong and how.
    game->Area->updateLists();
    std::vector<game::Notice*> notices;
    game->Area->getClass(notices);
    ASSERT_EQ(notices.size(), 1u);
    auto* notice = notices[0];
    EXPECT_EQ(notice, game->levelNotice().get());
    EXPECT_EQ(notice->Message(), "Level 1 could not be loaded: assets/Level1.tmx: Missing element <map>.");
    EXPECT_EQ(notice->StepsLeft(), game::Notice::LevelErrorSteps + game::Notice::FadeSteps);
    // The menu still answers, and a level that starts takes the notice away.
    game->levelFactory = [](int) { return game::BaseLevel::create<apptest::RecordingLevel>(); };
    press(Epochflip::KeyEnter);
    EXPECT_NE(game->CurrentLevelVar, nullptr);
    game->Area->updateLists();
    EXPECT_EQ(game->Area->classFirst<game::Notice>(), nullptr);
}

// A save that fails just before a level that cannot be made: both notices show over
// the title, the level's above the other, and it drops to the foot once that one is gone.
TEST_F(GameFixture, ALevelNoticeStacksAboveASavedProgressNotice) {
    start();
    press(Epochflip::KeyEnter);
    storage->failWrites = "disk full";
    game->levelFactory = [](int) -> std::shared_ptr<game::BaseLevel> {
        throw std::runtime_error("assets/Level2.tmx: Missing element <map>.");
    };
    TraceCapture traces;
    level()->endOnUpdate = "NextLevel";
    game->step();
    game->step();
    const auto& saved = game->saveNotice();
    const auto& broken = game->levelNotice();
    ASSERT_TRUE(saved && broken);
    EXPECT_EQ(saved->Message(), game::SaveData::SaveRetryingNotice);
    EXPECT_EQ(saved->get_scene(), game->Area.get());
    EXPECT_EQ(broken->get_scene(), game->Area.get());
    EXPECT_DOUBLE_EQ(broken->get_y() + broken->BoxHeight(), saved->get_y() - Epochflip::NoticeGap);
    for (int k = 0; k < game::Notice::SavedProgressSteps + game::Notice::FadeSteps; ++k) game->step();
    EXPECT_EQ(saved->get_scene(), nullptr);
    EXPECT_EQ(broken->get_scene(), game->Area.get());
    EXPECT_DOUBLE_EQ(broken->get_y() + broken->BoxHeight(), Constants::stageHeight - game::Notice::BottomGap);
}

TEST_F(GameFixture, PerStepUpdateRunsOnlyForALevelInRange) {
    start();
    game->step();
    press(Epochflip::KeyEnter);
    game->step();
    game->step();
    EXPECT_EQ(level()->updates, 2);
    game->CurrentLevel = 40;
    game->step();
    EXPECT_EQ(level()->updates, 2);
}

struct WindowCase {
    int width, height;
};

class ResizePolicy : public GameFixture, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(ResizePolicy, StretchesOverTheWindowAndKeepsTheLogicalSize) {
    start();
    const auto [w, h] = GetParam();
    stage.setSize(w, h);
    game->resize();
    EXPECT_EQ(Core::width, 800);
    EXPECT_EQ(Core::height, 600);
    EXPECT_EQ(Core::bounds.width, 800);
    EXPECT_EQ(Core::bounds.height, 600);
    EXPECT_EQ(Core::screen->width, 800);
    EXPECT_DOUBLE_EQ(Core::screen->scaleX, w / 800.0);
    EXPECT_DOUBLE_EQ(Core::screen->scaleY, h / 600.0);
    EXPECT_EQ(Core::windowWidth, w);
    EXPECT_EQ(Core::windowHeight, h);
}

// 821, 846 and 1038 wide are among the sizes where dividing back gave 799.
INSTANTIATE_TEST_SUITE_P(Table, ResizePolicy,
                         ::testing::Values(WindowCase{800, 600}, WindowCase{821, 600}, WindowCase{846, 634},
                                           WindowCase{1038, 777}, WindowCase{1024, 768}, WindowCase{1000, 600},
                                           WindowCase{1920, 1080}, WindowCase{333, 251}, WindowCase{1601, 1203}));

TEST_F(GameFixture, EveryWindowWidthKeepsTheLogicalWidth) {
    start();
    for (int w = 300; w <= 2600; ++w) {
        stage.setSize(w, 600 + w % 7);
        game->resize();
        ASSERT_EQ(Core::width, 800) << w;
        ASSERT_EQ(Core::height, 600) << w;
    }
}

TEST_F(GameFixture, NoWindowSizeYetShowsThePictureUnscaled) {
    start();
    stage.setSize(0, 0);
    game->resize();
    EXPECT_EQ(Core::width, 800);
    EXPECT_DOUBLE_EQ(Core::screen->scaleX, 1.0);
}

} // namespace
