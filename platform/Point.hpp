#pragma once
// Point record (x, y) in pixels unless a user says otherwise.

#include <cmath>

namespace platform {

struct Point {
    double x = 0;
    double y = 0;

    Point() = default;
    Point(double px, double py) : x(px), y(py) {}

    double length() const { return std::sqrt(x * x + y * y); }
    void setTo(double px, double py) { x = px; y = py; }
    bool operator==(const Point&) const = default;
};

} // namespace platform
