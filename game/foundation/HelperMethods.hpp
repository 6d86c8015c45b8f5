#pragma once
// Static helpers shared by the whole game: angles and numbers, small picture makers
// (shapes drawn into a fresh bitmap and handed back as engine graphics) and the
// controller button glyphs. Angles are degrees; colours 0xRRGGBB; alpha 0..1.

#include <string>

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
};

} // namespace game
