/*
 * Plain value record of four multipliers and four offsets that defaults to the identity; apply()
 * maps one ARGB pixel channel by channel.
 */
#pragma once
// Colour transform record: each channel becomes channel * multiplier + offset,
// clamped to 0..255. Offsets are in channel units (-255..255).

#include <algorithm>
#include <cstdint>

namespace platform {

struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    ColorTransform() = default;
    ColorTransform(double rm, double gm, double bm, double am,
                   double ro = 0, double go = 0, double bo = 0, double ao = 0)
        : redMultiplier(rm), greenMultiplier(gm), blueMultiplier(bm), alphaMultiplier(am),
          redOffset(ro), greenOffset(go), blueOffset(bo), alphaOffset(ao) {}

    // Compares all eight doubles exactly, member by member.
    bool operator==(const ColorTransform&) const = default;

    // Exact comparisons, so a multiplier of 0.9999999 does not count as identity.
    bool isIdentity() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
               redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
    }

    // Applies the transform to one straight ARGB pixel.
    std::uint32_t apply(std::uint32_t argb) const {
        auto ch = [](std::uint32_t v, double m, double o) {
            // Clamping comes before the cast, so every result fits in 8 bits, and the cast then
            // truncates. For example, 200 * 1.5 + 10 = 310 gives 255, 100 * 0.5 - 60 = -10 gives
            // 0, and 127.9 gives 127.
            double r = static_cast<double>(v) * m + o;
            return static_cast<std::uint32_t>(std::clamp(r, 0.0, 255.0));
        };
        // Each channel is taken from its own byte, transformed on its own, and shifted back into
        // place; no channel affects another.
        return ch(argb >> 24, alphaMultiplier, alphaOffset) << 24 |
               ch((argb >> 16) & 0xFF, redMultiplier, redOffset) << 16 |
               ch((argb >> 8) & 0xFF, greenMultiplier, greenOffset) << 8 |
               ch(argb & 0xFF, blueMultiplier, blueOffset);
    }
};

} // namespace platform
