#pragma once
// A controller action: type "JoyStick", bubbling and cancelable. Up is true when the
// action went down (a press), false on its release; Direction only for "Move".

#include "engine/Object.hpp"
#include "platform/Event.hpp"
#include "platform/Point.hpp"

#include <optional>
#include <string>

namespace game {

class CustomJoyStickEvent : public platform::Event, public engine::Object {
    EF_CLASS(CustomJoyStickEvent, "game.foundation.CustomJoyStickEvent")
    static constexpr const char* JOYSTICK = "JoyStick";

    CustomJoyStickEvent(std::string action, bool up, std::optional<platform::Point> direction)
        : platform::Event(JOYSTICK, true, true), Action(std::move(action)), Up(up), Direction(direction) {}

    std::string Action;
    bool Up;
    std::optional<platform::Point> Direction;

    const engine::PropertyTable& propertyTable() const override;
};

} // namespace game
