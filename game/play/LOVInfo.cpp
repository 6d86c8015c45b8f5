/*
 * Keeps one sub-cone's edges and three values derived from them in step: the constructor and every
 * by-name write of Left or Right run _derive. Connect is stored as written and feeds nothing
 * derived.
 */
#include "game/play/LOVInfo.hpp"

#include "engine/PropertyTable.hpp"
#include "game/foundation/ComputedMember.hpp"

namespace game {

namespace {

// Adds whole turns until the angle is non-negative, so -30 becomes 330 and -400 becomes 320;
// angles of 360 or more come back unchanged, and a NaN passes through because NaN < 0 is false.
double positiveAngle(double a) {
    while (a < 0) a += 360;
    return a;
}

} // namespace

LOVInfo::LOVInfo(std::shared_ptr<VectorModel> left, std::shared_ptr<VectorModel> right,
                 std::shared_ptr<VectorModel> connect)
    : Left(std::move(left)), Right(std::move(right)), Connect(std::move(connect)) {
    _derive();
}

void LOVInfo::_derive() {
    const double l = Left->get_m(), r = Right->get_m();
    LeftM = r < l ? r : l;
    LeftAngle = positiveAngle(Left->get_angle());
    RightAngle = positiveAngle(Right->get_angle());
}

// An edge written by name is a vector (never null), and the derived values follow it.
const engine::PropertyTable& LOVInfo::propertyTable() const {
    using T = LOVInfo;
    auto edge = [](const char* name, std::shared_ptr<VectorModel> T::*member) {
        return computedMember<T, std::shared_ptr<VectorModel>>(
            name, [member](const T& i) { return i.*member; },
            [member, name](T& i, std::shared_ptr<VectorModel> v) {
                // A null edge is reported by name; an accepted one is stored and the derived
                // values are recomputed at once.
                if (!v) engine::property_detail::invalidValue(name);
                i.*member = std::move(v);
                i._derive();
            });
    };
    static const engine::PropertyTable table(engine::Object::propertyTable(), {
        edge("Left", &T::Left),
        edge("Right", &T::Right),
        engine::valueField("Connect", &T::Connect),
        engine::readOnlyField("LeftM", &T::LeftM),
        engine::readOnlyField("LeftAngle", &T::LeftAngle),
        engine::readOnlyField("RightAngle", &T::RightAngle),
    });
    return table;
}

} // namespace game
