#pragma once
// The interval a shape covers on an axis, with the separating-axis overlap
// tests. Nothing enforces min <= max; a mask's project() writes both ends.
// By name: "min" and "max", plain fields.

#include <string>

#include "engine/Object.hpp"

namespace engine::math {

class Projection : public Object {
    EF_CLASS(Projection, "engine.math.Projection")
public:
    Projection(double low = 0, double high = 0) : min(low), max(high) {}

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

    const PropertyTable& propertyTable() const override;
};

} // namespace engine::math
