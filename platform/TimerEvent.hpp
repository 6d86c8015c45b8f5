#pragma once
// Dispatched by a Timer each time its interval has run out.

#include "platform/Event.hpp"

namespace platform {

class TimerEvent : public Event {
public:
    static constexpr const char* TIMER = "timer";
    static constexpr const char* TIMER_COMPLETE = "timerComplete";

    explicit TimerEvent(std::string type) : Event(std::move(type)) {}
};

} // namespace platform
