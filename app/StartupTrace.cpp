#include "app/StartupTrace.hpp"

#include <SDL.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/Application.hpp"
#include "platform/SdlPresenter.hpp"

namespace game {

namespace {

struct State {
    bool enabled = false;
    double origin = -1;
};

State& state() {
    static State s;
    return s;
}

double clockMs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

} // namespace

void StartupTrace::enable(bool flag) {
    const char* env = std::getenv("EPOCHFLIP_TRACE_STARTUP");
    state().enabled = flag || (env && *env);
}

bool StartupTrace::enabled() { return state().enabled; }

void StartupTrace::mark(std::string_view phase) {
    State& s = state();
    if (!s.enabled) return;
    const double mono = clockMs(CLOCK_MONOTONIC);
    if (s.origin < 0) s.origin = mono;
    std::fprintf(stderr, "startup: %.*s mono=%.3f main=%.3f cpu=%.3f\n", static_cast<int>(phase.size()),
                 phase.data(), mono, mono - s.origin, clockMs(CLOCK_PROCESS_CPUTIME_ID));
    std::fflush(stderr);
}

bool StartupTrace::hasPicture(const void* pixels, int width, int height, int pitch) {
    if (!pixels) return false;
    const auto* bytes = static_cast<const std::uint8_t*>(pixels);
    for (int y = 0; y < height; ++y) {
        const auto* row = bytes + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = 0;
            std::memcpy(&p, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
            if ((p & 0x00FFFFFFu) != 0) return true;
        }
    }
    return false;
}

void StartupTrace::installPresenter() {
    if (!enabled()) {
        platform::SdlPresenter::install();
        return;
    }
    struct Tracing {
        std::unique_ptr<platform::SdlPresenter> presenter;
        SDL_Renderer* renderer = nullptr;
        std::vector<std::uint8_t> frame;
        bool drawn = false;
        bool presented = false;
    };
    auto tracing = std::make_shared<Tracing>();
    platform::Application::setPresentHook([tracing](SDL_Renderer& renderer, platform::Stage& stage) {
        Tracing& t = *tracing;
        if (!t.presenter || t.renderer != &renderer) {
            t.presenter = std::make_unique<platform::SdlPresenter>(renderer);
            t.renderer = &renderer;
        }
        t.presenter->draw(stage);
        bool drawnNow = false;
        if (!t.drawn) {
            int w = 0, h = 0;
            if (SDL_GetRendererOutputSize(&renderer, &w, &h) == 0 && w > 0 && h > 0) {
                t.frame.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
                if (SDL_RenderReadPixels(&renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, t.frame.data(), w * 4) == 0)
                    drawnNow = hasPicture(t.frame.data(), w, h, w * 4);
            }
        }
        SDL_RenderPresent(&renderer);
        if (drawnNow) {
            t.drawn = true;
            t.frame = {};
            mark("first frame drawn");
        } else if (!t.presented) {
            mark("first frame presented");
        }
        t.presented = true;
    });
}

} // namespace game
