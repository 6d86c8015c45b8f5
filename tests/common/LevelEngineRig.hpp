#pragma once
// What every level test sets up around a level and takes down after it: an
// engine that runs the level's update after each engine update, as the main
// game class does, and the engine's statics as the game starts and leaves them.
// Shared by the play tests (over their fixture map) and the level tests (over
// painted maps); each keeps its own asset library and level.

#include <memory>

#include "engine/Core.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "engine/utils/Input.hpp"
#include "game/foundation/Constants.hpp"
#include "game/foundation/SoundPlayer.hpp"
#include "game/play/BaseLevel.hpp"
#include "platform/Assets.hpp"
#include "platform/Stage.hpp"

namespace leveltest {

class LevelEngine : public engine::Engine {
public:
    LevelEngine() : engine::Engine(800, 600, 30, true) {}
    game::BaseLevel* level = nullptr;
    void preRender() override {
        if (level) level->update();
    }
};

// Input, stage size, scene and camera as at start-up, `sounds` as the game's
// sound player, and a new engine. Register the asset library first.
inline std::unique_ptr<LevelEngine> startLevelEngine(std::shared_ptr<game::SoundPlayer> sounds) {
    engine::Input::reset();
    platform::Stage::current().setSize(800, 600);
    engine::Core::_scene = std::make_shared<engine::Scene>();
    engine::Core::_goto.reset();
    engine::Core::camera = &engine::Core::_startCamera;
    game::Constants::SoundPlay = std::move(sounds);
    return engine::Engine::create<LevelEngine>();
}

// Drops the engine and leaves the statics as at start-up (an empty scene, no
// stage, no sound player, no asset library), so later tests in the same run are
// not disturbed. Release the level first: it outlives nothing of the engine.
inline void stopLevelEngine(std::unique_ptr<LevelEngine>& engine) {
    engine.reset();
    game::Constants::SoundPlay = nullptr;
    engine::Input::reset();
    engine::Core::stage = nullptr;
    engine::Core::_scene = std::make_shared<engine::Scene>();
    engine::Core::_goto.reset();
    platform::Assets::reset();
}

} // namespace leveltest
