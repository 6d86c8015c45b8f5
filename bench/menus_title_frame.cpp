// The title menu's first frame: building the menu (its pictures decoded from the
// run-time tree, as at launch), queuing it into a fresh scene and drawing and presenting
// one frame on the software renderer; beside it a later frame of the same scene.
// Then the whole start of the game object as the launcher runs it, up to its first
// frame presented (everything loaded before the title shows), and what is loaded
// right after that frame; last, the other screens start-up builds.
// The whole start runs in one process here: fresh memory is faulted in only on the
// first iterations and the libraries are loaded already, so a launch costs more
// (tools/startuptime measures launches).
// Run from anywhere: the run-time tree is found as the tools find it.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "app/DefaultAssetLibrary.hpp"
#include "app/Epochflip.hpp"
#include "engine/Core.hpp"
#include "engine/Scene.hpp"
#include "game/foundation/Constants.hpp"
#include "game/foundation/JoyStickConfig.hpp"
#include "game/menus/ConfigJoyStick.hpp"
#include "game/menus/MainMenu.hpp"
#include "game/menus/PauseMenu.hpp"
#include "platform/AssetLibrary.hpp"
#include "platform/Assets.hpp"
#include "platform/AudioSystem.hpp"
#include "platform/MemorySharedObjectStorage.hpp"
#include "platform/SharedObject.hpp"
#include "platform/SilentAudioBackend.hpp"
#include "platform/SdlHandles.hpp"
#include "platform/SdlPresenter.hpp"
#include "platform/Stage.hpp"
#include "tests/common/TreeAssets.hpp"
#include "tools/common/RuntimeTree.hpp"

namespace {

using engine::Core;

struct Window {
    platform::SdlSubsystems video;
    platform::SdlWindowPtr window;
    platform::SdlRendererPtr renderer;
    Window() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        video = platform::SdlSubsystems(SDL_INIT_VIDEO);
        window.reset(SDL_CreateWindow("bench", 0, 0, 800, 600, SDL_WINDOW_HIDDEN));
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
        tools::enterRuntimeTree();
        platform::Assets::registerLibrary("default", std::make_shared<testrig::TreeAssets>());
        Core::set_renderMode(engine::RenderMode::HARDWARE);
    }
};

Window& window() {
    static Window w;
    return w;
}

struct Title {
    platform::Stage stage;
    std::shared_ptr<engine::Scene> scene = std::make_shared<engine::Scene>();
    std::shared_ptr<game::MainMenu> menu = std::make_shared<game::MainMenu>();
    Title() {
        stage.addChild(scene->sprite);
        menu->Load(*scene);
        scene->updateLists();
    }
};

void BM_TitleFirstFrame(benchmark::State& state) {
    Window& w = window();
    platform::SdlPresenter presenter(*w.renderer);
    for (auto _ : state) {
        // Nothing cached: every picture is read and decoded again, as at launch.
        Core::_bitmap.clear();
        platform::Assets::reset();
        platform::Assets::registerLibrary("default", std::make_shared<testrig::TreeAssets>());
        Title title;
        title.scene->render(0);
        presenter.draw(title.stage);
        SDL_RenderPresent(w.renderer.get());
    }
}
BENCHMARK(BM_TitleFirstFrame)->Unit(benchmark::kMillisecond);

void BM_TitleLaterFrame(benchmark::State& state) {
    Window& w = window();
    platform::SdlPresenter presenter(*w.renderer);
    Title title;
    for (auto _ : state) {
        title.scene->render(0);
        presenter.draw(title.stage);
        SDL_RenderPresent(w.renderer.get());
    }
}
BENCHMARK(BM_TitleLaterFrame)->Unit(benchmark::kMillisecond);

// Nothing cached, no saved progress, silent sound; assets through the manifest, as
// the game finds them.
void coldGameAssets() {
    Core::_bitmap.clear();
    platform::Assets::reset();
    platform::Assets::registerLibrary("default", std::make_shared<game::DefaultAssetLibrary>());
    platform::SharedObject::setStorage(std::make_shared<platform::MemorySharedObjectStorage>());
    platform::AudioSystem::install(std::make_shared<platform::SilentAudioBackend>());
}

// The launcher's order: the game object with only what the title needs, the title
// rendered at once, then drawn and presented.
std::unique_ptr<game::Epochflip> startToTitleFrame(platform::SdlPresenter& presenter, SDL_Renderer& renderer) {
    game::Epochflip::titleFirst = true;
    auto game = game::Epochflip::main();
    game::Epochflip::titleFirst = false;
    game->showTitleNow();
    presenter.draw(platform::Stage::current());
    SDL_RenderPresent(&renderer);
    return game;
}

void BM_GameStartToTitleFrame(benchmark::State& state) {
    Window& w = window();
    platform::SdlPresenter presenter(*w.renderer);
    platform::Stage::current().setSize(800, 600);
    for (auto _ : state) {
        coldGameAssets();
        auto game = startToTitleFrame(presenter, *w.renderer);
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    platform::AudioSystem::shutdown();
}
BENCHMARK(BM_GameStartToTitleFrame)->Unit(benchmark::kMillisecond);

// What the launcher loads right after the first frame.
void BM_LoadingAfterTitleFrame(benchmark::State& state) {
    Window& w = window();
    platform::SdlPresenter presenter(*w.renderer);
    platform::Stage::current().setSize(800, 600);
    for (auto _ : state) {
        state.PauseTiming();
        coldGameAssets();
        auto game = startToTitleFrame(presenter, *w.renderer);
        state.ResumeTiming();
        game->finishLoading();
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    platform::AudioSystem::shutdown();
}
BENCHMARK(BM_LoadingAfterTitleFrame)->Unit(benchmark::kMillisecond);

// The other screens start-up makes, cold: the controller screen (fourteen rows with
// glyphs), built before the title shows, and the pause menu (forty labelled level
// buttons), built right after its first frame.
void BM_StartUpScreens(benchmark::State& state) {
    window();
    for (auto _ : state) {
        Core::_bitmap.clear();
        platform::Assets::reset();
        platform::Assets::registerLibrary("default", std::make_shared<testrig::TreeAssets>());
        game::Constants::StickConfig = std::make_shared<game::JoyStickConfig>();
        auto config = std::make_shared<game::ConfigJoyStick>();
        auto pause = std::make_shared<game::PauseMenu>();
        benchmark::DoNotOptimize(config);
        benchmark::DoNotOptimize(pause);
    }
    game::Constants::StickConfig.reset();
}
BENCHMARK(BM_StartUpScreens)->Unit(benchmark::kMillisecond);

} // namespace
