// Graphic base: defaults and switches.

#include <gtest/gtest.h>

#include "engine/Graphic.hpp"
#include "engine/PropertyTable.hpp"

#include <stdexcept>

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

// The scratch point by name, as a copy.
TEST(GraphicTest, ScratchPointByName) {
    engine::Graphic g;
    EXPECT_EQ(g.getValue("_point"), engine::FieldValue(platform::Point(0, 0)));
    g.setValue("_point", platform::Point(3, -4.5));
    EXPECT_EQ(g.getValue("_point"), engine::FieldValue(platform::Point(3, -4.5)));
    EXPECT_THROW(g.setValue("_point", platform::Rectangle(1, 2, 3, 4)), std::invalid_argument);
    EXPECT_EQ(g.getValue("_point"), engine::FieldValue(platform::Point(3, -4.5)));
}

} // namespace
