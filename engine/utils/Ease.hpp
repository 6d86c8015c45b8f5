#pragma once
// Easing functions: each maps a tween's linear progress t (0 at the start, 1 at
// the end) to the progress applied. Pure; a tween calls them only with t
// strictly between 0 and 1 (the expo curves do not reach 0 and 1 exactly).

#include <string_view>

#include "engine/Tween.hpp"

namespace engine::utils {

class Ease {
public:
    Ease() = delete;

    static constexpr double get_PI() { return 3.141592653589793; }
    static constexpr double get_PI2() { return 3.141592653589793 * 0.5; }
    static constexpr double get_EL() { return 3.141592653589793 * 2 / 0.45; }

    static double quadIn(double t);
    static double quadOut(double t);
    static double quadInOut(double t);
    static double cubeIn(double t);
    static double cubeOut(double t);
    static double cubeInOut(double t);
    static double quartIn(double t);
    static double quartOut(double t);
    static double quartInOut(double t);
    static double quintIn(double t);
    static double quintOut(double t);
    static double quintInOut(double t);
    static double sineIn(double t);
    static double sineOut(double t);
    static double sineInOut(double t);
    static double bounceIn(double t);
    static double bounceOut(double t);
    static double bounceInOut(double t);
    static double circIn(double t);
    static double circOut(double t);
    static double circInOut(double t);
    static double expoIn(double t);
    static double expoOut(double t);
    static double expoInOut(double t);
    static double backIn(double t);
    static double backOut(double t);
    static double backInOut(double t);

    // The function of that name ("quadIn", ...) as a value; empty for an unknown name.
    static EaseFunction byName(std::string_view name);
    // The three constants by name ("PI", "PI2", "EL"), read only, as the members of
    // one object (its class name is Ease's).
    static Object& statics();
};

} // namespace engine::utils
