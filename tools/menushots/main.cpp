// The menu viewer. `ef_menushots title|pause|config` opens a window showing that
// screen, driven by mouse and keys; with `--screenshot out.png [--frames N]` it runs
// headless and writes the frame. Run it in the run-time tree (the build folder).

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "app/DefaultAssetLibrary.hpp"
#include "game/foundation/Constants.hpp"
#include "platform/Application.hpp"
#include "platform/Assets.hpp"
#include "platform/Font.hpp"
#include "tools/common/Screenshot.hpp"
#include "tools/menushots/MenuShots.hpp"

namespace {

int usage(const char* self) {
    std::fprintf(stderr, "usage: %s title|pause|config [--screenshot out.png [--frames N]]\n", self);
    return 2;
}

void releaseScreens() {
    using game::Constants;
    Constants::Pause.reset();
    Constants::JoystickMenu.reset();
    Constants::JoyStick.reset();
    Constants::StickConfig.reset();
    Constants::TempConfig.reset();
    Constants::SaveInfo.reset();
}

} // namespace

int main(int argc, char** argv) {
    std::string view, screenshot;
    int frames = 20;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--screenshot" && i + 1 < argc) screenshot = argv[++i];
        else if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
        else if (view.empty() && (a == "title" || a == "pause" || a == "config")) view = a;
        else return usage(argv[0]);
    }
    if (view.empty()) return usage(argv[0]);
    if (!screenshot.empty()) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_RENDER_DRIVER", "software", 1);
    }
    try {
        platform::Assets::setDefaultLibraryFactory([] { return std::make_shared<game::DefaultAssetLibrary>(); });
        platform::Application app;
        std::unique_ptr<menushots::MenuShots> shots;
        platform::WindowRequest request;
        request.width = 800;
        request.height = 600;
        request.frameRate = 30;
        request.title = "Epochflip menus";
        request.onReady = [&] { shots = engine::Engine::create<menushots::MenuShots>(view); };
        app.open(request);
        if (screenshot.empty()) {
            tools::runWindow(app);
        } else {
            request.onReady();
            for (int i = 0; i < frames; ++i) shots->step();
            shots->render(0);
            if (!tools::writeScreenshot(app, screenshot)) return 1;
            std::printf("wrote %s\n", screenshot.c_str());
        }
        shots.reset();
        releaseScreens();
        platform::Font::closeAll();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "menushots: %s\n", e.what());
        return 1;
    }
    return 0;
}
