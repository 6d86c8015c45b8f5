#pragma once
// A colour (0xRRGGBB) and an alpha moving from one value to another. The
// components are not clamped: an easing that leaves 0..1 can push them out of
// 0..255, and they then spill into the neighbouring bytes of `color`.

#include <cstdint>

#include "engine/Tween.hpp"

namespace engine::tweens::misc {

class ColorTween : public Tween {
    EF_CLASS(ColorTween, "engine.tweens.misc.ColorTween")
public:
    explicit ColorTween(Callback complete = {}, TweenType type = TweenType::Persist);

    int color = 0;
    double alpha = 1;
    int red = 0;
    int green = 0;
    int blue = 0;

    // Sets up and starts the tween; bits above the low 24 of the colours are ignored.
    virtual void tween(double duration, std::uint32_t startColor, std::uint32_t endColor, double startAlpha = 1,
                       double endAlpha = 1, EaseFunction ease = {});
    void update() override;

    const PropertyTable& propertyTable() const override;

private:
    double _startA = 0;
    double _startR = 0;
    double _startG = 0;
    double _startB = 0;
    double _rangeA = 0;
    double _rangeR = 0;
    double _rangeG = 0;
    double _rangeB = 0;
};

} // namespace engine::tweens::misc
