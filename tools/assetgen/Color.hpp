#pragma once
// Colour helpers for the asset generator: straight ARGB words (0xAARRGGBB)
// built, mixed and shaded in 8-bit channels. Pure functions, no state.

#include <algorithm>
#include <cstdint>

namespace assetgen {

struct Color {
    static constexpr std::uint32_t rgb(std::uint32_t rgb24, std::uint32_t alpha = 255) {
        return (alpha << 24) | (rgb24 & 0xFFFFFFu);
    }
    static constexpr std::uint32_t alpha(std::uint32_t c) { return c >> 24; }
    static constexpr std::uint32_t red(std::uint32_t c) { return (c >> 16) & 0xFF; }
    static constexpr std::uint32_t green(std::uint32_t c) { return (c >> 8) & 0xFF; }
    static constexpr std::uint32_t blue(std::uint32_t c) { return c & 0xFF; }
    static constexpr std::uint32_t make(int r, int g, int b, int a = 255) {
        return (std::uint32_t(std::clamp(a, 0, 255)) << 24) | (std::uint32_t(std::clamp(r, 0, 255)) << 16) |
               (std::uint32_t(std::clamp(g, 0, 255)) << 8) | std::uint32_t(std::clamp(b, 0, 255));
    }
    // Channel-wise interpolation from a (t = 0) to b (t = 1), alpha included.
    static std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) {
        auto ch = [t](std::uint32_t x, std::uint32_t y) {
            return int(double(x) + (double(y) - double(x)) * t + 0.5);
        };
        return make(ch(red(a), red(b)), ch(green(a), green(b)), ch(blue(a), blue(b)), ch(alpha(a), alpha(b)));
    }
    // Brighter (f > 1) or darker (f < 1), alpha kept.
    static std::uint32_t shade(std::uint32_t c, double f) {
        auto ch = [f](std::uint32_t x) { return int(double(x) * f + 0.5); };
        return make(ch(red(c)), ch(green(c)), ch(blue(c)), int(alpha(c)));
    }
    static std::uint32_t withAlpha(std::uint32_t c, int a) { return (c & 0xFFFFFFu) | (std::uint32_t(std::clamp(a, 0, 255)) << 24); }
};

} // namespace assetgen
