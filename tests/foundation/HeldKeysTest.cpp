// The record of held keys: only a new press reports true (key repeats act once),
// releases and negative codes are harmless, a copy carries what is held.

#include <gtest/gtest.h>

#include "game/foundation/HeldKeys.hpp"

TEST(HeldKeys, PressesReleasesRepeatsAndStrangeCodes) {
    game::HeldKeys keys;
    EXPECT_FALSE(keys.isHeld(39));
    EXPECT_TRUE(keys.press(39));
    EXPECT_FALSE(keys.press(39)) << "a repeat is no new press";
    EXPECT_TRUE(keys.isHeld(39));
    keys.release(600); // never pressed, beyond every code seen
    keys.release(-1);
    EXPECT_FALSE(keys.press(-3));
    EXPECT_FALSE(keys.isHeld(-3));
    EXPECT_TRUE(keys.press(600));

    const game::HeldKeys copy = keys;
    keys.release(39);
    EXPECT_FALSE(keys.isHeld(39));
    EXPECT_TRUE(keys.press(39)) << "pressed again after its release";
    EXPECT_TRUE(copy.isHeld(39));
    EXPECT_TRUE(copy.isHeld(600));
    keys.clear();
    EXPECT_FALSE(keys.isHeld(39));
    EXPECT_FALSE(keys.isHeld(600));
}
