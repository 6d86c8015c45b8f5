// A level at play, headless: building a level's objects from its map (the grid
// objects, the lists and the nine pre-rendered pictures), for the fixture level with
// the most objects and for each of the game's forty maps (BM_GameLevelBuild/N builds
// level N; the slowest counts), a whole attempt's load, one step of the fixture
// level (update, render and presentation on SDL's software renderer), and the steps
// and the picture of a camera's cone whose points were written by name far past the
// stage. A level change must never drop a frame; a step must leave most of its 33 ms
// to the rest of the program. Run from anywhere: the run-time tree is found as the
// tools find it.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/Core.hpp"
#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "engine/graphics/Stamp.hpp"
#include "engine/utils/Input.hpp"
#include "game/play/BaseLevel.hpp"
#include "game/play/LevelState.hpp"
#include "game/play/LineOfViewModel.hpp"
#include "game/levels/LevelFactory.hpp"
#include "game/play/MainCharacterModel.hpp"
#include "game/tiles/CameraTile.hpp"
#include "game/tiles/BackgroundCollab.hpp"
#include "platform/Assets.hpp"
#include "platform/SdlHandles.hpp"
#include "platform/SdlPresenter.hpp"
#include "platform/Stage.hpp"
#include "tests/play/LevelRig.hpp"
#include "tools/common/RuntimeTree.hpp"

namespace {

using leveltest::FixtureLevel;
using leveltest::LevelEngine;

struct Rig {
    platform::SdlSubsystems video;
    platform::SdlWindowPtr window;
    platform::SdlRendererPtr renderer;
    std::unique_ptr<LevelEngine> engine;
    Rig() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        video = platform::SdlSubsystems(SDL_INIT_VIDEO);
        window.reset(SDL_CreateWindow("bench", 0, 0, 800, 600, SDL_WINDOW_HIDDEN));
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
        tools::enterRuntimeTree();
        platform::Assets::registerLibrary("default", std::make_shared<leveltest::TreeAssets>());
        platform::Stage::current().setSize(800, 600);
        engine = engine::Engine::create<LevelEngine>();
    }
};

Rig& rig() {
    static Rig r;
    return r;
}

// Lets go of the level a benchmark played: the engine drives it no more, and the
// scene it made current is released now, while what its pictures return to (the
// canvas pools) still stands, not among the statics at exit.
void letGo(Rig& r) {
    r.engine->level = nullptr;
    engine::Core::_scene = std::make_shared<engine::Scene>();
    engine::Core::_goto.reset();
}

// The fixture level loaded and driven by the rig's engine.
std::shared_ptr<FixtureLevel> playing(Rig& r) {
    auto level = game::BaseLevel::create<FixtureLevel>();
    r.engine->level = level.get();
    level->Load(0);
    return level;
}

// Map building alone: the objects, grids, lists and pictures of the level's map, built
// again and again as a level's teardown and next load do.
void buildRepeatedly(benchmark::State& state, const std::shared_ptr<game::BaseLevel>& level) {
    level->PlayerModel = game::MainCharacterModel::create(25);
    level->Area = std::make_shared<engine::Scene>();
    level->GeneratePlatformFromXml(*level->LevelTiles); // warm the asset caches
    for (auto _ : state) {
        // What the level's teardown releases before the next build.
        state.PauseTiming();
        for (const auto& background : {level->Background1, level->Background2, level->StaticPlatforms})
            background->Destory();
        level->Area = std::make_shared<engine::Scene>();
        state.ResumeTiming();
        level->MovingPlatforms.clear();
        level->InitMovingPlat();
        level->GeneratePlatformFromXml(*level->LevelTiles);
        benchmark::DoNotOptimize(level->PlatformTiles.size());
    }
}

void BM_LevelBuildFromMap(benchmark::State& state) {
    rig();
    buildRepeatedly(state, game::BaseLevel::create<FixtureLevel>());
}
BENCHMARK(BM_LevelBuildFromMap)->Unit(benchmark::kMillisecond);

void BM_GameLevelBuild(benchmark::State& state) {
    rig();
    const auto level = game::createLevel(static_cast<int>(state.range(0)) - 1);
    if (!level) {
        state.SkipWithError("no such level");
        return;
    }
    buildRepeatedly(state, level);
}
BENCHMARK(BM_GameLevelBuild)->DenseRange(1, game::LevelCount)->Unit(benchmark::kMillisecond);

// A whole attempt's Load: map building, player, HUD, signs and wiring.
void BM_LevelLoad(benchmark::State& state) {
    Rig& r = rig();
    auto level = playing(r);
    for (auto _ : state) {
        state.PauseTiming();
        level->State = "Win";
        for (int i = 0; i < 3; ++i) r.engine->step();
        state.ResumeTiming();
        level->Load(0);
    }
    letGo(r);
}
BENCHMARK(BM_LevelLoad)->Unit(benchmark::kMillisecond);

// One step of play without the presentation: update (scene and level) and render
// (the display lists the presenter draws).
void BM_LevelUpdateRender(benchmark::State& state) {
    Rig& r = rig();
    auto level = playing(r);
    for (auto _ : state) {
        r.engine->step();
        r.engine->render(0);
    }
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    letGo(r);
}
BENCHMARK(BM_LevelUpdateRender)->Unit(benchmark::kMicrosecond);

// One step of play: update (scene and level), render, presentation on SDL's
// software renderer.
void BM_LevelStep(benchmark::State& state) {
    Rig& r = rig();
    auto level = playing(r);
    platform::SdlPresenter presenter(*r.renderer);
    for (auto _ : state) {
        r.engine->step();
        r.engine->render(0);
        presenter.draw(platform::Stage::current());
    }
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    letGo(r);
}
BENCHMARK(BM_LevelStep)->Unit(benchmark::kMicrosecond);

// A camera's cone with its edges written by name, against the camera's own cone
// (points 0): ends far past the stage, PointLeft (8000, 0) and PointRight (0, 8000)
// (points 1), ends opposite about the apex that make the cone a half plane covering
// the whole stage and seeing the player (points 2), and the working ends
// TransformPointLeft (170, 0) and TransformPointRight (-170, 0), opposite too (points
// 3); the write takes all of them. The cone's picture never outgrows the stage
// ("picture px" counts its pixels), its fan never has more than a half plane's 60
// wedges ("wedges"), and it is drawn once for each change, not in every step.
game::LineOfViewModel& writtenCone(game::BaseLevel& level, std::int64_t points) {
    game::LineOfViewModel* cone = nullptr;
    for (const auto& camera : level.Cameras)
        if (camera->LOV && !camera->LOV->get_LOVPermDisable()) cone = camera->LOV.get();
    if (points == 1) {
        cone->setValue("PointLeft", platform::Point(8000, 0));
        cone->setValue("PointRight", platform::Point(0, 8000));
    } else if (points == 2) {
        cone->setValue("PointLeft", platform::Point(3381, 7250));
        cone->setValue("PointRight", platform::Point(-3381, -7250));
    } else if (points == 3) {
        cone->setValue("TransformPointLeft", platform::Point(170, 0));
        cone->setValue("TransformPointRight", platform::Point(-170, 0));
    }
    return *cone;
}

void countPicture(benchmark::State& state, const game::LineOfViewModel& cone) {
    const auto picture = std::dynamic_pointer_cast<engine::graphics::Stamp>(cone.get_graphic());
    state.counters["picture px"] = picture ? static_cast<double>(picture->get_width()) * picture->get_height() : 0;
    state.counters["wedges"] = game::planConeRay(game::workingShape(cone)).wedges;
}

// The steps of play after the write, as BM_LevelStep (the first step, which draws
// the written cone, is not timed). A player seen loses, and play goes on as before.
void BM_ConeWrittenSteps(benchmark::State& state) {
    Rig& r = rig();
    auto level = playing(r);
    game::LineOfViewModel& cone = writtenCone(*level, state.range(0));
    platform::SdlPresenter presenter(*r.renderer);
    auto drawnStep = [&] {
        r.engine->step();
        r.engine->render(0);
        presenter.draw(platform::Stage::current());
    };
    drawnStep();
    for (auto _ : state) {
        state.PauseTiming();
        level->State = game::LevelState::Play;
        state.ResumeTiming();
        drawnStep();
    }
    countPicture(state, cone);
    letGo(r);
}
BENCHMARK(BM_ConeWrittenSteps)->ArgName("points")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// Drawing the cone's picture once, as a change of shape, place or colour makes the
// level do.
void BM_ConePicture(benchmark::State& state) {
    Rig& r = rig();
    auto level = playing(r);
    game::LineOfViewModel& cone = writtenCone(*level, state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        cone.set_graphic(nullptr); // no picture to keep: the next one is drawn
        state.ResumeTiming();
        cone.UpdateGraphic();
    }
    countPicture(state, cone);
    letGo(r);
}
BENCHMARK(BM_ConePicture)->ArgName("points")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

} // namespace
