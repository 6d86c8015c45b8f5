#include "app/ApplicationMain.hpp"

#include <memory>

#include "app/DefaultAssetLibrary.hpp"
#include "app/Epochflip.hpp"
#include "app/StartupTrace.hpp"
#include "engine/Engine.hpp"
#include "platform/Application.hpp"
#include "platform/Assets.hpp"
#include "platform/AudioSystem.hpp"
#include "platform/Font.hpp"
#include "platform/Stage.hpp"
#include "platform/System.hpp"
#include "platform/WindowRequest.hpp"

namespace game {

namespace {

// The main game object: the one Epochflip, on the root display container.
std::unique_ptr<engine::Engine> startMainGameClass() { return Epochflip::main(); }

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
    std::unique_ptr<engine::Engine> game;

    platform::WindowRequest request;
    request.width = 800;
    request.height = 600;
    request.frameRate = 120.0;
    request.background = 0x000000;
    request.flags = platform::WindowRequest::HARDWARE | platform::WindowRequest::ALLOW_SHADERS |
                    platform::WindowRequest::RESIZABLE;
    request.title = "Epochflip";
    request.onReady = [&game] {
        platform::Stage& stage = platform::Stage::current();
        stage.align = platform::StageAlign::TOP_LEFT;
        stage.scaleMode = platform::StageScaleMode::NO_SCALE;
        // Relative asset paths and "manifest" are found beside the executable,
        // wherever the program was started from. A failure keeps the old directory.
        platform::System::setWorkingDirectory(platform::System::executableDirectory());
        game = startMainGameClass();
        StartupTrace::mark("game ready");
    };

    application.open(request);
    StartupTrace::mark("window shown");
    StartupTrace::installPresenter();
    application.run();
}

void ApplicationMain::reportError(const std::string& message) { platform::System::showError("Error", message); }

} // namespace game
