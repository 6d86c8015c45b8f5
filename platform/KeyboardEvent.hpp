#pragma once
// Key press or release. keyCode is the platform's key code (8 Backspace,
// 13 Enter, 37..40 arrows, 48..57 digits, 65..90 letters, 96..111 numeric
// pad, 112..126 F1..F15; see KeyMap); charCode is the character the key
// types (non-zero for letters, digits and space), 0 for keys that type none.

#include "platform/Event.hpp"

namespace platform {

class KeyboardEvent : public Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    KeyboardEvent(std::string type, bool bubbles = true, bool cancelable = false, int charCodeValue = 0,
                  int keyCodeValue = 0, bool ctrl = false, bool alt = false, bool shift = false)
        : Event(std::move(type), bubbles, cancelable), charCode(charCodeValue), keyCode(keyCodeValue),
          ctrlKey(ctrl), altKey(alt), shiftKey(shift) {}

    int charCode = 0;
    int keyCode = 0;
    bool ctrlKey = false;
    bool altKey = false;
    bool shiftKey = false;
};

} // namespace platform
