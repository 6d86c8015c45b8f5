#pragma once
// The engine's record of one game controller, filled by Input from the
// stage's joystick events and updated once per engine step. Button numbers
// and axis indices come from the device and are never trusted as indices:
// buttons are kept in a map, and axes outside the reported list read as 0.

#include <map>
#include <optional>
#include <vector>

#include "engine/Object.hpp"
#include "engine/utils/JoyButtonState.hpp"
#include "platform/Point.hpp"

namespace engine {

class Joystick : public Object {
    EF_CLASS(Joystick, "engine.utils.Joystick")
public:
    // Values whose magnitude is below this read as 0.
    static constexpr double DEAD_ZONE = 0.15;
    // Seconds a device stays connected after its last event.
    static constexpr double TIMEOUT = 3;

    Joystick() = default;
    virtual ~Joystick() = default;

    // State per button number; a button never reported is absent.
    std::map<int, JoyButtonState> buttons;
    // The latest axis values as the platform reports them (raw, no dead zone).
    std::vector<double> axis;
    platform::Point hat;
    platform::Point ball;

    virtual bool set_connected(bool value);
    virtual bool get_connected() const { return _timeout > 0; }
    // The axis value with the dead zone applied; 0 outside the reported axes.
    virtual double getAxis(int index) const;
    // Held (on or pressed): for one button, or any button when none is given.
    virtual bool check(std::optional<int> button = std::nullopt) const;
    virtual bool released(std::optional<int> button = std::nullopt) const;
    virtual bool pressed(std::optional<int> button = std::nullopt) const;
    // Per-step update: counts the timeout down by Core::elapsed seconds and
    // moves pressed buttons to on and released ones to off.
    virtual void update();

    const PropertyTable& propertyTable() const override;

private:
    bool any(std::optional<int> button, bool (*test)(JoyButtonState)) const;

    double _timeout = 0;
};

} // namespace engine
