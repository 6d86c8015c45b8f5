#pragma once
// The real clock: SDL's millisecond counter, counted from this object's creation.

#include <cstdint>

#include "platform/Clock.hpp"

namespace platform {

class SdlClock : public Clock {
public:
    SdlClock();
    double now() const override;

private:
    std::uint64_t _start;
};

} // namespace platform
