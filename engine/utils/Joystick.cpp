#include "engine/utils/Joystick.hpp"

#include <cmath>

#include "engine/Core.hpp"

namespace engine {

bool Joystick::set_connected(bool value) {
    _timeout = value ? TIMEOUT : 0;
    return value;
}

double Joystick::getAxis(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= axis.size()) return 0;
    const double v = axis[static_cast<std::size_t>(index)];
    return std::abs(v) < DEAD_ZONE ? 0 : v;
}

bool Joystick::any(std::optional<int> button, bool (*test)(JoyButtonState)) const {
    if (button) {
        auto it = buttons.find(*button);
        return it != buttons.end() && test(it->second);
    }
    for (const auto& [number, state] : buttons)
        if (test(state)) return true;
    return false;
}

bool Joystick::check(std::optional<int> button) const {
    return any(button, [](JoyButtonState s) {
        return s == JoyButtonState::BUTTON_ON || s == JoyButtonState::BUTTON_PRESSED;
    });
}

bool Joystick::released(std::optional<int> button) const {
    return any(button, [](JoyButtonState s) { return s == JoyButtonState::BUTTON_RELEASED; });
}

bool Joystick::pressed(std::optional<int> button) const {
    return any(button, [](JoyButtonState s) { return s == JoyButtonState::BUTTON_PRESSED; });
}

void Joystick::update() {
    _timeout -= Core::elapsed;
    for (auto& [number, state] : buttons) {
        if (state == JoyButtonState::BUTTON_PRESSED) state = JoyButtonState::BUTTON_ON;
        else if (state == JoyButtonState::BUTTON_RELEASED) state = JoyButtonState::BUTTON_OFF;
    }
}

} // namespace engine
