// The map viewer. `ef_mapviewer map.tmx [--moving C,R,AXIS,SPEED,END,START]...`
// opens a window (Z swaps the era); with `--screenshot out.png [--frames N]
// [--past]` it runs headless and writes the frame. It runs from any folder:
// the sheets and the manifest are found in the run-time tree beside the game's
// executable, or in the folder given with `--runtime DIR`.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <sstream>
#include <string>

#include "app/DefaultAssetLibrary.hpp"
#include "platform/Application.hpp"
#include "platform/Assets.hpp"
#include "platform/Font.hpp"
#include "platform/Stage.hpp"
#include "tools/common/RuntimeTree.hpp"
#include "tools/common/Screenshot.hpp"
#include "tools/mapviewer/MapViewer.hpp"

namespace {

// "C,R,AXIS,SPEED,END,START", e.g. "12,16,y,1,300,400".
bool parsePath(const std::string& text, mapviewer::MovingPath& path) {
    std::istringstream in(text);
    char c1, c2, c3, c4, c5;
    in >> path.column >> c1 >> path.row >> c2 >> path.axis >> c3 >> path.speed >> c4 >> path.end >> c5 >> path.start;
    return in && c1 == ',' && c2 == ',' && c3 == ',' && c4 == ',' && c5 == ',' && (path.axis == 'x' || path.axis == 'y');
}

int usage(const char* self) {
    std::fprintf(stderr,
                 "usage: %s map.tmx [--moving C,R,x|y,SPEED,END,START]... [--screenshot out.png [--frames N] [--past]]"
                 " [--runtime DIR]\n",
                 self);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string map, screenshot, runtime;
    std::vector<mapviewer::MovingPath> paths;
    int frames = 30;
    bool past = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        mapviewer::MovingPath path;
        if (a == "--screenshot" && i + 1 < argc) screenshot = argv[++i];
        else if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
        else if (a == "--past") past = true;
        else if (a == "--runtime" && i + 1 < argc) runtime = argv[++i];
        else if (a == "--moving" && i + 1 < argc && parsePath(argv[++i], path)) paths.push_back(path);
        else if (map.empty() && a.rfind("--", 0) != 0) map = a;
        else return usage(argv[0]);
    }
    if (map.empty()) return usage(argv[0]);
    if (!screenshot.empty()) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_RENDER_DRIVER", "software", 1);
    }
    try {
        map = tools::fromStartFolder(map);
        screenshot = tools::fromStartFolder(screenshot);
        tools::enterRuntimeTree(runtime);
        platform::Assets::setDefaultLibraryFactory([] { return std::make_shared<game::DefaultAssetLibrary>(); });
        platform::Application app;
        std::unique_ptr<mapviewer::MapViewer> viewer;
        platform::WindowRequest request;
        request.width = 800;
        request.height = 600;
        request.frameRate = 30;
        request.title = "Epochflip map viewer";
        request.onReady = [&] { viewer = engine::Engine::create<mapviewer::MapViewer>(map, paths); };
        app.open(request);
        if (screenshot.empty()) {
            tools::runWindow(app);
        } else {
            request.onReady();
            if (past) viewer->swapEra();
            for (int i = 0; i < frames; ++i) viewer->step();
            viewer->render(0);
            if (!tools::writeScreenshot(app, screenshot)) return 1;
            std::printf("doors %zu, cameras %zu, moving platforms %zu\n", viewer->doorCount(), viewer->cameraCount(),
                        viewer->movingCount());
        }
        viewer.reset();
        platform::Font::closeAll();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mapviewer: %s\n", e.what());
        return 1;
    }
    return 0;
}
