#pragma once
// Blend modes of bitmap draws and display objects. Only NORMAL, ADD,
// MULTIPLY and INVERT are composited specially; every other mode draws as
// NORMAL.

namespace platform {

enum class BlendMode {
    NORMAL,
    LAYER,
    ADD,
    MULTIPLY,
    SCREEN,
    LIGHTEN,
    DARKEN,
    DIFFERENCE,
    SUBTRACT,
    INVERT,
    ALPHA,
    ERASE,
    OVERLAY,
    HARDLIGHT,
};

} // namespace platform
