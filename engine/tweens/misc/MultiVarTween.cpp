/*
 * Moves named numeric members of a borrowed object. setUp records the object with a weak handle to
 * its lifetime and clears the three lists. addVar reads each member's current value and appends
 * its name, start and range at the same index. start() runs only once every member is added. Each
 * update first checks the handle, then lets the base tween advance, then writes start + range * _t
 * into every member through setField.
 */
#include "engine/tweens/misc/MultiVarTween.hpp"

#include <cmath>
#include <stdexcept>

#include "engine/PropertyTable.hpp"

namespace engine::tweens::misc {

MultiVarTween::MultiVarTween(Callback complete, TweenType type) : Tween(0, type, std::move(complete)) {}

void MultiVarTween::setUp(Object* object, double duration, EaseFunction ease) {
    _object = object;
    // The weak handle lets update see that the object is gone without owning it; a null object
    // gets an empty handle.
    _alive = object ? object->lifetime() : std::weak_ptr<const void>();
    _vars.clear();
    _start.clear();
    _range.clear();
    _target = duration;
    _ease = std::move(ease);
}

void MultiVarTween::addVar(const std::string& name, double target) {
    const double a = _object ? _object->getField(name) : 0.0;
    // Throwing here leaves the members added so far in the lists, but the tween is not started.
    if (std::isnan(a)) throw std::invalid_argument("The property \"" + name + "\" is not numeric.");
    _vars.push_back(name);
    _start.push_back(a);
    // Example: a member at 10 with target 30 stores start 10 and range 20; at _t 0.25, update
    // writes 15.
    _range.push_back(target - a);
}

void MultiVarTween::tween(Object* object, const Values& values, double duration, EaseFunction ease) {
    setUp(object, duration, std::move(ease));
    for (const auto& [name, target] : values) addVar(name, target);
    start();
}

void MultiVarTween::tween(Object* object, const Object* values, double duration, EaseFunction ease) {
    setUp(object, duration, std::move(ease));
    // setUp has already run, so a null container still replaces the object and empties the lists
    // before the throw.
    if (!values)
        throw std::invalid_argument(
            "Unsupported MultiVar properties container - use Object containing key/value pairs.");
    for (const auto& p : values->propertyTable().properties())
        if (p.get) addVar(std::string(p.name.view()), p.get(*values)); // numbers only
    start();
}

void MultiVarTween::update() {
    // Checked before the base update, so a destroyed object leads to a cancel rather than a
    // finish.
    if (_object && _alive.expired()) {
        _object = nullptr;
        cancel();
        return;
    }
    Tween::update();
    // With no object, time still runs, but nothing is written.
    if (!_object) return;
    // Members are written from the last added to the first.
    for (std::size_t i = _vars.size(); i-- > 0;) _object->setField(_vars[i], _start[i] + _range[i] * _t);
}

// The moved object (borrowed: null once it is gone) and the three lists, which
// correspond entry by entry, are read only: tween() sets them together.
const PropertyTable& MultiVarTween::propertyTable() const {
    static const PropertyTable table(Tween::propertyTable(), {
        computed<MultiVarTween>("_object", [](const MultiVarTween& t) {
            // Reports null once the object is gone, so the stale pointer is never handed out.
            return t._alive.expired() ? nullptr : t._object;
        }),
        valueReadOnlyField("_vars", &MultiVarTween::_vars),
        valueReadOnlyField("_start", &MultiVarTween::_start),
        valueReadOnlyField("_range", &MultiVarTween::_range),
    });
    return table;
}

} // namespace engine::tweens::misc
