// The graphics demo. Without arguments it opens a resizable window; with
// --screenshot <file.png> it renders headless (SDL's dummy driver and the
// software renderer) after --frames steps and writes the frame. It finds the
// run-time tree beside the game's executable, or in the folder given with
// --runtime DIR.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "platform/Application.hpp"
#include "platform/Font.hpp"
#include "platform/Stage.hpp"
#include "tools/common/CommandLine.hpp"
#include "tools/common/OutputPath.hpp"
#include "tools/common/RuntimeTree.hpp"
#include "tools/common/Screenshot.hpp"
#include "tools/common/StopSignal.hpp"
#include "tools/gfxdemo/GfxDemo.hpp"

int main(int argc, char** argv) {
    tools::StopSignal::watch();
    std::string screenshot, runtime;
    int width = 800, height = 600;
    std::optional<int> frames; // steps before the screenshot, 20 unless given
    tools::CommandLine args(argc, argv, "ef_gfxdemo",
                            "usage: ef_gfxdemo [--screenshot out.png] [--size WxH] [--frames N] [--runtime DIR]\n"
                            "\n"
                            "Opens the graphics demo in a window; with --screenshot runs it headless for\n"
                            "N steps (default 20) and writes the frame. --size: the window, 16x16 to\n"
                            "4096x4096 (default 800x600); N: 0 to 100000.\n");
    if (auto exit = args.parse([&] {
            if (args.is("--screenshot")) screenshot = tools::fileToWrite(args);
            else if (args.is("--size")) std::tie(width, height) = args.size(16, 4096);
            else if (args.is("--frames")) frames = static_cast<int>(args.whole(0, 100000));
            else if (args.is("--runtime")) runtime = args.path();
            else args.refuse();
        }))
        return *exit;
    // --frames without --screenshot is refused rather than ignored, since a windowed run has no
    // step count to use.
    if (frames && screenshot.empty())
        return args.fail("--frames counts the steps before a --screenshot, and none is given");
    if (!screenshot.empty()) {
        // The third argument 0 keeps a video driver already set in the environment. The render
        // driver, by contrast, is always forced to software.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_RENDER_DRIVER", "software", 1);
    }
    // The path is resolved before enterRuntimeTree, so a relative path names a file from the
    // folder the tool was started in.
    screenshot = tools::fromStartFolder(screenshot);
    // The exit code is 2 when no run-time tree is found.
    if (!tools::enterRuntimeTree(args, runtime)) return 2;
    try {
        platform::Application app;
        std::unique_ptr<gfxdemo::GfxDemo> demo;
        platform::WindowRequest request;
        request.width = width;
        request.height = height;
        request.frameRate = 30;
        // The header describes the view as stretching with the window when it is resized.
        request.flags = platform::WindowRequest::RESIZABLE;
        request.title = "Epochflip graphics demo";
        // The demo is created only once the window is ready. The headless branch below calls this
        // itself before stepping.
        request.onReady = [&] { demo = engine::Engine::create<gfxdemo::GfxDemo>(); };
        app.open(request);
        if (screenshot.empty()) {
            tools::runWindow(app);
        } else {
            request.onReady();
            // Twenty steps are run unless --frames gives another count (0 to 100000), then one
            // frame is drawn for the screenshot.
            for (int i = 0; i < frames.value_or(20); ++i) demo->step();
            demo->render(0);
            tools::writeScreenshot(app, screenshot);
        }
        // The demo is destroyed before Font::closeAll and while app still exists.
        demo.reset();
        platform::Font::closeAll();
    } catch (const std::exception& e) {
        args.report(e.what());
        return 1;
    }
    // Returns 0 unless Ctrl-C or SIGTERM came; in that case the process ends by that signal,
    // including after runWindow quit because of it.
    return tools::StopSignal::finish(0);
}
