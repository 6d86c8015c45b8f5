#include "app/ApplicationMain.hpp"

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "app/DefaultAssetLibrary.hpp"
#include "app/Epochflip.hpp"
#include "app/PicturePrefetch.hpp"
#include "app/StartupTrace.hpp"
#include "engine/Engine.hpp"
#include "platform/Application.hpp"
#include "platform/Assets.hpp"
#include "platform/AudioSystem.hpp"
#include "platform/Font.hpp"
#include "platform/SdlPresenter.hpp"
#include "platform/Stage.hpp"
#include "platform/System.hpp"
#include "platform/WindowRequest.hpp"

namespace game {

namespace {

// The main game object: the one Epochflip, on the root display container.
std::unique_ptr<Epochflip> startMainGameClass() { return Epochflip::main(); }

// Presents every frame through one SDL presenter (as SdlPresenter::install()
// does) and runs `afterFirstFrame` once, right after the first frame was
// presented. While start-up is traced, frames are also sampled before they
// are presented until one is not black: "first frame presented" is marked
// after the first frame, "first frame drawn" after the first that is not black.
void installPresenter(std::function<void()> afterFirstFrame) {
    struct State {
        std::unique_ptr<platform::SdlPresenter> presenter;
        SDL_Renderer* renderer = nullptr;
        std::function<void()> afterFirstFrame;
        std::vector<std::uint8_t> row;
        bool presented = false;
        bool drawn = !StartupTrace::enabled();
    };
    auto state = std::make_shared<State>();
    state->afterFirstFrame = std::move(afterFirstFrame);
    platform::Application::setPresentHook([state](SDL_Renderer& renderer, platform::Stage& stage) {
        State& s = *state;
        if (!s.presenter || s.renderer != &renderer) {
            s.presenter = std::make_unique<platform::SdlPresenter>(renderer);
            s.renderer = &renderer;
        }
        s.presenter->draw(stage);
        bool drawnNow = false;
        int w = 0, h = 0;
        if (!s.drawn && SDL_GetRendererOutputSize(&renderer, &w, &h) == 0 && w > 0 && h > 0) {
            // Every eighth row is enough to tell a picture from black, and keeps the
            // read-back from adding a frame's worth of fresh memory to what is measured.
            s.row.resize(static_cast<std::size_t>(w) * 4);
            for (int y = 0; y < h && !drawnNow; y += 8) {
                const SDL_Rect line{0, y, w, 1};
                if (SDL_RenderReadPixels(&renderer, &line, SDL_PIXELFORMAT_ARGB8888, s.row.data(), w * 4) != 0) break;
                drawnNow = StartupTrace::hasPicture(s.row.data(), w, 1, w * 4);
            }
        }
        SDL_RenderPresent(&renderer);
        if (!s.presented) StartupTrace::mark("first frame presented");
        if (drawnNow) {
            s.drawn = true;
            s.row = {};
            StartupTrace::mark("first frame drawn");
        }
        if (!s.presented) {
            s.presented = true;
            if (auto after = std::move(s.afterFirstFrame)) after();
        }
    });
}

// Ends start-up with what is wrong with the run-time tree (no manifest, a top-level
// folder missing or not readable), rather than later with the first picture it
// cannot give.
void checkRuntimeTree() {
    const auto* library = dynamic_cast<const DefaultAssetLibrary*>(platform::Assets::library());
    if (!library) return;
    if (const auto problem = library->treeProblem()) {
        std::error_code error;
        const std::string where = std::filesystem::current_path(error).string();
        throw std::runtime_error("The game's files in " + where + " cannot be used: " + *problem + ".");
    }
}

} // namespace

void ApplicationMain::main() {
    platform::System::setPackage({"Nordvale", "Epochflip", "com.Nordvale.Epochflip", "1.0.5"});
    // The asset library is made on the first asset request, relative to the
    // working directory the ready callback sets.
    platform::Assets::setDefaultLibraryFactory([] { return std::make_shared<DefaultAssetLibrary>(); });

    platform::Application application;
    // Runs on the way out, normal or by an error: the presenter's textures,
    // the audio device and the open fonts go before the renderer and SDL.
    struct Shutdown {
        ~Shutdown() {
            platform::Application::setPresentHook(nullptr);
            platform::AudioSystem::shutdown();
            platform::Font::closeAll();
        }
    } shutdown;
    // Goes first of all.
    std::unique_ptr<Epochflip> game;
    // On every way out, while the game still exists: progress not saved yet gets one more
    // try. Closing the window and SIGTERM or SIGINT (which SDL turns into a quit) end
    // run(); an error ends it by leaving this function.
    struct FinalSave {
        std::unique_ptr<Epochflip>& game;
        ~FinalSave() {
            if (game) game->saveBeforeExit();
        }
    } finalSave{game};

    platform::WindowRequest request;
    request.width = 800;
    request.height = 600;
    request.frameRate = 120.0;
    request.background = 0x000000;
    request.flags = platform::WindowRequest::HARDWARE | platform::WindowRequest::ALLOW_SHADERS |
                    platform::WindowRequest::RESIZABLE;
    request.title = "Epochflip";
    // The title menu's full-screen pictures decode while the window opens.
    PicturePrefetch titlePictures(platform::System::executableDirectory(),
                                  {"assets/Menu/Menu.png", "assets/UI/Title.png", "assets/Menu/buttonPlay.png"});
    request.onReady = [&game, &titlePictures] {
        platform::Stage& stage = platform::Stage::current();
        stage.align = platform::StageAlign::TOP_LEFT;
        stage.scaleMode = platform::StageScaleMode::NO_SCALE;
        // Relative asset paths and "manifest" are found beside the executable,
        // wherever the program was started from. A failure keeps the old directory.
        platform::System::setWorkingDirectory(platform::System::executableDirectory());
        checkRuntimeTree();
        titlePictures.install();
        StartupTrace::mark("title pictures ready");
        // The title first: the first frame shows it, and what the title does
        // not need loads right after that frame.
        Epochflip::titleFirst = true;
        game = startMainGameClass();
        game->showTitleNow();
        StartupTrace::mark("game ready");
    };

    application.open(request);
    StartupTrace::mark("window shown");
    installPresenter([&game] {
        if (game) game->finishLoading();
    });
    application.run();
}

void ApplicationMain::reportError(const std::string& message) { platform::System::showError("Error", message); }

} // namespace game
