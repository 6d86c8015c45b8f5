#include <gtest/gtest.h>

#include "engine/masks/Hitbox.hpp"
#include "tests/masks/MaskFixture.hpp"

using engine::masks::Hitbox;
using masks_test::entityAt;

TEST(Hitbox, DefaultsToOnePixelBox) {
    Hitbox box;
    EXPECT_EQ(box.get_width(), 1);
    EXPECT_EQ(box.get_height(), 1);
    EXPECT_EQ(box.get_x(), 0);
    EXPECT_EQ(box.get_y(), 0);
}
