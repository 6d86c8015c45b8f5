// The graphics demo. Without arguments it opens a resizable window; with
// --screenshot <file.png> it renders headless (SDL's dummy driver and the
// software renderer) after --frames steps and writes the frame. It finds the
// run-time tree beside the game's executable, or in the folder given with
// --runtime DIR.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "platform/Application.hpp"
#include "platform/Font.hpp"
#include "platform/SdlPresenter.hpp"
#include "platform/Stage.hpp"
#include "tools/common/RuntimeTree.hpp"
#include "tools/gfxdemo/GfxDemo.hpp"

namespace {

bool savePng(const platform::BitmapData& frame, const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(frame.data()), frame.width(),
                                                        frame.height(), 32, frame.width() * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    std::string screenshot, runtime;
    int width = 800, height = 600, frames = 20;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--screenshot" && i + 1 < argc) screenshot = argv[++i];
        else if (a == "--size" && i + 1 < argc) std::sscanf(argv[++i], "%dx%d", &width, &height);
        else if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
        else if (a == "--runtime" && i + 1 < argc) runtime = argv[++i];
        else {
            std::fprintf(stderr, "usage: %s [--screenshot out.png] [--size WxH] [--frames N] [--runtime DIR]\n",
                         argv[0]);
            return 2;
        }
    }
    if (!screenshot.empty()) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_RENDER_DRIVER", "software", 1);
    }
    try {
        screenshot = tools::fromStartFolder(screenshot);
        tools::enterRuntimeTree(runtime);
        platform::Application app;
        std::unique_ptr<gfxdemo::GfxDemo> demo;
        platform::WindowRequest request;
        request.width = width;
        request.height = height;
        request.frameRate = 30;
        request.flags = platform::WindowRequest::RESIZABLE;
        request.title = "Epochflip graphics demo";
        request.onReady = [&] { demo = engine::Engine::create<gfxdemo::GfxDemo>(); };
        app.open(request);
        if (screenshot.empty()) {
            platform::SdlPresenter::install();
            app.run();
            platform::Application::setPresentHook(nullptr);
        } else {
            request.onReady();
            for (int i = 0; i < frames; ++i) demo->step();
            demo->render(0);
            auto presenter = std::make_unique<platform::SdlPresenter>(*app.renderer());
            presenter->draw(app.stage());
            auto frame = presenter->readPixels();
            if (!frame || !savePng(*frame, screenshot)) {
                std::fprintf(stderr, "could not write %s: %s\n", screenshot.c_str(), SDL_GetError());
                return 1;
            }
        }
        demo.reset();
        platform::Font::closeAll();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gfxdemo: %s\n", e.what());
        return 1;
    }
    return 0;
}
