#pragma once
// A game entity with the motion state of every object on the level grid, held in
// position form: the current and previous positions (their difference is the
// velocity), acceleration, a friction factor and two constant per-step offsets.
//
// Each step: velocity += acceleration, velocity *= friction, position += velocity +
// friction_V + gravity_V, then "update". Position and angle writes send "change".
// Drawing is extrapolated ahead by the fraction of a step the render passes to
// Interlop. Units: pixels and steps.

#include "game/foundation/CustomEntity.hpp"

namespace game {

class EntityWrapper : public CustomEntity {
    EF_CLASS(EntityWrapper, "game.foundation.EntityWrapper")
public:
    // The events sent to its own listeners (views listen for UPDATE).
    static constexpr const char* UPDATE = "update";
    static constexpr const char* CHANGE = "change";
    static constexpr const char* DESTORY = "destory";
    static constexpr double frictionConstant = 0.96;

    EntityWrapper();

    double previousX = 0;
    double previousY = 0;
    double temporaryX = 0;
    double temporaryY = 0;
    double rotationSpeed = 0;
    double acceleration_X = 0;
    double acceleration_Y = 0;
    double acceleration = 0;
    double friction = frictionConstant;
    double friction_Vx = 0;
    double friction_Vy = 0;
    double gravity_Vx = 0;
    double gravity_Vy = 0;
    int color = 0x999999;
    bool UseInterlop = true;
    double _xPos = 0;
    double _yPos = 0;
    double _angle = 0;
    bool _visible = true;
    double _rotationValue = 0;
    bool DispatchUpdate = true;
    bool DispatchChange = true;

    // Moves keeping the velocity.
    virtual double set_setY(double v);
    virtual double set_setX(double v);
    // Places the object: stored position, drawing position and _yPos; sends "change".
    virtual double set_yPos(double v);
    // The engine position (with the camera's when following it).
    virtual double get_yPos() const { return get_y(); }
    virtual double set_xPos(double v);
    virtual double get_xPos() const { return get_x(); }
    // Stored; a value above 360 becomes 0.
    virtual double set_rotationValue(double v);
    virtual double get_rotationValue() const { return _rotationValue; }
    // Velocity writes move the previous position, not the object.
    virtual double set_vy(double v);
    virtual double get_vy() const { return _yPos - previousY; }
    virtual double set_vx(double v);
    virtual double get_vx() const { return _xPos - previousX; }
    virtual double set_angle(double v);
    virtual double get_angle() const { return _angle; }
    // Sends DESTORY.
    virtual void destory();

    void update() override;
    void Interlop(double t) override;

    const engine::PropertyTable& propertyTable() const override;

protected:
    void send(const char* type);
};

} // namespace game
