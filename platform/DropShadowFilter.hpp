#pragma once
// A shadow of an object: its alpha moved `distance` pixels at `angle`
// degrees (clockwise from the right, screen y down), blurred, in `color`.

#include "platform/BitmapFilter.hpp"

namespace platform {

class DropShadowFilter : public BitmapFilter {
public:
    explicit DropShadowFilter(double distance = 4, double angle = 45, std::uint32_t color = 0, double alpha = 1,
                              double blurX = 4, double blurY = 4, double strength = 1, int quality = 1,
                              bool inner = false, bool knockout = false, bool hideObject = false)
        : distance(distance), angle(angle), color(color & 0xFFFFFFu), alpha(alpha), blurX(blurX), blurY(blurY),
          strength(strength), quality(quality), inner(inner), knockout(knockout), hideObject(hideObject) {}

    int padding() const override;
    void apply(BitmapData& layer) const override;

    double distance, angle;
    std::uint32_t color;
    double alpha, blurX, blurY, strength;
    int quality;
    bool inner, knockout, hideObject;
};

} // namespace platform
