#pragma once
// A clock that moves only when told to; install it for deterministic tests.

#include "platform/Clock.hpp"

namespace platform {

class FakeClock : public Clock {
public:
    explicit FakeClock(double startMs = 0) : _now(startMs) {}
    double now() const override { return _now; }
    void set(double ms) { _now = ms; }
    void advance(double ms) { _now += ms; }

private:
    double _now;
};

} // namespace platform
