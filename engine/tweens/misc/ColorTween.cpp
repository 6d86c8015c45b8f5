/*
 * Moves a colour and an alpha over a tween's run. tween() splits both colours into channels scaled
 * to 0..1, stores each channel's start and signed distance, sets the current values to the start
 * and starts the run. Each update() lets the base tween run first, then rebuilds alpha and the
 * three channels from those starts and ranges with the current _t, and packs the channels back
 * into color.
 */
#include "engine/tweens/misc/ColorTween.hpp"

#include <cmath>

#include "engine/PropertyTable.hpp"

namespace engine::tweens::misc {

ColorTween::ColorTween(Callback complete, TweenType type) : Tween(0, type, std::move(complete)) {}

void ColorTween::tween(double duration, std::uint32_t startColor, std::uint32_t endColor, double startAlpha,
                       double endAlpha, EaseFunction ease) {
    // Drops any alpha byte, so the initial `color` holds only 0xRRGGBB.
    startColor &= 0xFFFFFF;
    endColor &= 0xFFFFFF;
    // The public values start at the start colour, so they are correct before the first update.
    color = static_cast<int>(startColor);
    red = static_cast<int>(startColor >> 16 & 0xFF);
    green = static_cast<int>(startColor >> 8 & 0xFF);
    blue = static_cast<int>(startColor & 0xFF);
    _startR = red / 255.0;
    _startG = green / 255.0;
    _startB = blue / 255.0;
    // Ranges are signed: a channel going from 0xFF to 0x00 gets start 1 and range -1.
    _rangeR = (endColor >> 16 & 0xFF) / 255.0 - _startR;
    _rangeG = (endColor >> 8 & 0xFF) / 255.0 - _startG;
    _rangeB = (endColor & 0xFF) / 255.0 - _startB;
    _startA = alpha = startAlpha;
    _rangeA = endAlpha - startAlpha;
    _target = duration;
    _ease = std::move(ease);
    start();
}

void ColorTween::update() {
    // The base update runs first, so the values below read the _t it leaves.
    Tween::update();
    alpha = _startA + _rangeA * _t;
    auto component = [this](double start, double range) {
        // The eased fraction is scaled back to 0..255 and turned into an int by the property
        // layer's number conversion.
        return property_detail::fromNumber<int>((start + range * _t) * 255);
    };
    red = component(_startR, _rangeR);
    green = component(_startG, _rangeG);
    blue = component(_startB, _rangeB);
    // Each channel is cast to unsigned before shifting, so no signed value is shifted.
    color = static_cast<int>(static_cast<unsigned>(red) << 16 | static_cast<unsigned>(green) << 8 |
                             static_cast<unsigned>(blue));
}

const PropertyTable& ColorTween::propertyTable() const {
    static const PropertyTable table(Tween::propertyTable(), {
        field("color", &ColorTween::color),
        field("alpha", &ColorTween::alpha),
        field("red", &ColorTween::red),
        field("green", &ColorTween::green),
        field("blue", &ColorTween::blue),
        // The start and range of each part, plain stores that the next update reads.
        field("_startA", &ColorTween::_startA),
        field("_startR", &ColorTween::_startR),
        field("_startG", &ColorTween::_startG),
        field("_startB", &ColorTween::_startB),
        field("_rangeA", &ColorTween::_rangeA),
        field("_rangeR", &ColorTween::_rangeR),
        field("_rangeG", &ColorTween::_rangeG),
        field("_rangeB", &ColorTween::_rangeB),
    });
    return table;
}

} // namespace engine::tweens::misc
