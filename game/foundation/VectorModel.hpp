#pragma once
// A 2D segment from a to b, or a free velocity vector (explicit vx, vy), in screen
// pixels (y down). Every derived value is computed on each read. An explicit velocity
// component of 0 counts as none: that component falls back to b - a on its own.
// Sends "change" to its own listeners on every update().
//
// An engine object too, so that the segment maths can take and give vectors by name
// (VectorMath::byName): its stored fields are read and written by name (a write sends
// no "change"), its derived values read only ("a" and "b" read as copies of the
// points).

#include "engine/Object.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/Point.hpp"

#include <memory>

namespace game {

class VectorModel : public platform::EventDispatcher, public engine::Object {
    EF_CLASS(VectorModel, "game.foundation.VectorModel")
public:
    static constexpr const char* CHANGE = "change";

    explicit VectorModel(double startX = 0, double startY = 0, double endX = 0, double endY = 0,
                         double velocityX = 0, double velocityY = 0);

    // With both velocity arguments 0 moves the points (an explicit velocity stays);
    // otherwise replaces the velocity and leaves the points. Then sends "change".
    virtual void update(double startX = 0, double startY = 0, double endX = 0, double endY = 0,
                        double velocityX = 0, double velocityY = 0);

    // The point objects themselves; changing them changes the vector.
    platform::Point& get_a() { return _a; }
    platform::Point& get_b() { return _b; }
    const platform::Point& get_a() const { return _a; }
    const platform::Point& get_b() const { return _b; }

    double get_vx() const { return _vx != 0 ? _vx : _b.x - _a.x; }
    double get_vy() const { return _vy != 0 ? _vy : _b.y - _a.y; }
    // Length; 0.001 for a zero vector so that divisions stay finite.
    double get_m() const;
    // Unit vector (0, 0 for a zero vector).
    double get_dx() const { return get_vx() / get_m(); }
    double get_dy() const { return get_vy() / get_m(); }
    // Degrees in (-180, 180], clockwise on screen.
    double get_angle() const;
    // Unguarded: infinite or NaN for a vertical vector.
    double get_slope() const { return get_vy() / get_vx(); }
    double get_y_intercept() const { return _b.y - get_slope() * _b.x; }
    // Right-hand and left-hand normals (screen orientation).
    double get_rx() const { return -get_vy(); }
    double get_ry() const { return get_vx(); }
    double get_lx() const { return get_vy(); }
    double get_ly() const { return -get_vx(); }
    // A segment along the normal from a; a velocity vector gives a copy of its velocity.
    std::unique_ptr<VectorModel> get_rn() const;
    std::unique_ptr<VectorModel> get_ln() const;

    bool isVelocity() const { return _vx != 0 || _vy != 0; }

    const engine::PropertyTable& propertyTable() const override;

private:
    platform::Point _a;
    platform::Point _b;
    double _vx = 0;
    double _vy = 0;
};

} // namespace game
