/*
 * Implements the easing curves as pure functions of t, each family in In, Out and InOut forms:
 * InOut runs the In shape over the first half and the Out shape over the second, each scaled to
 * half the range. byName maps each name to a plain function pointer in a table built on first use,
 * and statics exposes the three header constants as computed properties of one shared object.
 */
#include "engine/utils/Ease.hpp"

#include <cmath>
#include <map>

#include "engine/PropertyTable.hpp"

namespace engine::utils {

namespace {

constexpr double PI = Ease::get_PI();
constexpr double PI2 = Ease::get_PI2();
// Bounce: factor, segment ends and segment middles (fractions of 2.75).
constexpr double B = 7.5625;
// 2.75 squared is B (7.5625), so each parabola in bounceOut equals 1 at its segment ends: at t =
// B1, B * t * t = 7.5625 / 7.5625 = 1.
constexpr double B1 = 1 / 2.75;
constexpr double B2 = 2 / 2.75;
constexpr double B3 = 2.5 / 2.75;
constexpr double M1 = 1.5 / 2.75;
constexpr double M2 = 2.25 / 2.75;
// At each middle (t - M) is zero, so the bounces dip to .75, .9375 and .984375 in turn.
constexpr double M3 = 2.625 / 2.75;
// Back overshoot.
constexpr double S = 1.70158;
// S1 is S + 1, which makes backIn(1) = 2.70158 - 1.70158 = 1 while small t gives values below 0.
constexpr double S1 = 2.70158;

} // namespace

double Ease::quadIn(double t) { return t * t; }
double Ease::quadOut(double t) { return -t * (t - 2); }
double Ease::quadInOut(double t) {
    const double u = t - 1;
    // At t = .75, u = -.25 and the result is 1 - .0625 * 2 = .875; both halves give .5 at t = .5.
    return t <= .5 ? t * t * 2 : 1 - u * u * 2;
}
double Ease::cubeIn(double t) { return t * t * t; }
double Ease::cubeOut(double t) {
    const double u = t - 1;
    return 1 + u * u * u;
}
double Ease::cubeInOut(double t) {
    const double u = t - 1;
    return t <= .5 ? t * t * t * 4 : 1 + u * u * u * 4;
}
double Ease::quartIn(double t) { return t * t * t * t; }
double Ease::quartOut(double t) {
    const double u = t - 1;
    return 1 - u * u * u * u;
}
double Ease::quartInOut(double t) {
    if (t <= .5) return t * t * t * t * 8;
    // Maps the second half onto -1 to 0, so t = 1 gives (1 - 0) / 2 + .5 = 1.
    t = t * 2 - 2;
    return (1 - t * t * t * t) / 2 + .5;
}
double Ease::quintIn(double t) { return t * t * t * t * t; }
double Ease::quintOut(double t) {
    const double u = t - 1;
    return u * u * u * u * u + 1;
}
double Ease::quintInOut(double t) {
    t *= 2;
    if (t < 1) return t * t * t * t * t / 2;
    t -= 2;
    return (t * t * t * t * t + 2) / 2;
}
// PI2 is half of PI here, so sineIn(1) = -cos(PI / 2) + 1 = 1 and sineOut(1) = sin(PI / 2) = 1.
double Ease::sineIn(double t) { return -std::cos(PI2 * t) + 1; }
double Ease::sineOut(double t) { return std::sin(PI2 * t); }
double Ease::sineInOut(double t) { return -std::cos(PI * t) / 2 + .5; }
double Ease::bounceOut(double t) {
    if (t < B1) return B * t * t;
    if (t < B2) return B * (t - M1) * (t - M1) + .75;
    if (t < B3) return B * (t - M2) * (t - M2) + .9375;
    return B * (t - M3) * (t - M3) + .984375;
}
// Mirrors bounceOut in both axes, so the bounces come at the start instead of the end.
double Ease::bounceIn(double t) { return 1 - bounceOut(1 - t); }
double Ease::bounceInOut(double t) {
    if (t < .5) return (1 - bounceOut(1 - t * 2)) / 2;
    return bounceOut(t * 2 - 1) / 2 + .5;
}
double Ease::circIn(double t) { return -(std::sqrt(1 - t * t) - 1); }
double Ease::circOut(double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }
double Ease::circInOut(double t) {
    return t <= .5 ? (std::sqrt(1 - t * t * 4) - 1) / -2 : (std::sqrt(1 - (t * 2 - 2) * (t * 2 - 2)) + 1) / 2;
}
double Ease::expoIn(double t) { return std::pow(2, 10 * (t - 1)); }
double Ease::expoOut(double t) { return -std::pow(2, -10 * t) + 1; }
double Ease::expoInOut(double t) {
    return t < .5 ? std::pow(2, 10 * (t * 2 - 1)) / 2 : (-std::pow(2, -10 * (t * 2 - 1)) + 2) / 2;
}
double Ease::backIn(double t) { return t * t * (S1 * t - S); }
double Ease::backOut(double t) {
    const double u = t - 1;
    return 1 - u * u * (-S1 * u - S);
}
double Ease::backInOut(double t) {
    t *= 2;
    if (t < 1) return t * t * (S1 * t - S) / 2;
    t -= 2;
    return (1 - t * t * (-S1 * t - S)) / 2 + .5;
}

EaseFunction Ease::byName(std::string_view name) {
    using Fn = double (*)(double);
    static const std::map<std::string_view, Fn> table{
        {"quadIn", quadIn},         {"quadOut", quadOut},         {"quadInOut", quadInOut},
        {"cubeIn", cubeIn},         {"cubeOut", cubeOut},         {"cubeInOut", cubeInOut},
        {"quartIn", quartIn},       {"quartOut", quartOut},       {"quartInOut", quartInOut},
        {"quintIn", quintIn},       {"quintOut", quintOut},       {"quintInOut", quintInOut},
        {"sineIn", sineIn},         {"sineOut", sineOut},         {"sineInOut", sineInOut},
        {"bounceIn", bounceIn},     {"bounceOut", bounceOut},     {"bounceInOut", bounceInOut},
        {"circIn", circIn},         {"circOut", circOut},         {"circInOut", circInOut},
        {"expoIn", expoIn},         {"expoOut", expoOut},         {"expoInOut", expoInOut},
        {"backIn", backIn},         {"backOut", backOut},         {"backInOut", backInOut},
    };
    auto it = table.find(name);
    // The map holds plain function pointers, wrapped in EaseFunction only on return; a missing
    // name gives a default-constructed EaseFunction.
    return it == table.end() ? EaseFunction{} : EaseFunction(it->second);
}


namespace {
class EaseStatics : public Object {
    EF_CLASS(EaseStatics, "engine.utils.Ease")
public:
    const PropertyTable& propertyTable() const override {
        static const PropertyTable table(Object::propertyTable(), {
            computed<EaseStatics>("PI", [](const EaseStatics&) { return Ease::get_PI(); }),
            computed<EaseStatics>("PI2", [](const EaseStatics&) { return Ease::get_PI2(); }),
            computed<EaseStatics>("EL", [](const EaseStatics&) { return Ease::get_EL(); }),
        });
        return table;
    }
};
} // namespace

Object& Ease::statics() {
    // One instance, made on the first call and shared by every caller.
    static EaseStatics statics;
    return statics;
}

} // namespace engine::utils
