/*
 * Sizes the margin the shadow needs, which is none for an inner shadow, and draws the shadow from
 * the layer's alpha shifted by distance at angle, using BitmapFilter's blur and composite helpers.
 */
#include "platform/DropShadowFilter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

int DropShadowFilter::padding() const {
    if (inner) return 0;
    // With the defaults: ceil(4/2*1 + 4) + 1 = 7 pixels; quality is clamped to 1..15.
    return static_cast<int>(std::ceil(std::max(blurX, blurY) / 2 * std::clamp(quality, 1, 15) + std::fabs(distance))) + 1;
}

void DropShadowFilter::apply(BitmapData& layer) const {
    if (layer.disposed() || layer.width() == 0) return;
    const double r = angle * std::numbers::pi / 180;
    // At 45° and distance 4, lround(2.83) gives 3 for both dx and dy.
    const int dx = static_cast<int>(std::lround(std::cos(r) * distance));
    const int dy = static_cast<int>(std::lround(std::sin(r) * distance));
    composite(layer, blurredAlpha(layer, blurX, blurY, quality, strength, dx, dy), color, alpha, inner, knockout,
              hideObject);
}

} // namespace platform
