#pragma once
// The event every tween dispatches: "start", "update" or "finish"; it neither
// bubbles nor can be cancelled unless asked.

#include <string>

#include "platform/Event.hpp"

namespace engine::tweens {

class TweenEvent : public platform::Event {
public:
    static constexpr const char* START = "start";
    static constexpr const char* UPDATE = "update";
    static constexpr const char* FINISH = "finish";

    explicit TweenEvent(std::string type, bool bubbles = false, bool cancelable = false)
        : platform::Event(std::move(type), bubbles, cancelable) {}
};

} // namespace engine::tweens
