#pragma once
// Game-controller event. device is a small number per connected controller
// (0, 1, 2... in order of attachment, kept for the controller's lifetime).
//   "axisMove":   id = the axis that moved, axis = every axis of the device
//                 in -1..1 (index = axis number), x/y/z = axes 0..2
//   "ballMove":   id = ball, x/y = relative motion
//   "hatMove":    id = hat, x/y in -1..1 (x right, y down)
//   "buttonDown", "buttonUp": id = button number

#include <vector>

#include "platform/Event.hpp"

namespace platform {

class JoystickEvent : public Event {
public:
    static constexpr const char* AXIS_MOVE = "axisMove";
    static constexpr const char* BALL_MOVE = "ballMove";
    static constexpr const char* HAT_MOVE = "hatMove";
    static constexpr const char* BUTTON_DOWN = "buttonDown";
    static constexpr const char* BUTTON_UP = "buttonUp";
    static constexpr const char* DEVICE_ADDED = "deviceAdded";
    static constexpr const char* DEVICE_REMOVED = "deviceRemoved";

    JoystickEvent(std::string type, bool bubbles = false, bool cancelable = false, int deviceValue = 0,
                  int idValue = 0, double xValue = 0, double yValue = 0, double zValue = 0)
        : Event(std::move(type), bubbles, cancelable), device(deviceValue), id(idValue), x(xValue),
          y(yValue), z(zValue) {}

    int device = 0;
    int id = 0;
    double x = 0;
    double y = 0;
    double z = 0;
    std::vector<double> axis;
};

} // namespace platform
