#pragma once
// A timed change of a value, advanced once per step by the tweener that owns
// it. The base keeps the clock, the life cycle (TweenType), the easing, the
// completion callback and the "start", "update" and "finish" events; the kinds
// in engine/tweens/misc override update() and apply the eased progress.
//
// Time unit: steps when Core::fixed is true (the game's case: a tween of
// duration n completes on the n-th update after start()), else seconds taken
// from Core::elapsed.
//
// Tweens are shared objects: make them with std::make_shared.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/IntrusiveList.hpp"
#include "engine/Object.hpp"
#include "platform/EventDispatcher.hpp"

namespace engine {

class Tweener;

enum class TweenType {
    Persist, // stays in its owner's list, inactive, when complete; start() runs it again
    Looping, // restarts when complete
    OneShot  // leaves its owner's list when complete
};

// "TweenType.Persist", "TweenType.Looping", "TweenType.OneShot".
std::string toString(TweenType type);

// Maps linear progress in (0, 1) to applied progress; empty means linear. A
// result that is not a number counts as 0.
using EaseFunction = std::function<double(double)>;

class Tween : public platform::EventDispatcher, public Object, public std::enable_shared_from_this<Tween> {
    EF_CLASS(Tween, "engine.Tween")
public:
    // The completion callback: a listener of the "finish" event that runs on
    // the first completion only.
    using Callback = platform::EventDispatcher::Listener;

    explicit Tween(double duration, TweenType type = TweenType::Persist, Callback complete = {},
                   EaseFunction ease = {});
    ~Tween() override;

    // Whether the owner advances the tween; false until start().
    bool active = false;

    // The eased progress, 1 once the duration is reached.
    double get_scale() const { return _t; }
    // Raw progress: time run over duration.
    double get_percent() const { return _time / _target; }
    // Sets the time run to duration times value; returns the new time run.
    virtual double set_percent(double value);

    // Deactivates the tween and takes it out of its owner's list, if any.
    virtual void cancel();
    // Applies the life cycle on completion; called by the owner.
    virtual void finish();
    // Restarts the clock; a duration of 0 completes at once (dispatches
    // "finish" and leaves the tween inactive; the life cycle is not applied).
    virtual void start();
    // Advances the clock one step; called by the owner while active.
    virtual void update();

    TweenType type() const { return _type; }
    Tweener* owner() const { return _parent; }

    const PropertyTable& propertyTable() const override;

protected:
    // Dispatches a tween event of the type when anyone listens.
    void dispatchTweenEvent(const char* type);
    // Eases a progress strictly between 0 and 1; other values pass unchanged.
    double eased(double t) const;

    TweenType _type;
    EaseFunction _ease;
    double _t = 0;      // eased progress
    double _time = 0;   // time run since start()
    double _target = 0; // duration
    bool _finish = false;

private:
    friend class Tweener;

    // Registers `complete` as the completion listener in place of the current one;
    // empty removes it.
    void setCallback(Callback complete);

    platform::ListenerId _callback = 0; // the completion listener; 0 when none
    Callback _complete;                 // what it calls, while registered
    Tweener* _parent = nullptr;
    Tween* _prev = nullptr;
    Tween* _next = nullptr;
    std::size_t _slot = 0; // in the owner's OwnedRefs
};

} // namespace engine
