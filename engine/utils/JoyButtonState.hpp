#pragma once
// State of one joystick button as seen by the current engine step.

#include <string>

namespace engine {

enum class JoyButtonState {
    BUTTON_ON,        // held, and already held at the previous step's update
    BUTTON_OFF,       // up, and already up at the previous step's update
    BUTTON_PRESSED,   // went down since the last update
    BUTTON_RELEASED,  // went up since the last update
};

inline std::string toString(JoyButtonState state) {
    switch (state) {
    case JoyButtonState::BUTTON_ON: return "JoyButtonState.BUTTON_ON";
    case JoyButtonState::BUTTON_OFF: return "JoyButtonState.BUTTON_OFF";
    case JoyButtonState::BUTTON_PRESSED: return "JoyButtonState.BUTTON_PRESSED";
    case JoyButtonState::BUTTON_RELEASED: return "JoyButtonState.BUTTON_RELEASED";
    }
    return "JoyButtonState.?";
}

} // namespace engine
