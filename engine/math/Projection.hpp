#pragma once
// The extent of a shape projected onto an axis.

namespace engine::math {

struct Projection {
    double min = 0;
    double max = 0;
};

} // namespace engine::math
