// Graphic base: defaults and switches.

#include <gtest/gtest.h>

#include "engine/Graphic.hpp"
#include "engine/PropertyTable.hpp"

namespace {

TEST(GraphicTest, DefaultsAndSwitches) {
    engine::Graphic g;
    EXPECT_FALSE(g.active);
    EXPECT_TRUE(g.get_visible());
    EXPECT_TRUE(g.relative);
    EXPECT_EQ(g.scrollX, 1);
    EXPECT_FALSE(g.get_blit());
    g.pause();
    g.pause();
    EXPECT_FALSE(g.active);
    g.resume();
    EXPECT_TRUE(g.active);
    EXPECT_FALSE(g.set_visible(false));
    g.setField("visible", 1);
    EXPECT_TRUE(g.get_visible());
}

} // namespace
