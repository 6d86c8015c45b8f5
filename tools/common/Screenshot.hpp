#pragma once
// Shared by the tools' demos: the windowed run, and screenshots for the headless runs
// (the application's stage drawn as its window would, written as a PNG file).

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/Application.hpp"
#include "platform/BitmapData.hpp"
#include "platform/SdlPresenter.hpp"
#include "platform/Timer.hpp"
#include "platform/TimerEvent.hpp"
#include "tools/common/StopSignal.hpp"

namespace tools {

inline bool savePng(const platform::BitmapData& frame, const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(frame.data()), frame.width(),
                                                        frame.height(), 32, frame.width() * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// Throws std::runtime_error naming the path and the reason when the frame cannot
// be read or written.
inline void writeScreenshot(platform::Application& app, const std::string& path) {
    auto presenter = std::make_unique<platform::SdlPresenter>(*app.renderer());
    presenter->draw(app.stage());
    auto frame = presenter->readPixels();
    if (!frame || !savePng(*frame, path)) throw std::runtime_error("cannot write " + path + ": " + SDL_GetError());
}

// Shows the stage in the window until it closes, or until Ctrl-C or SIGTERM asks the
// tool to stop (see StopSignal; looked at every 50 ms).
inline void runWindow(platform::Application& app) {
    platform::SdlPresenter::install();
    platform::Timer stopWatch(50);
    stopWatch.addEventListener(platform::TimerEvent::TIMER, [&app](platform::Event&) {
        if (StopSignal::received()) app.quit();
    });
    stopWatch.start();
    app.run();
    platform::Application::setPresentHook(nullptr);
}

} // namespace tools
