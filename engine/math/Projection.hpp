#pragma once
// The interval a shape covers on an axis, with the separating-axis overlap
// tests. Nothing enforces min <= max; a mask's project() writes both ends.

#include <string>

namespace engine::math {

struct Projection {
    double min = 0;
    double max = 0;

    // True unless the intervals lie apart; intervals that only touch overlap.
    bool overlaps(const Projection& other) const { return !(other.max < min || other.min > max); }

    // Length of the overlap measured from the end the other interval stops
    // short of: max - other.min when other.max < max, else other.max - min.
    double getOverlap(const Projection& other) const {
        return other.max < max ? max - other.min : other.max - min;
    }

    // "[ min, max ]" with each number in its shortest decimal form.
    std::string toString() const;
};

} // namespace engine::math
