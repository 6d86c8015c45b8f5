// The title menu's first frame: building the menu (its pictures decoded from the
// run-time tree, as at launch), queuing it into a fresh scene and drawing and presenting
// one frame on the software renderer; beside it a later frame of the same scene.
// Run from anywhere: the run-time tree is looked up beside the executable.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/Core.hpp"
#include "engine/Scene.hpp"
#include "game/menus/MainMenu.hpp"
#include "platform/AssetLibrary.hpp"
#include "platform/Assets.hpp"
#include "platform/SdlHandles.hpp"
#include "platform/SdlPresenter.hpp"
#include "platform/Stage.hpp"

namespace {

using engine::Core;

// Asset ids are paths relative to the run-time tree (the working directory).
class TreeLibrary : public platform::AssetLibrary {
public:
    bool exists(const std::string& id, std::optional<platform::AssetType>) const override {
        return std::filesystem::exists(id);
    }
    std::optional<std::string> getPath(const std::string& id) const override { return id; }
};

void enterRuntimeTree() {
    if (std::filesystem::exists("assets/Menu/Menu.png")) return;
    if (char* base = SDL_GetBasePath()) {
        const std::filesystem::path exe(base);
        SDL_free(base);
        for (auto dir : {exe, exe.parent_path().parent_path()})
            if (std::filesystem::exists(dir / "assets/Menu/Menu.png")) {
                std::filesystem::current_path(dir);
                return;
            }
    }
}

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
        enterRuntimeTree();
        platform::Assets::registerLibrary("default", std::make_shared<TreeLibrary>());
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
        platform::Assets::registerLibrary("default", std::make_shared<TreeLibrary>());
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

} // namespace
