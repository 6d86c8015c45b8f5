/*
 * Checks Graphics shapes drawn into BitmapData pixel by pixel. The cases cover filled and even-odd
 * rectangles, translucent overlap under a translation, circle area, hairlines and a curve, and a
 * repeating bitmap fill. It also covers clear() and its version counter, and BitmapRenderer
 * drawing a sprite tree.
 */
#include <gtest/gtest.h>

#include "platform/BitmapRenderer.hpp"
#include "platform/Graphics.hpp"
#include "platform/Sprite.hpp"
#include "platform/Tilesheet.hpp"

using platform::BitmapData;
using platform::Graphics;

namespace {
// Only exact 32-bit matches are counted, alpha included.
int countPixels(const BitmapData& b, std::uint32_t v) {
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) n += b.getPixel32(x, y) == v;
    return n;
}
} // namespace

TEST(Graphics, RectsOnWholePixelsFillExactlyAndEvenOddCutsHoles) {
    Graphics g;
    g.beginFill(0x00FF00);
    g.drawRect(1, 1, 6, 6);
    g.drawRect(3, 3, 2, 2);  // same fill: the overlap cancels
    g.endFill();
    BitmapData b(8, 8, true, 0);
    g.drawInto(b);
    EXPECT_EQ(b.getPixel32(1, 1), 0xFF00FF00u);
    EXPECT_EQ(b.getPixel32(6, 6), 0xFF00FF00u);
    EXPECT_EQ(b.getPixel32(7, 7), 0u);
    EXPECT_EQ(b.getPixel32(3, 3), 0u);
    // The 6 x 6 fill covers 36 pixels, less the 2 x 2 hole.
    EXPECT_EQ(countPixels(b, 0xFF00FF00u), 36 - 4);
}

TEST(Graphics, OverlappingTranslucentFillsBlendAndMatrixMoves) {
    Graphics g;
    g.beginFill(0xFF0000, 0.5);
    g.drawRect(0, 0, 2, 1);
    g.beginFill(0x0000FF, 0.5);
    g.drawRect(1, 0, 2, 1);
    g.endFill();
    BitmapData b(5, 1, true, 0);
    // The matrix moves everything right by 1, so red covers x = 1 to 2 and blue covers x = 2 to 3,
    // overlapping at x = 2.
    g.drawInto(b, platform::Matrix(1, 0, 0, 1, 1, 0));
    EXPECT_EQ(b.getPixel32(0, 0), 0u);
    EXPECT_EQ(b.getPixel32(1, 0), 0x80FF0000u);
    // The combined alpha is 0.5 + 0.5 * (1 - 0.5) = 0.75, which is about 0xC0.
    EXPECT_EQ(b.getPixel32(2, 0) >> 24, 0xC0u);  // 0.5 over 0.5
    EXPECT_EQ(b.getPixel32(3, 0), 0x800000FFu);
}

TEST(Graphics, CirclesCurvesAndLinesCoverTheirArea) {
    Graphics g;
    g.beginFill(0xFFFFFF);
    g.drawCircle(10, 10, 5);
    g.endFill();
    BitmapData b(20, 20, true, 0);
    g.drawInto(b);
    EXPECT_EQ(b.getPixel32(10, 10), 0xFFFFFFFFu);
    // The point (10, 3) is 7 from the centre, outside the radius of 5.
    EXPECT_EQ(b.getPixel32(10, 3), 0u);
    double area = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) area += (b.getPixel32(x, y) >> 24) / 255.0;
    // The sum of coverage should come close to the disc's area, with a 1.5 margin for the smoothed
    // edge.
    EXPECT_NEAR(area, 78.5, 1.5);  // pi * 25

    Graphics lines;
    lines.lineStyle(0, 0xFF0000);
    lines.moveTo(0.5, 0.5);
    lines.lineTo(9.5, 0.5);
    lines.moveTo(0, 5);
    // At t = 0.5 the quadratic's y is 0.25*5 + 0.5*(-5) + 0.25*5 = 0, so the curve touches row 0
    // at x = 5.
    lines.curveTo(5, -5, 10, 5);
    BitmapData l(10, 6, true, 0);
    lines.drawInto(l);
    // Alpha is masked off, so only the line's colour is checked across row 0.
    for (int x = 0; x < 10; ++x) EXPECT_EQ(l.getPixel32(x, 0) & 0xFFFFFF, 0xFF0000u) << x;
    EXPECT_GT(l.getPixel32(5, 0) >> 24, 0u);
    EXPECT_EQ(l.getPixel32(5, 4), 0u);  // the curve rises away from the chord
}

TEST(Graphics, BitmapFillRepeatsTheTexture) {
    auto tex = BitmapData::create(2, 1, true, 0xFFFF0000);
    tex->setPixel32(1, 0, 0xFF0000FF);
    Graphics g;
    g.beginBitmapFill(tex);
    g.drawRect(0, 0, 5, 1);
    g.endFill();
    BitmapData b(5, 1, true, 0);
    g.drawInto(b);
    const std::uint32_t want[] = {0xFFFF0000, 0xFF0000FF, 0xFFFF0000, 0xFF0000FF, 0xFFFF0000};
    // The 2-pixel texture repeats along the row: even x is red, odd x is blue.
    for (int x = 0; x < 5; ++x) EXPECT_EQ(b.getPixel32(x, 0), want[x]) << x;
}

TEST(Graphics, ClearEmptiesTheListAndBumpsTheVersion) {
    Graphics g;
    g.beginFill(1);
    // The version is read after beginFill, so clear() must raise it past that value.
    const auto v = g.version();
    g.clear();
    EXPECT_TRUE(g.empty());
    EXPECT_GT(g.version(), v);
}

TEST(BitmapRenderer, DrawsASpriteTreeWithoutTheSpritesOwnPlacement) {
    platform::Sprite root;
    root.x = 100;  // left out: the draw places the object by the matrix alone
    root.graphics().beginFill(0xFF0000);
    root.graphics().drawRect(0, 0, 2, 2);
    auto child = std::make_shared<platform::Sprite>();
    child->x = 2;
    child->alpha = 0.5;
    child->graphics().beginFill(0x0000FF);
    child->graphics().drawRect(0, 0, 1, 1);
    root.addChild(child);
    BitmapData out(4, 2, true, 0);
    platform::Matrix m(1, 0, 0, 1, 1, 0);
    platform::BitmapRenderer::draw(out, root, &m);
    EXPECT_EQ(out.getPixel32(0, 0), 0u);
    // The root's rectangle at 0 to 1 lands at 1 to 2 after the matrix shift.
    EXPECT_EQ(out.getPixel32(1, 1), 0xFFFF0000u);
    // The child is placed at its own x = 2 plus the matrix's 1, giving x = 3, and 0.5 * 255 =
    // 127.5 gives an alpha of 0x7F.
    EXPECT_EQ(out.getPixel32(3, 0), 0x7F0000FFu);  // half alpha, truncated
}
