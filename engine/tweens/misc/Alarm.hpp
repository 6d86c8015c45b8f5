#pragma once
// A tween that only measures time and fires its completion.

#include "engine/Tween.hpp"

namespace engine::tweens::misc {

class Alarm : public Tween {
    EF_CLASS(Alarm, "engine.tweens.misc.Alarm")
public:
    explicit Alarm(double duration, Callback complete = {}, TweenType type = TweenType::Persist)
        : Tween(duration, type, std::move(complete)) {}

    // Restarts with a new duration (0 completes at once).
    virtual void reset(double duration) {
        _target = duration;
        start();
    }
    // Time run, duration and time left, in steps in fixed-step mode.
    double get_elapsed() const { return _time; }
    double get_duration() const { return _target; }
    double get_remaining() const { return _target - _time; }

    const PropertyTable& propertyTable() const override;
};

} // namespace engine::tweens::misc
