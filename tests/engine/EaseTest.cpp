// Easing curves: end points and spot values.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/utils/Ease.hpp"

using engine::utils::Ease;

namespace {

// Every name is passed to Ease::byName, and each one must resolve to a callable curve before its
// end points are checked.
const char* const ALL[] = {"quadIn",  "quadOut",  "quadInOut",  "cubeIn",   "cubeOut",   "cubeInOut",  "quartIn",
                           "quartOut", "quartInOut", "quintIn",  "quintOut",  "quintInOut", "sineIn",   "sineOut",
                           "sineInOut", "bounceIn", "bounceOut", "bounceInOut", "circIn",   "circOut",  "circInOut",
                           "expoIn",  "expoOut",  "expoInOut",  "backIn",   "backOut",   "backInOut"};

TEST(EaseTest, EndsAndMiddles) {
    for (const char* name : ALL) {
        auto f = Ease::byName(name);
        ASSERT_TRUE(f) << name;
        const std::string n = name;
        // The expo curves are left out of the end-point checks because they do not start at
        // exactly 0; SpotValues expects expoIn(0) to be 0.0009765625.
        if (n.rfind("expo", 0) == 0) continue;
        EXPECT_NEAR(f(0), 0, 1e-12) << name;
        EXPECT_NEAR(f(1), 1, 1e-12) << name;
        // Only the InOut curves are expected to pass through 0.5 at the midpoint; the In and Out
        // curves are checked at their ends alone.
        if (n.find("InOut") != std::string::npos) {
            EXPECT_NEAR(f(0.5), 0.5, 1e-12) << name;
        }
    }
    // A name that is not in the table gives an empty function, so the test can rely on its boolean
    // conversion.
    EXPECT_FALSE(Ease::byName("linear"));
}

TEST(EaseTest, SpotValues) {
    // Each spot pairs a plain function pointer with an input and its expected output, so every
    // Ease curve used here must be a free or static function taking and returning double.
    struct Spot { double (*f)(double); double t, value; };
    const Spot spots[] = {
        {Ease::expoIn, 0, 0.0009765625},   {Ease::expoOut, 1, 0.9990234375}, {Ease::expoInOut, 0, 0.00048828125},
        {Ease::bounceOut, 0.5, 0.765625},  {Ease::bounceOut, 1, 1},          {Ease::quadInOut, 0.25, 0.125},
        {Ease::cubeOut, 0.5, 0.875},       {Ease::quartInOut, 0.75, 0.96875}, {Ease::circOut, 0.5, std::sqrt(0.75)},
        {Ease::bounceIn, 0.5, 0.234375},   {Ease::quintInOut, 0.25, 0.015625},
    };
    for (const auto& s : spots) EXPECT_NEAR(s.f(s.t), s.value, 1e-12) << s.t;
    // The back curves overshoot: backIn dips below 0 at the midpoint and backOut rises above 1, so
    // only six decimals are compared.
    EXPECT_NEAR(Ease::backIn(0.5), -0.0876975, 1e-6);
    EXPECT_NEAR(Ease::backOut(0.5), 1.0876975, 1e-6);
    EXPECT_NEAR(Ease::get_EL(), 13.962634015954636, 1e-12);
}

} // namespace
