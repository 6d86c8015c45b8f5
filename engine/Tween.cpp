/*
 * Runs a tween's clock and life cycle, and exposes its state through the property table. start()
 * resets the clock, and update() adds one step or Core::elapsed seconds and computes the eased
 * progress. Once the duration is reached, update() sets _finish, and the owning Tweener then calls
 * finish(). finish() applies the Persist, Looping or OneShot rule, dispatches "finish", and
 * removes the completion listener so that it runs on the first completion only. Events are built
 * only when someone listens. The property table wraps functions written by name (EaseByName,
 * CallbackByName) so that reading the value back returns the same function.
 */
#include "engine/Tween.hpp"

#include <cmath>

#include "engine/Core.hpp"
#include "engine/FieldArguments.hpp"
#include "engine/PropertyTable.hpp"
#include "engine/Tweener.hpp"
#include "engine/tweens/TweenEvent.hpp"

namespace engine {

using tweens::TweenEvent;

namespace {
// An easing written by name: called with the progress; a result that is no number
// counts as 0.
struct EaseByName {
    FieldFunction function;
    double operator()(double t) const {
        const FieldValue v = function(FieldList{t});
        // get_if yields null for any other alternative, such as an empty value or text, so the
        // easing then gives 0.
        const double* d = std::get_if<double>(&v);
        return d ? *d : 0.0;
    }
};
// A completion callback written by name: called without arguments.
struct CallbackByName {
    FieldFunction function;
    // The event is dropped: a function written by name is called with an empty argument list.
    void operator()(platform::Event&) const { function(); }
};
} // namespace

std::string toString(TweenType type) {
    switch (type) {
    case TweenType::Persist: return "TweenType.Persist";
    case TweenType::Looping: return "TweenType.Looping";
    case TweenType::OneShot: return "TweenType.OneShot";
    }
    // Reached only for a value outside the three enumerators, for example a cast from 7; it gets
    // Persist's name.
    return "TweenType.Persist";
}

Tween::Tween(double duration, TweenType type, Callback complete, EaseFunction ease)
    : _type(type), _ease(std::move(ease)), _target(duration) {
    // An empty callback registers nothing, so _callback stays 0, which every later test reads as
    // "no completion listener".
    if (complete) setCallback(std::move(complete));
}

void Tween::setCallback(Callback complete) {
    // The old listener goes first, so a tween never has more than one completion listener
    // registered.
    if (_callback) removeEventListener(TweenEvent::FINISH, _callback);
    _callback = 0;
    _complete = std::move(complete);
    if (_complete) _callback = addEventListener(TweenEvent::FINISH, _complete);
}

Tween::~Tween() = default;

double Tween::set_percent(double value) {
    // No clamping and no recomputed _t here: with a duration of 10, a value of 1.5 sets a time of
    // 15, and the next update sees it as complete.
    _time = _target * value;
    return _time;
}

void Tween::dispatchTweenEvent(const char* type) {
    if (!hasEventListener(type)) return;
    TweenEvent event(type);
    dispatchEvent(event);
}

double Tween::eased(double t) const {
    // NaN fails both comparisons and passes unchanged, as do 0, 1 and anything beyond, so the ends
    // map exactly: eased(1) is 1.
    if (!_ease || !(t > 0 && t < 1)) return t;
    const double v = _ease(t);
    return std::isnan(v) ? 0.0 : v;
}

void Tween::start() {
    _time = 0;
    // A zero duration never reaches update(), so time is never divided by zero; the tween stays
    // inactive, and finish() with its life cycle never runs.
    if (_target == 0) {
        active = false;
        dispatchTweenEvent(TweenEvent::FINISH);
        return;
    }
    active = true;
    dispatchTweenEvent(TweenEvent::START);
}

void Tween::update() {
    // With Core::fixed and a duration of 3, _time goes 1, 2, 3, and the third update completes.
    _time += Core::fixed ? 1.0 : Core::elapsed;
    // Overshoot passes through eased() unchanged: 3.2 over 3 gives about 1.07, which the
    // completion branch below overwrites with 1.
    _t = eased(_time / _target);
    if (_time >= _target) {
        _t = 1;
        // Read by Tweener::updateTweens, which calls finish() right after this update.
        _finish = true;
    }
    dispatchTweenEvent(TweenEvent::UPDATE);
}

void Tween::finish() {
    // A OneShot tween leaves its owner here, which may drop the last reference.
    const std::shared_ptr<Tween> keep = weak_from_this().lock();
    switch (_type) {
    case TweenType::Persist:
        // Pins the time at the duration, so get_percent reads 1.
        _time = _target;
        active = false;
        break;
    case TweenType::Looping:
        // Keeps the overshoot in _t: with a duration of 3, a time of 3.5 gives 0.5. start() below
        // sets _time back to 0, so only _t holds this value until the next update.
        _time = std::fmod(_time, _target);
        _t = eased(_time / _target);
        // Dispatches "start" before this method's "finish" below.
        start();
        break;
    case TweenType::OneShot:
        _time = _target;
        active = false;
        // removeTween clears the owner link and active and hands back the list's reference, which
        // keep still holds.
        if (_parent) _parent->removeTween(this);
        break;
    }
    // Cleared so the owner does not call finish() again on its next pass.
    _finish = false;
    dispatchTweenEvent(TweenEvent::FINISH);
    // After the first completion the callback is unregistered, so a Looping tween calls it once,
    // not on every loop.
    if (_callback) setCallback({});
}

void Tween::cancel() {
    active = false;
    if (_parent) {
        // Needed only when an owner exists, since removeTween releases the owner's reference to
        // this tween.
        const std::shared_ptr<Tween> keep = weak_from_this().lock();
        _parent->removeTween(this);
    }
}

// The clock, the progress, the life cycle (as its number: 0 Persist, 1 Looping, 2
// OneShot), the easing and the completion callback are plain stores that the next
// update, finish or start reads; a callback written replaces the registered one as a
// listener of "finish" (and runs, without arguments, on the first completion only).
// The owner and the links of its list are read only: addTween and removeTween keep
// them.
const PropertyTable& Tween::propertyTable() const {
    static const PropertyTable table(Object::propertyTable(), {
        field("active", &Tween::active),
        readOnly("scale", &Tween::get_scale),
        property("percent", &Tween::get_percent, &Tween::set_percent),
        computed<Tween>(
            "_type", [](const Tween& t) { return static_cast<int>(t._type); },
            [](Tween& t, int v) {
                // Accepts 0 to 2 only; anything else is rejected before the store.
                if (v < 0 || v > static_cast<int>(TweenType::OneShot)) property_detail::invalidValue("_type");
                t._type = static_cast<TweenType>(v);
            }),
        computed<Tween>(
            "_ease",
            [](const Tween& t) -> FieldValue {
                if (!t._ease) return {};
                // An easing written through this table is read back as the same FieldFunction, not
                // as a wrapper.
                if (const auto* written = t._ease.target<EaseByName>()) return written->function;
                // A native easing is wrapped: the copy taken now is called with the first argument
                // as a number, so a later write does not change the returned function.
                return FieldFunction("_ease", [ease = t._ease](const FieldList& arguments) -> FieldValue {
                    return ease(FieldArguments("_ease", arguments, 1).number(0));
                });
            },
            [](Tween& t, const FieldValue& v) {
                // An empty value makes the easing linear again.
                if (std::holds_alternative<std::monostate>(v)) t._ease = {};
                else if (const auto* f = std::get_if<FieldFunction>(&v)) t._ease = EaseByName{*f};
                else property_detail::invalidValue("_ease");
            }),
        field("_t", &Tween::_t),
        field("_time", &Tween::_time),
        field("_target", &Tween::_target),
        computed<Tween>(
            "_callback",
            [](const Tween& t) -> FieldValue {
                // Tests the listener id, not _complete, so after the first completion has cleared
                // the callback this reads as empty.
                if (!t._callback) return {};
                if (const auto* written = t._complete.target<CallbackByName>()) return written->function;
                return FieldFunction("_callback", [complete = t._complete](const FieldList& arguments) -> FieldValue {
                    FieldArguments("_callback", arguments, 0);
                    // A fresh event is passed straight to the callback; nothing is dispatched, so
                    // other "finish" listeners do not run.
                    TweenEvent event(TweenEvent::FINISH);
                    complete(event);
                    return {};
                });
            },
            [](Tween& t, const FieldValue& v) {
                // Both branches go through setCallback, so the old listener is unregistered before
                // the new one is added.
                if (std::holds_alternative<std::monostate>(v)) t.setCallback({});
                else if (const auto* f = std::get_if<FieldFunction>(&v)) t.setCallback(CallbackByName{*f});
                else property_detail::invalidValue("_callback");
            }),
        field("_finish", &Tween::_finish),
        valueReadOnlyField("_parent", &Tween::_parent),
        valueReadOnlyField("_prev", &Tween::_prev),
        valueReadOnlyField("_next", &Tween::_next),
    });
    return table;
}

} // namespace engine
