#pragma once
// The level tests' fixture: the rig of LevelRig.hpp set up and taken down around each
// test, with helpers to load the fixture level, step it and press keys.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/Core.hpp"
#include "engine/Scene.hpp"
#include "engine/utils/Input.hpp"
#include "game/foundation/Constants.hpp"
#include "game/play/EnemyContainer.hpp"
#include "game/play/EnemyModel.hpp"
#include "game/play/MainCharacterController.hpp"
#include "game/play/MainCharacterModel.hpp"
#include "platform/Assets.hpp"
#include "platform/KeyboardEvent.hpp"
#include "platform/Stage.hpp"
#include "tests/play/LevelRig.hpp"

namespace leveltest {

class LevelTest : public ::testing::Test {
public:
    void SetUp() override {
        platform::Assets::reset();
        platform::Assets::registerLibrary("default", std::make_shared<TreeAssets>());
        sounds = std::make_shared<RecordingSounds>();
        engine = startLevelEngine(sounds);
    }
    void TearDown() override {
        level.reset();
        stopLevelEngine(engine);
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
    // Steps until the level dispatches an event; the number of steps taken (0: none
    // within `limit`).
    int stepsToEvent(int limit = 200) {
        const std::size_t before = level->events.size();
        for (int i = 1; i <= limit; ++i) {
            engine->step();
            if (level->events.size() > before) return i;
        }
        return 0;
    }
    void key(const char* type, int code) {
        platform::KeyboardEvent e(type, true, false, 0, code);
        platform::Stage::current().dispatchEvent(e);
    }
    // Puts the player's hit box (25 x 41 at +12, +8) with its top-left corner at (x, y),
    // at rest.
    void placePlayerBox(double x, double y) {
        level->PlayerModel->set_setX(x - 12);
        level->PlayerModel->set_setY(y - 8);
        level->PlayerModel->set_vx(0);
        level->PlayerModel->set_vy(0);
    }

    std::shared_ptr<RecordingSounds> sounds;
    std::unique_ptr<LevelEngine> engine;
    std::shared_ptr<FixtureLevel> level;
};

} // namespace leveltest
