/*
 * Tests BitmapData's pixel model. It covers reads and writes of 32-bit ARGB values, the opaque and
 * out-of-range rules, clipping in fillRect, copyPixels and draw, how a fractional position picks
 * pixels, the per-mode blend arithmetic, colour transforms and clone. Most expectations are exact
 * pixel values traced from the inputs. Blend results are compared channel by channel within 1
 * through nearPixel. version must rise exactly once per locked batch of changes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "platform/BitmapData.hpp"

using platform::BitmapData;

// The values include alpha 0 and alpha 0x01 with non-zero colour bytes, so every channel must come
// back as written whatever the alpha.
TEST(BitmapData, PixelsRoundTripEveryValueOnTransparentBitmaps) {
    BitmapData bmp(4, 4, true, 0);
    for (std::uint32_t v : {0x00000000u, 0x01020304u, 0x80FF0000u, 0xFFFFFFFFu, 0x7F7F7F7Fu}) {
        bmp.setPixel32(1, 2, v);
        EXPECT_EQ(bmp.getPixel32(1, 2), v);
    }
}

// An opaque bitmap reads the fill's zero alpha back as 0xFF. Writes outside the bitmap are
// dropped, and reads outside it return 0.
TEST(BitmapData, OpaqueBitmapsKeepFullAlphaAndOutsideIsIgnored) {
    BitmapData bmp(2, 2, false, 0x00112233);
    EXPECT_EQ(bmp.getPixel32(0, 0), 0xFF112233u);
    bmp.setPixel32(5, 5, 0x12345678);
    EXPECT_EQ(bmp.getPixel32(5, 5), 0u);
    EXPECT_EQ(bmp.getPixel32(-1, 0), 0u);
}

// The rectangle at (-2, -2) of size 4 is clipped to pixels 0 and 1 in each direction, so (1, 1) is
// filled and (2, 2) is not. While the bitmap is locked neither write changes version, and unlock
// raises it by exactly one.
TEST(BitmapData, FillRectClipsAndBumpsVersionOncePerLockedBatch) {
    BitmapData bmp(4, 4, true, 0);
    auto v0 = bmp.version();
    bmp.lock();
    bmp.fillRect({-2, -2, 4, 4}, 0xFF00FF00);
    bmp.setPixel32(3, 3, 0xFFFF0000);
    EXPECT_EQ(bmp.version(), v0);
    bmp.unlock();
    EXPECT_EQ(bmp.version(), v0 + 1);
    EXPECT_EQ(bmp.getPixel32(1, 1), 0xFF00FF00u);
    EXPECT_EQ(bmp.getPixel32(2, 2), 0u);
    EXPECT_EQ(bmp.getPixel32(3, 3), 0xFFFF0000u);
}

// A zero width, a negative height and an oversized width all throw invalid_argument.
TEST(BitmapData, RejectsEmptyAndAbsurdSizes) {
    EXPECT_THROW(BitmapData(0, 4), std::invalid_argument);
    EXPECT_THROW(BitmapData(4, -1), std::invalid_argument);
    EXPECT_THROW(BitmapData(100000, 4), std::invalid_argument);
}

// Placed at (-1, 3), only the source's column 1 and row 0 land in the destination, at (0, 3).
// Without merging, the half alpha replaces the destination's.
TEST(BitmapData, CopyPixelsReplacesOrMergesAndClips) {
    BitmapData src(2, 2, true, 0x80FF0000);
    BitmapData dst(4, 4, true, 0xFF0000FF);
    dst.copyPixels(src, src.rect(), {-1, 3});
    EXPECT_EQ(dst.getPixel32(0, 3), 0x80FF0000u);  // replaced, alpha included
    EXPECT_EQ(dst.getPixel32(1, 3), 0xFF0000FFu);
    // With merging, the 0x80 alpha weights the colours: red becomes 0xFF times 128/255, which is
    // 0x80, and blue keeps 0xFF times 127/255, which is 0x7F.
    dst.copyPixels(src, src.rect(), {2, 0}, true);
    // 50% red over opaque blue.
    EXPECT_EQ(dst.getPixel32(2, 0), 0xFF80007Fu);
    EXPECT_EQ(dst.getPixel32(3, 1), 0xFF80007Fu);
    // (1, 0) lies outside the 2 by 2 area written at (2, 0), so it keeps the original fill.
    EXPECT_EQ(dst.getPixel32(1, 0), 0xFF0000FFu);
}

TEST(BitmapData, FractionalPositionsCoverPixelsWhoseCentresLieInside) {
    // Edge at e lands on pixel ceil(e - 0.5): 0.5 -> 0, 0.6 -> 1, -0.5 -> -1.
    struct Case { double x; int first; };
    // 1.49 gives ceil(0.99) = 1 and 2.0 gives ceil(1.5) = 2. copyPixels, draw and fillRect must
    // all pick the same pixel.
    for (const Case c : {Case{0.5, 0}, Case{0.6, 1}, Case{1.49, 1}, Case{-0.5, -1}, Case{2.0, 2}}) {
        BitmapData src(1, 1, true, 0xFFFFFFFF);
        BitmapData a(4, 1, true, 0), b(4, 1, true, 0), f(4, 1, true, 0);
        a.copyPixels(src, src.rect(), {c.x, 0});
        platform::Matrix m(1, 0, 0, 1, c.x, 0);
        b.draw(src, &m);
        f.fillRect({c.x, 0, 1, 1}, 0xFFFFFFFF);
        for (int x = 0; x < 4; ++x) {
            const std::uint32_t want = x == c.first ? 0xFFFFFFFFu : 0u;
            EXPECT_EQ(a.getPixel32(x, 0), want) << "copy x=" << c.x;
            EXPECT_EQ(b.getPixel32(x, 0), want) << "draw x=" << c.x;
            EXPECT_EQ(f.getPixel32(x, 0), want) << "fill x=" << c.x;
        }
    }
}

TEST(BitmapData, DrawThroughMatrixMirrorsScalesAndTints) {
    BitmapData src(2, 1, true, 0);
    src.setPixel32(0, 0, 0xFFFF0000);
    src.setPixel32(1, 0, 0xFF00FF00);
    BitmapData dst(4, 2, true, 0);
    // This matrix sends source x to 2 - x, so pixel 0's span [0, 1) lands on [1, 2) and the two
    // colours swap places.
    platform::Matrix mirror(-1, 0, 0, 1, 2, 0);
    dst.draw(src, &mirror);
    EXPECT_EQ(dst.getPixel32(0, 0), 0xFF00FF00u);
    EXPECT_EQ(dst.getPixel32(1, 0), 0xFFFF0000u);
    // A scale of 2 with ty 1 stretches each source pixel over two destination pixels on row 1. The
    // 0.5 alpha multiplier turns 0xFF into 0x7F.
    platform::Matrix scale(2, 0, 0, 1, 0, 1);
    platform::ColorTransform half(1, 1, 1, 0.5);
    dst.draw(src, &scale, &half);
    EXPECT_EQ(dst.getPixel32(0, 1), 0x7FFF0000u);
    EXPECT_EQ(dst.getPixel32(1, 1), 0x7FFF0000u);
    EXPECT_EQ(dst.getPixel32(3, 1), 0x7F00FF00u);
    platform::Rectangle clip(0, 0, 1, 2);
    BitmapData clipped(4, 2, true, 0);
    // A clip rectangle one pixel wide keeps only x = 0 of the stretched red.
    clipped.draw(src, &scale, nullptr, platform::BlendMode::NORMAL, &clip);
    EXPECT_EQ(clipped.getPixel32(0, 1), 0xFFFF0000u);
    EXPECT_EQ(clipped.getPixel32(1, 1), 0u);
}

// Each channel within 1 of the expected value (the mix is done in whole numbers).
::testing::AssertionResult nearPixel(std::uint32_t got, std::uint32_t want) {
    // Checks all four bytes of the pixel, alpha included.
    for (int shift = 0; shift < 32; shift += 8) {
        const int g = static_cast<int>((got >> shift) & 0xFF), w = static_cast<int>((want >> shift) & 0xFF);
        if (std::abs(g - w) > 1)
            return ::testing::AssertionFailure() << std::hex << "got 0x" << got << ", want 0x" << want;
    }
    return ::testing::AssertionSuccess();
}

// Source 0xC04080 over destination 0x60A080: both opaque, a half-transparent
// source over an opaque destination, an opaque source over a half-transparent
// destination (where the mix counts only as far as the destination covers).
TEST(BitmapData, BlendModesMixByTheirFormulas) {
    using platform::BlendMode;
    // blend takes the destination first and the source second. NORMAL with the half source, for
    // example, gives red (0x60 + 0xC0) / 2 = 0x90 and green (0xA0 + 0x40) / 2 = 0x70. ADD with
    // both opaque clamps red 0x60 + 0xC0 to 0xFF.
    struct Case { BlendMode mode; std::uint32_t opaque, halfSource, halfDestination; };
    const Case cases[] = {
        {BlendMode::NORMAL, 0xFFC04080, 0xFF907080, 0xFFC04080},
        {BlendMode::LAYER, 0xFFC04080, 0xFF907080, 0xFFC04080},
        {BlendMode::ADD, 0xFFFFE0FF, 0xFFB0C0C0, 0xFFE090C0},
        {BlendMode::SUBTRACT, 0xFF006000, 0xFF308040, 0xFF605040},
        {BlendMode::MULTIPLY, 0xFF482840, 0xFF546460, 0xFF843460},
        {BlendMode::SCREEN, 0xFFD8B8C0, 0xFF9CACA0, 0xFFCC7CA0},
        {BlendMode::LIGHTEN, 0xFFC0A080, 0xFF90A080, 0xFFC07080},
        {BlendMode::DARKEN, 0xFF604080, 0xFF607080, 0xFF904080},
        {BlendMode::DIFFERENCE, 0xFF606000, 0xFF608040, 0xFF905040},
        {BlendMode::INVERT, 0xFF9F5F7F, 0xFF807F7F, 0xFFAF507F},
        {BlendMode::OVERLAY, 0xFF917180, 0xFF788880, 0xFFA85880},
        {BlendMode::HARDLIGHT, 0xFFB05080, 0xFF887880, 0xFFB84880},
        {BlendMode::ALPHA, 0xFF60A080, 0x8060A080, 0x8060A080},
        {BlendMode::ERASE, 0x0060A080, 0x7F60A080, 0x0060A080},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        EXPECT_TRUE(nearPixel(BitmapData::blend(0xFF60A080, 0xFFC04080, c.mode), c.opaque));
        EXPECT_TRUE(nearPixel(BitmapData::blend(0xFF60A080, 0x80C04080, c.mode), c.halfSource));
        EXPECT_TRUE(nearPixel(BitmapData::blend(0x8060A080, 0xFFC04080, c.mode), c.halfDestination));
        // A fully transparent source leaves the destination as it was in every mode except ALPHA
        // and ERASE, which are checked on their own below.
        if (c.mode != BlendMode::ALPHA && c.mode != BlendMode::ERASE) {
            EXPECT_EQ(BitmapData::blend(0xFF405060, 0x00FFFFFF, c.mode), 0xFF405060u) << "a transparent source";
        }
    }
    // ALPHA puts the source's zero alpha onto the destination's colour. ERASE with a zero-alpha
    // source removes nothing.
    EXPECT_EQ(BitmapData::blend(0xFF405060, 0x00FFFFFF, BlendMode::ALPHA), 0x00405060u);
    EXPECT_EQ(BitmapData::blend(0xFF405060, 0x00FFFFFF, BlendMode::ERASE), 0xFF405060u);
}

TEST(BitmapData, ColorTransformOfRectAndIndependentClone) {
    BitmapData bmp(2, 1, true, 0xFF204080);
    auto copy = bmp.clone();
    // Only pixel (1, 0) is in the rectangle. Red 0x20 times 2 is 0x40, green 0x40 times 0.5 is
    // 0x20, blue 0x80 plus 10 is 0x8A, and alpha 0xFF minus 255 is 0.
    bmp.colorTransform({1, 0, 1, 1}, platform::ColorTransform(2, 0.5, 1, 1, 0, 0, 10, -255));
    EXPECT_EQ(bmp.getPixel32(0, 0), 0xFF204080u);
    EXPECT_EQ(bmp.getPixel32(1, 0), 0x0040208Au);
    EXPECT_EQ(copy->getPixel32(1, 0), 0xFF204080u);
    // Writing to the clone leaves the original unchanged, so the clone holds pixels of its own.
    copy->setPixel32(0, 0, 0);
    EXPECT_EQ(bmp.getPixel32(0, 0), 0xFF204080u);
}
