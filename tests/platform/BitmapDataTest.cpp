#include <gtest/gtest.h>

#include "platform/BitmapData.hpp"

using platform::BitmapData;

TEST(BitmapData, PixelsRoundTripEveryValueOnTransparentBitmaps) {
    BitmapData bmp(4, 4, true, 0);
    for (std::uint32_t v : {0x00000000u, 0x01020304u, 0x80FF0000u, 0xFFFFFFFFu, 0x7F7F7F7Fu}) {
        bmp.setPixel32(1, 2, v);
        EXPECT_EQ(bmp.getPixel32(1, 2), v);
    }
}

TEST(BitmapData, OpaqueBitmapsKeepFullAlphaAndOutsideIsIgnored) {
    BitmapData bmp(2, 2, false, 0x00112233);
    EXPECT_EQ(bmp.getPixel32(0, 0), 0xFF112233u);
    bmp.setPixel32(5, 5, 0x12345678);
    EXPECT_EQ(bmp.getPixel32(5, 5), 0u);
    EXPECT_EQ(bmp.getPixel32(-1, 0), 0u);
}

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

TEST(BitmapData, RejectsEmptyAndAbsurdSizes) {
    EXPECT_THROW(BitmapData(0, 4), std::invalid_argument);
    EXPECT_THROW(BitmapData(4, -1), std::invalid_argument);
    EXPECT_THROW(BitmapData(100000, 4), std::invalid_argument);
}
