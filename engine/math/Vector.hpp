#pragma once
// A 2D vector (x, y), the axis of a mask projection.

namespace engine::math {

struct Vector {
    double x = 0;
    double y = 0;
};

} // namespace engine::math
