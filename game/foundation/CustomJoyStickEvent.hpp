#pragma once
// A controller action: type "JoyStick", bubbling and cancelable. Up is true when the
// action went down (a press), false on its release; Direction only for "Move".

#include "platform/Event.hpp"
#include "platform/Point.hpp"

#include <optional>
#include <string>

namespace game {

class CustomJoyStickEvent : public platform::Event {
public:
    static constexpr const char* JOYSTICK = "JoyStick";

    CustomJoyStickEvent(std::string action, bool up, std::optional<platform::Point> direction)
        : platform::Event(JOYSTICK, true, true), Action(std::move(action)), Up(up), Direction(direction) {}

    std::string Action;
    bool Up;
    std::optional<platform::Point> Direction;
};

} // namespace game
