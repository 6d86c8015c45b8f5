// The menu viewer. `ef_menushots title|pause|config` opens a window showing that
// screen, driven by mouse and keys; `--notice TEXT` adds a notice at the foot of the
// screen; with `--screenshot out.png [--frames N]` it runs headless and writes the
// frame. It finds the run-time tree beside the game's executable, or in the folder
// given with `--runtime DIR`.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "app/DefaultAssetLibrary.hpp"
#include "platform/Application.hpp"
#include "platform/Assets.hpp"
#include "platform/Font.hpp"
#include "tools/common/CommandLine.hpp"
#include "tools/common/OutputPath.hpp"
#include "tools/common/RuntimeTree.hpp"
#include "tools/common/Screenshot.hpp"
#include "tools/common/StopSignal.hpp"
#include "tools/menushots/MenuShots.hpp"

int main(int argc, char** argv) {
    tools::StopSignal::watch();
    std::string view, screenshot, runtime, notice;
    std::optional<int> frames; // steps before the screenshot, 20 unless given
    tools::CommandLine args(argc, argv, "ef_menushots",
                            "usage: ef_menushots title|pause|config [--notice TEXT] [--screenshot out.png [--frames N]]"
                            " [--runtime DIR]\n"
                            "\n"
                            "Shows a menu screen in a window; --notice adds a notice at its foot; with\n"
                            "--screenshot runs it headless for N steps (0 to 100000, default 20) and writes\n"
                            "the frame.\n");
    // The callback handles each argument in turn; a value coming back ends main with it.
    if (auto exit = args.parse([&] {
            if (args.is("--screenshot")) screenshot = tools::fileToWrite(args);
            else if (args.is("--frames")) frames = static_cast<int>(args.whole(0, 100000));
            else if (args.is("--runtime")) runtime = args.path();
            else if (args.is("--notice")) notice = args.text();
            else if (args.isPlain() && view.empty()) {
                if (args.arg() != "title" && args.arg() != "pause" && args.arg() != "config")
                    args.refuse("expected title, pause or config");
                view = args.arg();
            } else args.refuse();
        }))
        return *exit;
    if (view.empty()) return args.fail("no screen given (title, pause or config)");
    // --frames only affects a headless run, so it is an error without --screenshot.
    if (frames && screenshot.empty())
        return args.fail("--frames counts the steps before a --screenshot, and none is given");
    // Headless runs use dummy video and audio drivers unless the environment sets them, and always
    // use the software renderer.
    if (!screenshot.empty()) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_RENDER_DRIVER", "software", 1);
    }
    // Only the output path is converted before entering the run-time tree; this tool reads no
    // input file.
    screenshot = tools::fromStartFolder(screenshot);
    // Returns 2 when the run-time tree cannot be entered; errors thrown below return 1.
    if (!tools::enterRuntimeTree(args, runtime)) return 2;
    try {
        platform::Assets::setDefaultLibraryFactory([] { return std::make_shared<game::DefaultAssetLibrary>(); });
        platform::Application app;
        std::unique_ptr<menushots::MenuShots> shots;
        // Size and rate come from MenuShots::window, which matches the engine's own.
        platform::WindowRequest request = menushots::MenuShots::window();
        // The notice is added right after the screen is built, so it appears both in the window
        // and in a screenshot.
        request.onReady = [&] {
            shots = engine::Engine::create<menushots::MenuShots>(view);
            if (!notice.empty()) shots->showNotice(notice);
        };
        app.open(request);
        if (screenshot.empty()) {
            tools::runWindow(app);
        } else {
            request.onReady();
            // 20 steps unless --frames gives another count.
            shots->shoot(app, frames.value_or(20), screenshot);
            std::printf("wrote %s\n", screenshot.c_str());
        }
        // The menus are destroyed before the fonts are closed.
        shots.reset();
        platform::Font::closeAll();
    } catch (const std::exception& e) {
        args.report(e.what());
        return 1;
    }
    return tools::StopSignal::finish(0);
}
