#pragma once
// What a program asks of its one window. Flag bits are the platform's own
// numbering; only resizable, borderless, full screen and hardware rendering
// change what the SDL window does.

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

struct WindowRequest {
    static constexpr int FULLSCREEN = 0x1;
    static constexpr int BORDERLESS = 0x2;
    static constexpr int RESIZABLE = 0x4;
    static constexpr int HARDWARE = 0x8;
    static constexpr int VSYNC = 0x10;
    static constexpr int HW_AA = 0x20;
    static constexpr int HW_AA_HIRES = 0x40;
    static constexpr int ALLOW_SHADERS = 0x80;
    static constexpr int REQUIRE_SHADERS = 0x100;
    static constexpr int DEPTH_BUFFER = 0x200;
    static constexpr int STENCIL_BUFFER = 0x400;

    // Called once on the main thread when the window and its stage exist.
    std::function<void()> onReady;
    int width = 800;
    int height = 600;
    // Frames per second the stage starts with.
    double frameRate = 60;
    // 0xRRGGBB.
    std::uint32_t background = 0;
    int flags = 0;
    std::string title;
};

} // namespace platform
