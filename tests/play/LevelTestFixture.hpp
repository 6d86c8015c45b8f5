#pragma once
// Shared rig of the level tests: assets answered from the run-time tree, a sound
// player that records instead of playing, a fixed-step engine whose per-step hook
// runs the level's update (as the main game class does), and a level class over the
// fixture map tests/play/data/everycell.tmx, which holds every cell kind map building
// knows (see that file's layout in LevelMapTest.cpp).

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Core.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "engine/utils/Input.hpp"
#include "game/foundation/Constants.hpp"
#include "game/foundation/SoundPlayer.hpp"
#include "game/play/BaseLevel.hpp"
#include "game/play/MainCharacterModel.hpp"
#include "game/tiles/DataLoadedFromTiles.hpp"
#include "game/tiles/MovingPlatform.hpp"
#include "platform/AssetLibrary.hpp"
#include "platform/Assets.hpp"
#include "platform/KeyboardEvent.hpp"
#include "platform/Stage.hpp"

namespace leveltest {

inline std::string fixtureText(const std::string& name) {
    const auto path = std::filesystem::path(EF_PLAY_TEST_DATA) / name;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every id is a file path relative to the working directory (the run-time tree).
class TreeAssets : public platform::AssetLibrary {
public:
    bool exists(const std::string& id, std::optional<platform::AssetType>) const override {
        return std::filesystem::exists(id);
    }
    std::optional<std::string> getPath(const std::string& id) const override { return id; }
};

// Plays nothing; remembers what it was asked.
class RecordingSounds : public game::SoundPlayer {
public:
    RecordingSounds() : game::SoundPlayer([](const std::string&) { return nullptr; }) {}
    void playSound(const std::string& name) override { log.push_back("play " + name); }
    void stopSound(const std::string& name) override { log.push_back("stop " + name); }
    void stopAll() override { log.push_back("stopAll"); }
    std::vector<std::string> log;
};

// The fixture map's level: the moving platforms at (12, 14), with a path, and at
// (13, 14), without one.
class FixtureLevel : public game::BaseLevel {
public:
    // The events the level dispatched on itself, in order.
    std::vector<std::string> events;

    void LevelData() override { LevelTiles = game::DataLoadedFromTiles::fromText(fixtureText("everycell.tmx")); }
    void InitMovingPlat() override { MovingPlatLoc = {platform::Point(12, 14), platform::Point(13, 14)}; }
    void SetMovPath(const std::shared_ptr<game::MovingPlatform>& platform, int column, int) override {
        if (column != 12) return;
        platform->SpeedVX = 1;
        platform->GoesOffX = true;
        platform->MoveStart = platform::Point(12 * 25 + 50, 14 * 25);
        platform->MoveEnd = platform::Point(12 * 25, 14 * 25);
    }
};

// Runs the level's update after each engine update, as the main game class does.
class LevelEngine : public engine::Engine {
public:
    LevelEngine() : engine::Engine(800, 600, 30, true) {}
    game::BaseLevel* level = nullptr;
    void preRender() override {
        if (level) level->update();
    }
};

class LevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Assets::reset();
        platform::Assets::registerLibrary("default", std::make_shared<TreeAssets>());
        engine::Input::reset();
        platform::Stage::current().setSize(800, 600);
        engine::Core::_scene = std::make_shared<engine::Scene>();
        engine::Core::_goto.reset();
        engine::Core::camera = &engine::Core::_startCamera;
        sounds = std::make_shared<RecordingSounds>();
        game::Constants::SoundPlay = sounds;
        engine = engine::Engine::create<LevelEngine>();
    }
    void TearDown() override {
        level.reset();
        engine.reset();
        game::Constants::SoundPlay = nullptr;
        engine::Input::reset();
        engine::Core::stage = nullptr;
        engine::Core::_scene.reset();
        engine::Core::_goto.reset();
        platform::Assets::reset();
    }

    // Makes and loads the fixture level; `configure` runs before the load.
    template <class F = void (*)(FixtureLevel&)>
    FixtureLevel& load(F configure = [](FixtureLevel&) {}) {
        level = game::BaseLevel::create<FixtureLevel>();
        configure(*level);
        for (const char* type : {"NextLevel", "LevelRestart", "Menu", "Level", "SoundToggle", "VolumeToggle"})
            level->addEventListener(type, [l = level.get()](platform::Event& e) { l->events.push_back(e.type()); });
        engine->level = level.get();
        level->Load(0);
        return *level;
    }
    // One engine step (scene update, then the level's update).
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) engine->step();
    }
    void key(const char* type, int code) {
        platform::KeyboardEvent e(type, true, false, 0, code);
        platform::Stage::current().dispatchEvent(e);
    }
    // Puts the player's hit box (25 x 41 at +12, +8) with its top-left corner at (x, y).
    void placePlayerBox(double x, double y) {
        level->PlayerModel->set_xPos(x - 12);
        level->PlayerModel->set_yPos(y - 8);
    }

    std::shared_ptr<RecordingSounds> sounds;
    std::unique_ptr<LevelEngine> engine;
    std::shared_ptr<FixtureLevel> level;
};

} // namespace leveltest
