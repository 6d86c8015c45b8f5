#pragma once
// Stateless operations on two VectorModels (u, w). Fractions are of u, measured from
// u.a; "none" results are 1 so that callers can scale a movement by them directly.
// Results that are vectors are new objects.

#include "engine/FieldValue.hpp"
#include "game/foundation/VectorModel.hpp"

#include <memory>
#include <optional>
#include <string_view>

namespace game {

class VectorMath {
public:
    VectorMath() = delete;

    // Length of u's projection on w's direction.
    static double dotProduct(const VectorModel& u, const VectorModel& w);
    static double dotProduct2(const VectorModel& u, const VectorModel& w);
    // Cross product of w's unit vector and u (u's left normal against w); never 0:
    // an exact 0 is returned as 1.
    static double perpProduct(const VectorModel& u, const VectorModel& w);
    // Fraction of u at which the lines of u and w cross; 1 for exactly parallel vectors.
    static double ratio(const VectorModel& u, const VectorModel& w);
    // Fraction of u at which the segments cross, in (0, 1]; 1 when they do not cross.
    static double findIntersection(const VectorModel& u, const VectorModel& w);
    // Length of the segment; 0.001 for two equal points.
    static double distance(double x1, double y1, double x2, double y2);
    // Velocity vector: the part of u beyond its crossing with w's line.
    static std::unique_ptr<VectorModel> collisionForce(const VectorModel& u, const VectorModel& w);
    // u projected on w's direction: a segment from w.a when both of w.a's coordinates
    // are non-zero, otherwise a velocity vector.
    static std::unique_ptr<VectorModel> project(const VectorModel& u, const VectorModel& w);
    // Velocity vector: u reflected off w's line.
    static std::unique_ptr<VectorModel> bounce(const VectorModel& u, const VectorModel& w);
    // Velocity vector: u's part along w plus its part along w's normal.
    static std::unique_ptr<VectorModel> bounce2(const VectorModel& u, const VectorModel& w);

    // Sets a motion model's velocity after hitting a plane: the part along the plane
    // scaled by friction, the part along its normal reversed and scaled by bounce.
    // Model: anything with get_xPos, get_yPos, get_vx, get_vy, set_vx, set_vy.
    template <class Model>
    static void bounceOnPlane(Model& model, const VectorModel& plane, double bounceFactor, double friction) {
        VectorModel motion(model.get_xPos(), model.get_yPos(), model.get_xPos() + model.get_vx(),
                           model.get_yPos() + model.get_vy());
        auto p1 = project(motion, plane);
        auto p2 = project(motion, *plane.get_ln());
        model.set_vx(-p2->get_vx() * bounceFactor + p1->get_vx() * friction);
        model.set_vy(-p2->get_vy() * bounceFactor + p1->get_vy() * friction);
    }

    // Each function above as a value, by its name; none for an unknown name. Vectors go
    // in and come out as VectorModel objects; bounceOnPlane's model is any object whose
    // "xPos", "yPos", "vx" and "vy" read and write by name (an EntityWrapper).
    static std::optional<engine::FieldFunction> byName(std::string_view name);
};

} // namespace game
