/*
 * Works out how far a glow can reach outside a layer and paints it from the layer's blurred alpha.
 */
#include "platform/GlowFilter.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

int GlowFilter::padding() const {
    if (inner) return 0;
    // Quality is clamped to 1 to 15, so blurX 6, blurY 4, quality 2 gives ceil(3 × 2) + 1 = 7
    // pixels; an inner glow needs none.
    return static_cast<int>(std::ceil(std::max(blurX, blurY) / 2 * std::clamp(quality, 1, 15))) + 1;
}

void GlowFilter::apply(BitmapData& layer) const {
    if (layer.disposed() || layer.width() == 0) return;
    composite(layer, blurredAlpha(layer, blurX, blurY, quality, strength), color, alpha, inner, knockout);
}

} // namespace platform
