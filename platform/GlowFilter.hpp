#pragma once
// A glow around (or, inner, inside) the opaque pixels of an object: its
// alpha blurred by blurX by blurY pixels, `quality` passes, multiplied by
// `strength`, in `color` (0xRRGGBB) at `alpha`.

#include "platform/BitmapFilter.hpp"

namespace platform {

class GlowFilter : public BitmapFilter {
public:
    explicit GlowFilter(std::uint32_t color = 0xFF0000, double alpha = 1, double blurX = 6, double blurY = 6,
                        double strength = 2, int quality = 1, bool inner = false, bool knockout = false)
        : color(color & 0xFFFFFFu), alpha(alpha), blurX(blurX), blurY(blurY), strength(strength),
          quality(quality), inner(inner), knockout(knockout) {}

    int padding() const override;
    void apply(BitmapData& layer) const override;

    std::uint32_t color;
    double alpha, blurX, blurY, strength;
    int quality;
    bool inner, knockout;
};

} // namespace platform
