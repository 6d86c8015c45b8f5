/*
 * Implements the motion of grid objects, with velocity kept only as the gap between the stored
 * position (_xPos, _yPos) and previousX, previousY. Position setters move the engine entity, the
 * drawing position and the stored copy together. Velocity setters only shift the previous
 * position. update applies one step and then puts the previous position back to where the object
 * stood before the step. Interlop extrapolates the drawing position between steps. The change and
 * update events go through the entity's own dispatcher, gated by DispatchChange and
 * DispatchUpdate.
 */
#include "game/foundation/EntityWrapper.hpp"

#include "engine/PropertyTable.hpp"
#include "game/foundation/ComputedMember.hpp"

namespace game {

EntityWrapper::EntityWrapper() {
    // Set after CustomEntity's constructor has run, so the frame it built used the earlier size;
    // set_IsKeySelected remakes it at the next selection change.
    width = 1;
    height = 1;
}

void EntityWrapper::send(const char* type) {
    platform::Event event(type);
    dispatchEvent(event);
}

double EntityWrapper::set_xPos(double v) {
    engine::Entity::set_x(v);
    // The engine x, the drawn x and _xPos all take v. Because get_vx reads _xPos, writing a
    // position without moving previousX changes the velocity by the same amount.
    DisplayX = v;
    _xPos = v;
    if (DispatchChange) send(CHANGE);
    return get_xPos();
}

double EntityWrapper::set_yPos(double v) {
    engine::Entity::set_y(v);
    DisplayY = v;
    _yPos = v;
    if (DispatchChange) send(CHANGE);
    return get_yPos();
}

double EntityWrapper::set_vx(double v) {
    // Velocity is not stored. previousX is placed so that _xPos minus previousX equals v; for
    // example, _xPos 10 with v 3 gives previousX 7.
    previousX = _xPos - v;
    return v;
}

double EntityWrapper::set_vy(double v) {
    previousY = _yPos - v;
    return v;
}

double EntityWrapper::set_setX(double v) {
    // previousX is shifted first, using the velocity before the move, so the velocity is unchanged
    // afterwards. For example, at x 10 moving 3 per step, setX(50) leaves previousX at 47.
    previousX = v - get_vx();
    return set_xPos(v);
}

double EntityWrapper::set_setY(double v) {
    previousY = v - get_vy();
    return set_yPos(v);
}

double EntityWrapper::set_angle(double v) {
    _angle = v;
    if (DispatchChange) send(CHANGE);
    return _angle;
}

double EntityWrapper::set_rotationValue(double v) {
    // Only values above 360 wrap to 0; 360 itself and negative values are kept as given.
    _rotationValue = v > 360 ? 0 : v;
    return _rotationValue;
}

void EntityWrapper::destory() { send(DESTORY); }

void EntityWrapper::update() {
    CustomEntity::update();
    // The position before the step is saved here because the velocity writes below move previousX
    // and previousY.
    temporaryX = get_xPos();
    temporaryY = get_yPos();
    // Acceleration is added first, then friction scales the result. For example, vx 2 with
    // acceleration_X 1 and friction 0.96 gives 2.88.
    set_vx(get_vx() + acceleration_X);
    set_vy(get_vy() + acceleration_Y);
    set_vx(get_vx() * friction);
    set_vy(get_vy() * friction);
    set_xPos(get_xPos() + (get_vx() + friction_Vx + gravity_Vx));
    set_yPos(get_yPos() + (get_vy() + friction_Vy + gravity_Vy));
    // Restoring the old position makes the next velocity the whole move, offsets included. For
    // example, from x 0 with vx 2.88 and gravity_Vx 1, x becomes 3.88 and vx then reads 3.88, so
    // the offsets build up step by step.
    previousX = temporaryX;
    previousY = temporaryY;
    if (DispatchUpdate) send(UPDATE);
}

void EntityWrapper::Interlop(double t) {
    // Nothing changes for a fraction of zero or less, when extrapolation is off, or when the
    // object did not move last step; DisplayX and DisplayY then keep what the position setters
    // last wrote.
    if (t <= 0 || !UseInterlop) return;
    if (get_xPos() == previousX && get_yPos() == previousY) return;
    // Projects ahead by the terms update adds, scaled by t but without friction. For example, x
    // 10, vx 2 and t 0.5 give DisplayX 11.
    DisplayX = get_xPos() + t * (get_vx() + acceleration_X + friction_Vx + gravity_Vx);
    DisplayY = get_yPos() + t * (get_vy() + acceleration_Y + friction_Vy + gravity_Vy);
}

const engine::PropertyTable& EntityWrapper::propertyTable() const {
    // setX and setY read the plain position but write through set_setX and set_setY, so a write by
    // name keeps the velocity.
    static const engine::PropertyTable table(CustomEntity::propertyTable(), {
        // The default friction of every object, fixed.
        computedMember<EntityWrapper, double>("frictionConstant", [](const EntityWrapper&) { return frictionConstant; }),
        engine::field("previousX", &EntityWrapper::previousX),
        engine::field("previousY", &EntityWrapper::previousY),
        engine::field("temporaryX", &EntityWrapper::temporaryX),
        engine::field("temporaryY", &EntityWrapper::temporaryY),
        engine::field("rotationSpeed", &EntityWrapper::rotationSpeed),
        engine::field("acceleration_X", &EntityWrapper::acceleration_X),
        engine::field("acceleration_Y", &EntityWrapper::acceleration_Y),
        engine::field("acceleration", &EntityWrapper::acceleration),
        engine::field("friction", &EntityWrapper::friction),
        engine::field("friction_Vx", &EntityWrapper::friction_Vx),
        engine::field("friction_Vy", &EntityWrapper::friction_Vy),
        engine::field("gravity_Vx", &EntityWrapper::gravity_Vx),
        engine::field("gravity_Vy", &EntityWrapper::gravity_Vy),
        engine::field("color", &EntityWrapper::color),
        engine::field("UseInterlop", &EntityWrapper::UseInterlop),
        engine::field("_xPos", &EntityWrapper::_xPos),
        engine::field("_yPos", &EntityWrapper::_yPos),
        engine::field("_angle", &EntityWrapper::_angle),
        engine::field("_visible", &EntityWrapper::_visible),
        engine::field("_rotationValue", &EntityWrapper::_rotationValue),
        engine::field("DispatchUpdate", &EntityWrapper::DispatchUpdate),
        engine::field("DispatchChange", &EntityWrapper::DispatchChange),
        engine::property("xPos", &EntityWrapper::get_xPos, &EntityWrapper::set_xPos),
        engine::property("yPos", &EntityWrapper::get_yPos, &EntityWrapper::set_yPos),
        engine::property("vx", &EntityWrapper::get_vx, &EntityWrapper::set_vx),
        engine::property("vy", &EntityWrapper::get_vy, &EntityWrapper::set_vy),
        engine::property("angle", &EntityWrapper::get_angle, &EntityWrapper::set_angle),
        engine::property("setX", &EntityWrapper::get_xPos, &EntityWrapper::set_setX),
        engine::property("setY", &EntityWrapper::get_yPos, &EntityWrapper::set_setY),
        engine::property("rotationValue", &EntityWrapper::get_rotationValue, &EntityWrapper::set_rotationValue),
    });
    return table;
}

} // namespace game
