#pragma once
// A container display object with a vector drawing surface. The surface is
// drawn behind the children.

#include "platform/DisplayObjectContainer.hpp"
#include "platform/Graphics.hpp"

namespace platform {

class Sprite : public DisplayObjectContainer {
public:
    Sprite() = default;

    Graphics& graphics() { return _graphics; }
    const Graphics& graphics() const { return _graphics; }

    // Whether the hand cursor shows over it (kept for callers; the presenter ignores it).
    bool buttonMode = false;
    bool useHandCursor = true;
    bool mouseEnabled = true;

private:
    Graphics _graphics;
};

} // namespace platform
