// The map viewer. `ef_mapviewer map.tmx [--moving C,R,AXIS,SPEED,END,START]...`
// opens a window (Z swaps the era); with `--screenshot out.png [--frames N]
// [--past]` it runs headless and writes the frame. It runs from any folder:
// the sheets and the manifest are found in the run-time tree beside the game's
// executable, or in the folder given with `--runtime DIR`.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/DefaultAssetLibrary.hpp"
#include "platform/Application.hpp"
#include "platform/Assets.hpp"
#include "platform/Font.hpp"
#include "platform/Stage.hpp"
#include "tools/common/CommandLine.hpp"
#include "tools/common/InputPath.hpp"
#include "tools/common/OutputPath.hpp"
#include "tools/common/RuntimeTree.hpp"
#include "tools/common/Screenshot.hpp"
#include "tools/common/StopSignal.hpp"
#include "tools/mapviewer/MapViewer.hpp"

namespace {

// "C,R,AXIS,SPEED,END,START", e.g. "12,16,y,1,300,400": cells 0 to 255, pixels
// within 100000 of the map's corner, a speed of at most 100 pixels a step.
mapviewer::MovingPath parsePath(const std::string& text) {
    // Prefixed to every error, so the message quotes the option as it was given.
    const std::string what = "--moving " + text;
    std::vector<std::string_view> parts;
    // Splits on every comma, and the last piece runs to the end of the text, so "1,2,y,3,4,5,"
    // gives seven pieces (the last one empty) and is refused.
    for (std::size_t from = 0;;) {
        const std::size_t comma = text.find(',', from);
        // When no comma is left, comma is npos and substr clamps the length to the rest of the
        // text.
        parts.push_back(std::string_view(text).substr(from, comma - from));
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    // The count and the axis are checked before any number, so a wrong shape is reported as such
    // rather than as a bad number.
    if (parts.size() != 6 || (parts[2] != "x" && parts[2] != "y"))
        throw tools::UsageError(what + ": expected C,R,x|y,SPEED,END,START");
    using tools::CommandLine;
    mapviewer::MovingPath path;
    path.column = static_cast<int>(CommandLine::parseWhole(parts[0], 0, 255, what + ": column"));
    path.row = static_cast<int>(CommandLine::parseWhole(parts[1], 0, 255, what + ": row"));
    // Only "x" or "y" can reach here, as checked above.
    path.axis = parts[2][0];
    // Negative speeds pass, anywhere from -100 to 100.
    path.speed = CommandLine::parseReal(parts[3], -100, 100, what + ": speed");
    path.end = CommandLine::parseReal(parts[4], -100000, 100000, what + ": end");
    path.start = CommandLine::parseReal(parts[5], -100000, 100000, what + ": start");
    return path;
}

} // namespace

int main(int argc, char** argv) {
    tools::StopSignal::watch();
    std::string map, screenshot, runtime;
    std::vector<mapviewer::MovingPath> paths;
    std::optional<int> frames; // steps before the screenshot, 30 unless given
    bool past = false;
    tools::CommandLine args(argc, argv, "ef_mapviewer",
                            "usage: ef_mapviewer map.tmx [--moving C,R,x|y,SPEED,END,START]...\n"
                            "                    [--screenshot out.png [--frames N] [--past]] [--runtime DIR]\n"
                            "\n"
                            "Shows a level map in a window (Z swaps the era); with --screenshot runs it\n"
                            "headless for N steps (0 to 100000, default 30), in the past with --past, and\n"
                            "writes the frame. --moving puts a moving platform on cell (C, R), moving on the\n"
                            "x or y axis at SPEED pixels a step between END and START pixels.\n");
    // The callback handles one argument at a time; a value coming back means parsing ended early,
    // and main returns it as the exit code.
    if (auto exit = args.parse([&] {
            if (args.is("--screenshot")) screenshot = tools::fileToWrite(args);
            else if (args.is("--frames")) frames = static_cast<int>(args.whole(0, 100000));
            else if (args.is("--past")) past = true;
            else if (args.is("--runtime")) runtime = args.path();
            else if (args.is("--moving")) paths.push_back(parsePath(args.text()));
            else if (map.empty() && args.isPlain()) map = args.arg();
            else args.refuse();
        }))
        return *exit;
    if (map.empty()) return args.fail("no map given");
    // --frames and --past only change a headless run, so either one without --screenshot is an
    // error.
    if ((frames || past) && screenshot.empty())
        return args.fail("--frames and --past describe a --screenshot, and none is given");
    // Headless runs use dummy video and audio drivers unless the environment already names them,
    // and always use the software renderer, so no display or sound device is needed.
    if (!screenshot.empty()) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_RENDER_DRIVER", "software", 1);
    }
    // An unreadable map fails here, before the run-time tree, the window or any asset work.
    if (const auto reason = tools::cannotReadFile(map); !reason.empty()) return args.fail(reason);
    // Both paths are converted with fromStartFolder before enterRuntimeTree is called; the
    // readability check above runs on the map path as typed.
    map = tools::fromStartFolder(map);
    screenshot = tools::fromStartFolder(screenshot);
    // Returns 2 when the run-time tree cannot be entered; errors thrown below return 1.
    if (!tools::enterRuntimeTree(args, runtime)) return 2;
    try {
        // Set before the Application is made, so assets are loaded through the game's
        // DefaultAssetLibrary from here on.
        platform::Assets::setDefaultLibraryFactory([] { return std::make_shared<game::DefaultAssetLibrary>(); });
        platform::Application app;
        std::unique_ptr<mapviewer::MapViewer> viewer;
        platform::WindowRequest request;
        request.width = 800;
        request.height = 600;
        request.frameRate = 30;
        request.title = "Epochflip map viewer";
        // onReady builds the viewer; the headless branch below calls it itself before it touches
        // viewer.
        request.onReady = [&] { viewer = engine::Engine::create<mapviewer::MapViewer>(map, paths); };
        app.open(request);
        if (screenshot.empty()) {
            tools::runWindow(app);
        } else {
            request.onReady();
            // --past swaps once before any step, so every counted step runs in the past.
            if (past) viewer->swapEra();
            // By default 30 steps, one second at the window's 30 steps a second.
            for (int i = 0; i < frames.value_or(30); ++i) viewer->step();
            viewer->render(0);
            tools::writeScreenshot(app, screenshot);
            // Reports how many doors, cameras and moving platforms build made.
            std::printf("doors %zu, cameras %zu, moving platforms %zu\n", viewer->doorCount(), viewer->cameraCount(),
                        viewer->movingCount());
        }
        // The viewer, which holds the status Text, is destroyed before the fonts are closed.
        viewer.reset();
        platform::Font::closeAll();
    } catch (const std::exception& e) {
        args.report(e.what());
        return 1;
    }
    return tools::StopSignal::finish(0);
}
