#pragma once
// Mouse button, motion or wheel event. stageX/stageY are window pixels;
// delta is the wheel's step count (positive away from the user).

#include "platform/Event.hpp"

namespace platform {

class DisplayObject;

class MouseEvent : public Event {
public:
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_WHEEL = "mouseWheel";
    static constexpr const char* CLICK = "click";
    static constexpr const char* MIDDLE_MOUSE_DOWN = "middleMouseDown";
    static constexpr const char* MIDDLE_MOUSE_UP = "middleMouseUp";
    static constexpr const char* RIGHT_MOUSE_DOWN = "rightMouseDown";
    static constexpr const char* RIGHT_MOUSE_UP = "rightMouseUp";

    MouseEvent(std::string type, bool bubbles = true, bool cancelable = false, double x = 0, double y = 0,
               bool down = false, int wheelDelta = 0)
        : Event(std::move(type), bubbles, cancelable), stageX(x), stageY(y), localX(x), localY(y),
          buttonDown(down), delta(wheelDelta) {}

    double stageX = 0;
    double stageY = 0;
    // Position relative to the target; equal to the stage position for the stage.
    double localX = 0;
    double localY = 0;
    // Whether the primary (left) button is held.
    bool buttonDown = false;
    int delta = 0;
    bool ctrlKey = false;
    bool altKey = false;
    bool shiftKey = false;
    // The display object the pointer came from or went to, for an event that has one;
    // null otherwise (this platform's stage events carry none). Borrowed: valid while
    // the event is dispatched.
    DisplayObject* relatedObject = nullptr;
};

} // namespace platform
