#pragma once
// Several numeric members of an object, addressed by name (Object::getField and
// setField, so getters and setters run), moving towards target values.
//
// The moved object is borrowed, and the tween ends with it: at its first update
// after the object is destroyed the tween cancels itself (no "finish", no
// completion callback) and touches nothing.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Tween.hpp"

namespace engine::tweens::misc {

class MultiVarTween : public Tween {
    EF_CLASS(MultiVarTween, "engine.tweens.misc.MultiVarTween")
public:
    // Target values by member name, in the order they are to be taken.
    using Values = std::vector<std::pair<std::string, double>>;

    explicit MultiVarTween(Callback complete = {}, TweenType type = TweenType::Persist);

    // Sets up and starts the tween. A member that `object` lacks (or a null
    // object) starts from 0. Throws std::invalid_argument "The property "p" is
    // not numeric." for a member whose value is NaN; the tween is not started.
    virtual void tween(Object* object, const Values& values, double duration, EaseFunction ease = {});
    // The same, taking the targets from the members of another object, in its
    // table's order. Throws std::invalid_argument "Unsupported MultiVar
    // properties container - use Object containing key/value pairs." for a null
    // `values`; nothing is started then.
    virtual void tween(Object* object, const Object* values, double duration, EaseFunction ease = {});
    // Writes every member; throws "Invalid field:" for a name the object lacks.
    void update() override;

    const PropertyTable& propertyTable() const override;

private:
    void setUp(Object* object, double duration, EaseFunction ease);
    void addVar(const std::string& name, double target);

    Object* _object = nullptr;
    // Expires with _object.
    std::weak_ptr<const void> _alive;
    std::vector<std::string> _vars;
    std::vector<double> _start;
    std::vector<double> _range;
};

} // namespace engine::tweens::misc
