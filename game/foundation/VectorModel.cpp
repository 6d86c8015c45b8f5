/*
 * Implements VectorModel's setter, its derived values and its property table. update is the only
 * setter that sends "change", and the constructor goes through it as well. Every derived value
 * reads vx and vy through get_vx and get_vy, so a zero explicit component falls back to b - a. The
 * property table lets the stored fields be read and written, and the derived ones only be read
 * through their getters.
 */
#include "game/foundation/VectorModel.hpp"

#include "engine/PropertyTable.hpp"

#include <cmath>
#include <numbers>

namespace game {

VectorModel::VectorModel(double startX, double startY, double endX, double endY, double velocityX,
                         double velocityY) {
    // Construction itself sends "change", before any listener can be attached.
    update(startX, startY, endX, endY, velocityX, velocityY);
}

void VectorModel::update(double startX, double startY, double endX, double endY, double velocityX,
                         double velocityY) {
    // Either the points or the velocity change, never both: a velocity call leaves the points as
    // they were.
    if (velocityX == 0 && velocityY == 0) {
        _a.setTo(startX, startY);
        _b.setTo(endX, endY);
    } else {
        _vx = velocityX;
        _vy = velocityY;
    }
    dispatchEvent(platform::Event(CHANGE));
}

double VectorModel::get_m() const {
    double vx = get_vx();
    double vy = get_vy();
    if (vx == 0 && vy == 0) return 0.001;
    return std::sqrt(vx * vx + vy * vy);
}

double VectorModel::get_angle() const {
    double deg = std::atan2(get_vy(), get_vx()) * 180 / std::numbers::pi;
    // atan2 can give exactly -180; folding it to 180 keeps the range half-open. On screen (0, 1)
    // points down and reads 90.
    return deg == -180 ? 180 : deg;
}

std::unique_ptr<VectorModel> VectorModel::get_rn() const {
    // The normal segment starts at a and has the vector's own length: a = (1, 1) with v = (2, 0)
    // gives rn from (1, 1) to (1, 3).
    if (!isVelocity()) return std::make_unique<VectorModel>(_a.x, _a.y, _a.x + get_rx(), _a.y + get_ry());
    return std::make_unique<VectorModel>(0, 0, 0, 0, get_vx(), get_vy());
}

std::unique_ptr<VectorModel> VectorModel::get_ln() const {
    if (!isVelocity()) return std::make_unique<VectorModel>(_a.x, _a.y, _a.x + get_lx(), _a.y + get_ly());
    return std::make_unique<VectorModel>(0, 0, 0, 0, get_vx(), get_vy());
}

namespace {
engine::PropertyTable::Property readsAs(engine::PropertyName name, engine::FieldValue (*get)(const VectorModel&)) {
    engine::PropertyTable::Property p{name, {}, {}, {}, {}};
    // Only the name and the getter are filled, so the property reads but cannot be written; the
    // cast relies on the table serving only VectorModel objects.
    p.getValue = [get](const engine::Object& o) { return get(static_cast<const VectorModel&>(o)); };
    return p;
}
engine::FieldValue shared(std::unique_ptr<VectorModel> v) { return std::shared_ptr<engine::Object>(std::move(v)); }
} // namespace

const engine::PropertyTable& VectorModel::propertyTable() const {
    using engine::readOnly;
    // Built once and chained after Object's table; the underscored entries are the stored state,
    // and the rest are computed on each read.
    static const engine::PropertyTable table(engine::Object::propertyTable(), {
        engine::valueField("_a", &VectorModel::_a),
        engine::valueField("_b", &VectorModel::_b),
        engine::field("_vx", &VectorModel::_vx),
        engine::field("_vy", &VectorModel::_vy),
        readsAs("a", [](const VectorModel& v) -> engine::FieldValue { return v.get_a(); }),
        readsAs("b", [](const VectorModel& v) -> engine::FieldValue { return v.get_b(); }),
        readOnly("vx", &VectorModel::get_vx),
        readOnly("vy", &VectorModel::get_vy),
        readOnly("m", &VectorModel::get_m),
        readOnly("dx", &VectorModel::get_dx),
        readOnly("dy", &VectorModel::get_dy),
        readOnly("angle", &VectorModel::get_angle),
        readOnly("slope", &VectorModel::get_slope),
        readOnly("y_intercept", &VectorModel::get_y_intercept),
        readOnly("rx", &VectorModel::get_rx),
        readOnly("ry", &VectorModel::get_ry),
        readOnly("lx", &VectorModel::get_lx),
        readOnly("ly", &VectorModel::get_ly),
        readsAs("rn", [](const VectorModel& v) { return shared(v.get_rn()); }),
        readsAs("ln", [](const VectorModel& v) { return shared(v.get_ln()); }),
    });
    return table;
}

} // namespace game
