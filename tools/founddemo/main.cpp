// The foundation demo. Without arguments it opens a window; with --screenshot
// <file.png> it runs headless (SDL's dummy driver and the software renderer) for
// --frames steps and writes the frame. It finds the run-time tree beside the
// game's executable, or in the folder given with --runtime DIR.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "app/DefaultAssetLibrary.hpp"
#include "platform/Application.hpp"
#include "platform/Assets.hpp"
#include "platform/AudioSystem.hpp"
#include "platform/Font.hpp"
#include "platform/Stage.hpp"
#include "platform/System.hpp"
#include "tools/common/CommandLine.hpp"
#include "tools/common/OutputPath.hpp"
#include "tools/common/RuntimeTree.hpp"
#include "tools/common/Screenshot.hpp"
#include "tools/common/StopSignal.hpp"
#include "tools/founddemo/FoundDemo.hpp"

int main(int argc, char** argv) {
    tools::StopSignal::watch();
    std::string screenshot, runtime;
    std::optional<int> frames; // steps before the screenshot, 60 unless given
    tools::CommandLine args(argc, argv, "ef_founddemo",
                            "usage: ef_founddemo [--screenshot out.png] [--frames N] [--runtime DIR]\n"
                            "\n"
                            "Opens the foundation demo in a window; with --screenshot runs it headless for\n"
                            "N steps (0 to 100000, default 60) and writes the frame.\n");
    if (auto exit = args.parse([&] {
            if (args.is("--screenshot")) screenshot = tools::fileToWrite(args);
            else if (args.is("--frames")) frames = static_cast<int>(args.whole(0, 100000));
            else if (args.is("--runtime")) runtime = args.path();
            else args.refuse();
        }))
        return *exit;
    if (frames && screenshot.empty())
        return args.fail("--frames counts the steps before a --screenshot, and none is given");
    if (!screenshot.empty()) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_RENDER_DRIVER", "software", 1);
    }
    screenshot = tools::fromStartFolder(screenshot);
    if (!tools::enterRuntimeTree(args, runtime)) return 2;
    try {
        // The demo keeps its record in a per-user folder of its own, beside the
        // game's and apart from it: the run-time tree may be read only.
        platform::System::setPackage({"Nordvale", "EpochflipFoundDemo", "com.Nordvale.EpochflipFoundDemo", "1.0.5"});
        platform::Assets::setDefaultLibraryFactory([] { return std::make_shared<game::DefaultAssetLibrary>(); });
        platform::Application app;
        std::unique_ptr<founddemo::FoundDemo> demo;
        platform::WindowRequest request;
        request.width = 800;
        request.height = 600;
        request.frameRate = 30;
        request.title = "Epochflip foundation demo";
        request.onReady = [&] { demo = engine::Engine::create<founddemo::FoundDemo>(); };
        app.open(request);
        if (screenshot.empty()) {
            tools::runWindow(app);
        } else {
            request.onReady();
            for (int i = 0; i < frames.value_or(60); ++i) demo->step();
            demo->render(0.5);
            tools::writeScreenshot(app, screenshot);
            std::printf("run %d\n", demo->runs());
        }
        demo.reset();
        platform::AudioSystem::shutdown();
        platform::Font::closeAll();
    } catch (const std::exception& e) {
        args.report(e.what());
        return 1;
    }
    return tools::StopSignal::finish(0);
}
