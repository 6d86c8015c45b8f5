/*
 * Implements a controller record's queries and its per-step update. set_connected arms or clears a
 * countdown that get_connected and update read, getAxis applies the dead zone to raw axis values,
 * and check, pressed and released share one helper that tests one button or every button. update
 * must run once per engine step: it lets the countdown lapse and ends the one-step pressed and
 * released states. The property table exposes the members by name and checks written values.
 */
#include "engine/utils/Joystick.hpp"

#include <cmath>

#include "engine/Core.hpp"
#include "engine/PropertyTable.hpp"

namespace engine {

bool Joystick::set_connected(bool value) {
    // Connecting arms the TIMEOUT countdown of 3 seconds, and disconnecting zeroes it;
    // get_connected reads true only while it stays above 0.
    _timeout = value ? TIMEOUT : 0;
    return value;
}

double Joystick::getAxis(int index) const {
    // A negative index or one past the reported axes reads as 0 instead of indexing the vector.
    if (index < 0 || static_cast<std::size_t>(index) >= axis.size()) return 0;
    const double v = axis[static_cast<std::size_t>(index)];
    // Example: a raw 0.1 reads 0, while -0.2 reads -0.2 unchanged.
    return std::abs(v) < DEAD_ZONE ? 0 : v;
}

bool Joystick::any(std::optional<int> button, bool (*test)(JoyButtonState)) const {
    // With a button number, only that entry is tested, so a button never reported gives false;
    // with none, any passing button gives true.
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
        // A press this step counts as held, so check is true on the same step that pressed is.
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
    // The countdown may go below 0, which get_connected reads as not connected.
    _timeout -= Core::elapsed;
    for (auto& [number, state] : buttons) {
        // Settling pressed to on and released to off makes each of those states last exactly one
        // step.
        if (state == JoyButtonState::BUTTON_PRESSED) state = JoyButtonState::BUTTON_ON;
        else if (state == JoyButtonState::BUTTON_RELEASED) state = JoyButtonState::BUTTON_OFF;
    }
}


// Every member is a plain store that the queries and the next update read: a
// button's state by its number (0 on, 1 off, 2 pressed, 3 released), the axes, the
// hat and the ball, and the seconds of connection left (any finite number; at or
// below 0 the device reads as not connected).
const PropertyTable& Joystick::propertyTable() const {
    static const PropertyTable table(Object::propertyTable(), {
        computed<Joystick>(
            "buttons",
            [](const Joystick& j) {
                std::map<int, int> states;
                // Each state is written as its enum position, 0 to 3.
                for (const auto& [button, state] : j.buttons) states.emplace(button, static_cast<int>(state));
                return states;
            },
            [](Joystick& j, const std::map<int, int>& states) {
                std::map<int, JoyButtonState> written;
                for (const auto& [button, state] : states) {
                    // Each integer is checked against 0 to 3 before the cast, and buttons is
                    // replaced only after the loop.
                    if (state < 0 || state > static_cast<int>(JoyButtonState::BUTTON_RELEASED))
                        property_detail::invalidValue("buttons");
                    written.emplace(button, static_cast<JoyButtonState>(state));
                }
                j.buttons = std::move(written);
            }),
        valueField("axis", &Joystick::axis),
        valueField("hat", &Joystick::hat),
        valueField("ball", &Joystick::ball),
        computed<Joystick>("_timeout", [](const Joystick& j) { return j._timeout; },
                           [](Joystick& j, double v) {
                               // NaN and infinities are rejected, so the countdown stays a finite
                               // number.
                               if (!std::isfinite(v)) property_detail::invalidValue("_timeout");
                               j._timeout = v;
                           }),
        property("connected", &Joystick::get_connected, &Joystick::set_connected),
    });
    return table;
}
} // namespace engine
