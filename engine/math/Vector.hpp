#pragma once
// A 2D vector: the platform's point with the products the mask tests need.
// Masks use it as the axis of a projection.

#include "platform/Point.hpp"

namespace engine::math {

struct Vector : platform::Point {
    using platform::Point::Point;
    Vector() = default;
    Vector(const platform::Point& p) : platform::Point(p) {}

    // Scales the vector to `length`; a zero vector has no direction and
    // stays (0, 0).
    void normalize(double length) {
        const double current = this->length();
        if (current == 0) return;
        const double scale = length / current;
        x *= scale;
        y *= scale;
    }

    // The vector turned a quarter turn: (y, -x).
    Vector cross() const { return Vector(y, -x); }

    double dot(const Vector& v) const { return v.x * x + v.y * y; }
};

} // namespace engine::math
