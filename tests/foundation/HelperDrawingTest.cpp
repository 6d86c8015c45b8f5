// The picture makers of HelperMethods and the menu text line.

#include "PlantedAssets.hpp"

#include "engine/Core.hpp"
#include "engine/graphics/Canvas.hpp"
#include "engine/graphics/Stamp.hpp"
#include "engine/graphics/Text.hpp"
#include "game/foundation/CustomEntity.hpp"
#include "game/foundation/HelperMethods.hpp"
#include "game/foundation/HighlightTextEntity.hpp"
#include "platform/Sprite.hpp"

#include <gtest/gtest.h>

using namespace game;

namespace {

// Pictures read back from the bitmap path (the tile path keeps them in an atlas).
class BitmapMode : public ::testing::Test {
protected:
    // Bitmap mode makes source() a readable bitmap. TearDown puts the shared render mode back for
    // the next test.
    void SetUp() override { engine::Core::renderMode = engine::RenderMode::BUFFER; }
    void TearDown() override { engine::Core::renderMode.reset(); }
};

// A zero width gives no graphic, and the default box is opaque white. In the framed box the pixel
// at x 1 lies inside the 4 pixel border (opaque 0x0000FF). The pixel at x 10 is fill, and its
// alpha of 0.5 becomes the byte 0x80.
TEST_F(BitmapMode, BoxGraphic) {
    EXPECT_EQ(HelperMethods::createBoxGraphic(0, 10), nullptr);
    auto box = HelperMethods::createBoxGraphic(10, 10);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->get_width(), 10);
    EXPECT_EQ(box->source()->getPixel32(5, 5), 0xFFFFFFFFu);
    auto framed = HelperMethods::createBoxGraphic(20, 12, 0x00FF00, 0.5, 4, 0x0000FF);
    EXPECT_EQ(framed->source()->getPixel32(1, 6), 0xFF0000FFu);
    EXPECT_EQ(framed->source()->getPixel32(10, 6), 0x8000FF00u);
}

// The circle is offset by minus its radius, so its centre sits on the owner's origin. A thickness
// of 2 widens it to 20 + 2 * 2 = 24 but moves the offset only to -11.
TEST(HelperDrawing, CircleIsCentredOnTheOwner) {
    auto plain = HelperMethods::createCircle(10);
    EXPECT_EQ(plain->get_width(), 20);
    EXPECT_DOUBLE_EQ(plain->x, -10);
    EXPECT_DOUBLE_EQ(plain->y, -10);
    auto outlined = HelperMethods::createCircle(10, 0xFF0000, 1, 2);
    EXPECT_EQ(outlined->get_width(), 24);
    EXPECT_EQ(outlined->get_height(), 24);
    EXPECT_DOUBLE_EQ(outlined->x, -11);
}

// createBox returns a "solid" entity sized to the box and drawn by a Canvas.
TEST(HelperDrawing, BoxEntity) {
    auto box = HelperMethods::createBox(30, 20, 0xFF0000, 0.5, 3);
    EXPECT_EQ(box->width, 30);
    EXPECT_EQ(box->height, 20);
    EXPECT_EQ(box->get_type(), "solid");
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::graphics::Canvas>(box->get_graphic()));
}

// createLines rewrites the caller's vector: it drops the first point and shifts the rest by 10,
// the negative of the smallest x. Pass a copy if the points are needed afterwards. An empty list
// gives no stamp.
TEST(HelperDrawing, LinesShiftTheCallersPoints) {
    std::vector<platform::Point> points{{-10, 0}, {10, 0}, {0, 10}};
    auto stamp = HelperMethods::createLines(points);
    ASSERT_TRUE(stamp);
    EXPECT_DOUBLE_EQ(stamp->x, -10);
    EXPECT_DOUBLE_EQ(stamp->y, 0);
    EXPECT_EQ(stamp->get_width(), 30);
    EXPECT_EQ(stamp->get_height(), 10);
    EXPECT_EQ(points, (std::vector<platform::Point>{{20, 0}, {10, 10}}));
    std::vector<platform::Point> none;
    EXPECT_EQ(HelperMethods::createLines(none), nullptr);

    // Cutting holes out of the outline keeps the outline's size of 20.
    std::vector<platform::Point> square{{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    std::vector<std::vector<platform::Point>> holes{{{5, 5}, {15, 5}, {15, 15}, {5, 15}}};
    auto cut = HelperMethods::createLinesCut(square, holes, 0xFFFFFF, 1);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->get_width(), 20);
}

TEST(HelperDrawing, WhiteBoxHoldsItsText) {
    auto box = HelperMethods::whiteBox(120, 40, "Hello");
    ASSERT_EQ(box->numChildren(), 1);
}

// Each test gets freshly planted assets, and the global asset registry is reset afterwards.
class MenuLine : public ::testing::Test {
protected:
    void SetUp() override { assets = PlantedAssets::install(); }
    void TearDown() override { platform::Assets::reset(); }
    std::shared_ptr<PlantedAssets> assets;
};

// Dots fill the gap between name and value at 5 pixels each. With "JumpSpace" measuring used
// pixels, (300 - used) / 5 dots are added, rounded down.
TEST_F(MenuLine, DotsFillTheLineAndTheGlyphSitsRight) {
    HighlightTextEntity line(300, 50, 0, "ButtonDown", "Jump");
    line.UpdateText("Space", nullptr);
    const std::string& shown = line.TextContainter->get_text();
    ASSERT_EQ(shown.rfind("Jump", 0), 0u);
    EXPECT_EQ(shown.substr(shown.size() - 5), "Space");
    line.TextContainter->set_text("JumpSpace");
    const int used = line.TextContainter->textWidth;
    line.UpdateText("Space", nullptr);
    EXPECT_EQ(line.TextContainter->get_text().size(), 9u + static_cast<std::size_t>((300 - used) / 5));

    // A 40 by 20 glyph on a 300 by 50 line sits at x 300 - 40 = 260 and y (50 - 20) / 2 = 15. A
    // new glyph replaces the old one.
    auto glyph = std::make_shared<engine::graphics::Image>(platform::BitmapData::create(40, 20));
    line.UpdateText("", glyph);
    EXPECT_TRUE(line.hasGraphic(glyph));
    EXPECT_DOUBLE_EQ(glyph->x, 260);
    EXPECT_DOUBLE_EQ(glyph->y, 15);
    auto other = std::make_shared<engine::graphics::Image>(platform::BitmapData::create(30, 30));
    line.UpdateText("", other);
    EXPECT_FALSE(line.hasGraphic(glyph));

    // With false as the third argument the line shows only the name, centred.
    line.UpdateText("Save", nullptr, false);
    EXPECT_EQ(line.TextContainter->get_text(), "Save");
    EXPECT_EQ(line.TextContainter->align, "center");

    // A label already wider than the line gets no dots, so the name and the value run together.
    HighlightTextEntity narrow(20, 50, 0, "x", "A very long label");
    narrow.UpdateText("and value", nullptr);
    EXPECT_EQ(narrow.TextContainter->get_text(), "A very long labeland value");
}

// Each call moves the alpha by 0.02. From 0.54 it rises to 0.56 and then turns down again, and
// Reset puts it back to 0.
TEST_F(MenuLine, HighlightPulses) {
    HighlightTextEntity line(100, 20, 0, "id", "Name");
    line.UpdateHighLight();
    EXPECT_NEAR(line.Highlight->get_alpha(), 0.02, 1e-9);
    line.Highlight->set_alpha(0.54);
    line.UpdateHighLight();
    EXPECT_NEAR(line.Highlight->get_alpha(), 0.56, 1e-9);
    line.UpdateHighLight();
    EXPECT_NEAR(line.Highlight->get_alpha(), 0.54, 1e-9);
    line.Reset();
    EXPECT_DOUBLE_EQ(line.Highlight->get_alpha(), 0);
}

} // namespace
