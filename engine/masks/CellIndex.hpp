#pragma once
// Conversions of pixel quotients to cell indices for the grid masks. They
// saturate at the int range and read NaN as 0, so a test given an infinite
// or undefined position visits a bounded range of cells instead of
// overflowing.

#include <climits>
#include <cmath>

namespace engine::masks {

// The saturation limits keep a step of 2 either way inside the int range.
constexpr int CELL_MIN = INT_MIN + 2;
constexpr int CELL_MAX = INT_MAX - 2;

// Integer part, truncated toward zero (-0.5 gives 0).
inline int truncCell(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(CELL_MAX)) return CELL_MAX;
    if (v <= static_cast<double>(CELL_MIN)) return CELL_MIN;
    return static_cast<int>(v);
}

inline int floorCell(double v) { return truncCell(std::floor(v)); }
inline int ceilCell(double v) { return truncCell(std::ceil(v)); }

// A 64-bit sum or difference of box values, limited to the int range.
inline int saturateInt(long long v) { return v < INT_MIN ? INT_MIN : (v > INT_MAX ? INT_MAX : static_cast<int>(v)); }

} // namespace engine::masks
