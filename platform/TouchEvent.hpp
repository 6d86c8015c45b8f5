#pragma once
// One finger on a touch surface. touchPointID identifies the finger from
// "touchBegin" to "touchEnd"; stageX/stageY are window pixels.

#include "platform/Event.hpp"

namespace platform {

class TouchEvent : public Event {
public:
    static constexpr const char* TOUCH_BEGIN = "touchBegin";
    static constexpr const char* TOUCH_MOVE = "touchMove";
    static constexpr const char* TOUCH_END = "touchEnd";

    TouchEvent(std::string type, bool bubbles = true, bool cancelable = false, int id = 0, double x = 0,
               double y = 0)
        : Event(std::move(type), bubbles, cancelable), touchPointID(id), stageX(x), stageY(y) {}

    int touchPointID = 0;
    double stageX = 0;
    double stageY = 0;
    double pressure = 1;
    bool isPrimaryTouchPoint = false;
};

} // namespace platform
