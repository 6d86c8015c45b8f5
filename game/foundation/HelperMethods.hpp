#pragma once
// Static helpers shared by the whole game: angles and numbers, small picture makers
// (shapes drawn into a fresh bitmap and handed back as engine graphics) and the
// controller button glyphs. Angles are degrees; colours 0xRRGGBB; alpha 0..1.

#include <cstdint>
#include <memory>
#include <string>

#include <vector>

#include "platform/Point.hpp"

namespace engine::graphics {
class Image;
class Stamp;
}

namespace platform {
class Sprite;
}

namespace game {
class CustomEntity;
class JoyStickButtonInfo;
}

namespace game {

class HelperMethods {
public:
    HelperMethods() = delete;

    // -1 below zero, else 1 (0 gives 1).
    static int Sign(double x);
    // The angle brought into (-180, 180]: 180 stays, -180 becomes 180.
    static double Normalize(double angle);
    // Whether a lies on the shorter arc between b and c (ends included), in either order.
    static bool BetweenAngle(double a, double b, double c);
    // The number's text padded on the left with "0" to at least width characters
    // (in front of a minus sign too); longer texts are not cut.
    static std::string formatInt(double x, int width);
    static std::string formatScore(double x) { return formatInt(x, 10); }
    // The number as the platform prints a float: no decimal point for whole values.
    static std::string numberText(double x);

    // A width by height box filled with colour at alpha; a border of `thickness` pixels
    // centred on the edge shows its inner half in outlineColour. Null when a side is 0.
    static std::shared_ptr<engine::graphics::Image> createBoxGraphic(int width, int height,
                                                                     std::uint32_t colour = 0xFFFFFFFF,
                                                                     double alpha = 1, double thickness = 0,
                                                                     std::uint32_t outlineColour = 0);

    // A filled circle whose centre lies on the owner's position; the outline style is
    // always set, so thickness 0 draws a one-pixel outline.
    static std::shared_ptr<engine::graphics::Stamp> createCircle(double radius, std::uint32_t colour = 0xFFFFFF,
                                                                 double alpha = 1, int thickness = 0,
                                                                 std::uint32_t outlineColour = 0);
    // A new entity showing a box: a black frame `thickness` pixels wide around an
    // inside of exactly colour at alpha; hit box width by height, type "solid".
    static std::shared_ptr<CustomEntity> createBox(int width, int height, std::uint32_t colour = 0xFFFFFFFF,
                                                         double alpha = 1, double thickness = 0);
    // A sprite with a one-pixel black frame and a word-wrapped text field.
    static std::shared_ptr<platform::Sprite> whiteBox(double width, double height, const std::string& text);
    // The filled polygon through the points, placed so that negative coordinates show.
    // Takes the first point out of the caller's list and shifts the others in place by
    // the offset (callers rely on the shifted points). Null for an empty list.
    static std::shared_ptr<engine::graphics::Stamp> createLines(std::vector<platform::Point>& points,
                                                                std::uint32_t colour = 0xFFFFFF, double alpha = 1);
    // The same with holes: each further polygon is cut out of the fill (even-odd).
    static std::shared_ptr<engine::graphics::Stamp> createLinesCut(std::vector<platform::Point>& points,
                                                                   std::vector<std::vector<platform::Point>>& holes,
                                                                   std::uint32_t colour = 0xFFFFFF, double alpha = 1);

    // ---- Controller button glyphs ------------------------------------------------
    // A picture of the button or stick for the pad layout, scaled so that its width
    // (or height, per picture) is `size` pixels; otherwise a text glyph in a size by
    // size box. Every call makes a new graphic, which the caller owns.

    // The glyph of a binding for Constants::StickConfig's layout; null without a
    // configuration, for no or an unknown layout, a Logitech axis binding or an axis
    // type other than "Single" and "Double".
    static std::shared_ptr<engine::graphics::Image> ConvertToImageButton(const JoyStickButtonInfo& binding,
                                                                         int size = 45);
    static std::shared_ptr<engine::graphics::Image> ConvertToXboxButton(int button, int size = 45);
    static std::shared_ptr<engine::graphics::Image> ConvertToXboxAxis(int axis, int size = 45);
    static std::shared_ptr<engine::graphics::Image> ConvertToXboxDualAxis(int axisX, int axisY, int size = 45);
    static std::shared_ptr<engine::graphics::Image> ConvertToPS3Button(int button, int size = 45);
    static std::shared_ptr<engine::graphics::Image> ConvertToPS3Axis(int axis, int size = 45);
    static std::shared_ptr<engine::graphics::Image> ConvertToPS3DualAxis(int axisX, int axisY, int size = 45);
    static std::shared_ptr<engine::graphics::Image> ConvertToOuyaButton(int button, int size = 45);
    static std::shared_ptr<engine::graphics::Image> ConvertToOuyaAxis(int axis, int size = 45);
    static std::shared_ptr<engine::graphics::Image> ConvertToOuyaDualAxis(int axisX, int axisY, int size = 45);
    // Always the text glyph of button + 1 (the pad's own labels count from 1).
    static std::shared_ptr<engine::graphics::Image> ConvertToLogitechButton(int button, int size = 45);
    // Always null: no pictures of the Logitech sticks.
    static std::shared_ptr<engine::graphics::Image> ConvertToLogitechAxis(int axis, int size = 45);
    static std::shared_ptr<engine::graphics::Image> ConvertToLogitechDualAxis(int axisX, int axisY, int size = 45);
};

} // namespace game
