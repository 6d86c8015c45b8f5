#include "engine/Tween.hpp"

#include <cmath>

#include "engine/Core.hpp"
#include "engine/PropertyTable.hpp"
#include "engine/Tweener.hpp"
#include "engine/tweens/TweenEvent.hpp"

namespace engine {

using tweens::TweenEvent;

std::string toString(TweenType type) {
    switch (type) {
    case TweenType::Persist: return "TweenType.Persist";
    case TweenType::Looping: return "TweenType.Looping";
    case TweenType::OneShot: return "TweenType.OneShot";
    }
    return "TweenType.Persist";
}

Tween::Tween(double duration, TweenType type, Callback complete, EaseFunction ease)
    : _type(type), _ease(std::move(ease)), _target(duration) {
    if (complete) _callback = addEventListener(TweenEvent::FINISH, std::move(complete));
}

Tween::~Tween() = default;

double Tween::set_percent(double value) {
    _time = _target * value;
    return _time;
}

void Tween::dispatchTweenEvent(const char* type) {
    if (!hasEventListener(type)) return;
    TweenEvent event(type);
    dispatchEvent(event);
}

double Tween::eased(double t) const {
    if (!_ease || !(t > 0 && t < 1)) return t;
    const double v = _ease(t);
    return std::isnan(v) ? 0.0 : v;
}

void Tween::start() {
    _time = 0;
    if (_target == 0) {
        active = false;
        dispatchTweenEvent(TweenEvent::FINISH);
        return;
    }
    active = true;
    dispatchTweenEvent(TweenEvent::START);
}

void Tween::update() {
    _time += Core::fixed ? 1.0 : Core::elapsed;
    _t = eased(_time / _target);
    if (_time >= _target) {
        _t = 1;
        _finish = true;
    }
    dispatchTweenEvent(TweenEvent::UPDATE);
}

void Tween::finish() {
    // A OneShot tween leaves its owner here, which may drop the last reference.
    const std::shared_ptr<Tween> keep = weak_from_this().lock();
    switch (_type) {
    case TweenType::Persist:
        _time = _target;
        active = false;
        break;
    case TweenType::Looping:
        _time = std::fmod(_time, _target);
        _t = eased(_time / _target);
        start();
        break;
    case TweenType::OneShot:
        _time = _target;
        active = false;
        if (_parent) _parent->removeTween(this);
        break;
    }
    _finish = false;
    dispatchTweenEvent(TweenEvent::FINISH);
    if (_callback) {
        removeEventListener(TweenEvent::FINISH, _callback);
        _callback = 0;
    }
}

void Tween::cancel() {
    active = false;
    if (_parent) {
        const std::shared_ptr<Tween> keep = weak_from_this().lock();
        _parent->removeTween(this);
    }
}

const PropertyTable& Tween::propertyTable() const {
    static const PropertyTable table(Object::propertyTable(), {
        field("active", &Tween::active),
        readOnly("scale", &Tween::get_scale),
        property("percent", &Tween::get_percent, &Tween::set_percent),
    });
    return table;
}

} // namespace engine
