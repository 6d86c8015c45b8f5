// The menu viewer. `ef_menushots title|pause|config` opens a window showing that
// screen, driven by mouse and keys; `--notice TEXT` adds a notice at the foot of the
// screen; with `--screenshot out.png [--frames N]` it runs headless and writes the
// frame. It finds the run-time tree beside the game's executable, or in the folder
// given with `--runtime DIR`.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "app/DefaultAssetLibrary.hpp"
#include "platform/Application.hpp"
#include "platform/Assets.hpp"
#include "platform/Font.hpp"
#include "tools/common/RuntimeTree.hpp"
#include "tools/common/Screenshot.hpp"
#include "tools/menushots/MenuShots.hpp"

namespace {

int usage(const char* self) {
    std::fprintf(stderr,
                 "usage: %s title|pause|config [--notice TEXT] [--screenshot out.png [--frames N]] [--runtime DIR]\n",
                 self);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string view, screenshot, runtime, notice;
    int frames = 20;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--screenshot" && i + 1 < argc) screenshot = argv[++i];
        else if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
        else if (a == "--runtime" && i + 1 < argc) runtime = argv[++i];
        else if (a == "--notice" && i + 1 < argc) notice = argv[++i];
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
        screenshot = tools::fromStartFolder(screenshot);
        tools::enterRuntimeTree(runtime);
        platform::Assets::setDefaultLibraryFactory([] { return std::make_shared<game::DefaultAssetLibrary>(); });
        platform::Application app;
        std::unique_ptr<menushots::MenuShots> shots;
        platform::WindowRequest request = menushots::MenuShots::window();
        request.onReady = [&] {
            shots = engine::Engine::create<menushots::MenuShots>(view);
            if (!notice.empty()) shots->showNotice(notice);
        };
        app.open(request);
        if (screenshot.empty()) {
            tools::runWindow(app);
        } else {
            request.onReady();
            if (!shots->shoot(app, frames, screenshot)) return 1;
            std::printf("wrote %s\n", screenshot.c_str());
        }
        shots.reset();
        platform::Font::closeAll();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "menushots: %s\n", e.what());
        return 1;
    }
    return 0;
}
