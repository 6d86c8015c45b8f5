/*
 * Tests the pixel mask. Its box is the bitmap's size, a missing bitmap is refused, two pixel masks
 * collide where pixels with non-zero alpha overlap, and against a box the shared Core point and
 * rectangle are filled in and the answer is a miss.
 */
#include <gtest/gtest.h>

#include "tests/masks/MaskFixture.hpp"

using engine::masks::Pixelmask;
using namespace masks_test;

TEST(Pixelmask, BoxIsTheBitmap) {
    // The offset (2, 3) becomes the owner's originX of -2. The threshold starts at 1.
    auto mask = std::make_shared<Pixelmask>(opaqueBitmap(8, 6), 2, 3);
    EXPECT_EQ(mask->get_width(), 8);
    EXPECT_EQ(mask->get_height(), 6);
    EXPECT_EQ(mask->threshold, 1);
    auto e = entityAt(0, 0, mask);
    EXPECT_EQ(e->originX, -2);
    // Replacing the bitmap of an attached mask resizes the owner to match.
    mask->set_data(opaqueBitmap(20, 10));
    EXPECT_EQ(e->width, 20);
    EXPECT_EQ(e->height, 10);
}

TEST(Pixelmask, MissingSourcesAreRefused) {
    // A null bitmap and a picture that cannot be loaded fail with the same message.
    for (auto make : {+[] { return Pixelmask(std::shared_ptr<platform::BitmapData>()); },
                      +[] { return Pixelmask(std::string("gfx/no such picture.png")); }}) {
        try {
            make();
            FAIL() << "accepted a missing source";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Invalid Pixelmask source image.");
        }
    }
    Pixelmask mask(opaqueBitmap(4, 4));
    // A refused set_data keeps the old 4 x 4 bitmap.
    EXPECT_THROW(mask.set_data(nullptr), std::invalid_argument);
    EXPECT_EQ(mask.get_width(), 4);
}

TEST(Pixelmask, OpaqueBitmapsCollideWhereTheyOverlap) {
    struct Case {
        double x, y;
        bool hit;
    };
    // Two 8 x 8 squares: at x 7 they share the column [7, 8), while at x 8 they only touch. At
    // (-7, 7) they share the single pixel (0, 7), and the fractional 6.5 still overlaps.
    for (const Case& c : {Case{7, 0, true}, Case{8, 0, false}, Case{-7, 7, true}, Case{0, -8, false},
                          Case{6.5, 0, true}, Case{3, 3, true}}) {
        auto a = entityAt(0, 0, std::make_shared<Pixelmask>(opaqueBitmap(8, 8)));
        auto b = entityAt(c.x, c.y, std::make_shared<Pixelmask>(opaqueBitmap(8, 8)));
        EXPECT_EQ(maskOf(a).collide(maskOf(b)), c.hit) << c.x << ", " << c.y;
        EXPECT_EQ(maskOf(b).collide(maskOf(a)), c.hit) << c.x << ", " << c.y;
    }
}

TEST(Pixelmask, AnyNonZeroAlphaIsSolid) {
    // One pixel at (2, 2) of an otherwise transparent bitmap, whatever its colour.
    struct Case {
        std::uint32_t pixel;
        bool hit;
    };
    // The alpha sits in the top byte. 0x01000000 has alpha 1 and is solid, while 0x00FFFFFF is
    // white but has alpha 0 and is not.
    for (const Case& c : {Case{0x01000000, true}, Case{0x00FFFFFF, false}, Case{0xFF000000, true},
                          Case{0x00000000, false}}) {
        auto bitmap = platform::BitmapData::create(4, 4, true, 0);
        bitmap->setPixel32(2, 2, c.pixel);
        auto mask = std::make_shared<Pixelmask>(bitmap);
        auto a = entityAt(0, 0, mask);
        auto b = entityAt(2, 2, std::make_shared<Pixelmask>(opaqueBitmap(1, 1)));
        EXPECT_EQ(maskOf(a).collide(maskOf(b)), c.hit) << std::hex << c.pixel;
        mask->threshold = 200; // kept, but not part of the test
        EXPECT_EQ(maskOf(a).collide(maskOf(b)), c.hit) << std::hex << c.pixel;
        // The 1 x 1 probe at (1, 2) lies on a transparent pixel, so it always misses.
        auto miss = entityAt(1, 2, std::make_shared<Pixelmask>(opaqueBitmap(1, 1)));
        EXPECT_FALSE(maskOf(a).collide(maskOf(miss)));
    }
}

TEST(Pixelmask, BoxTestsRecordBothBoxesAndMiss) {
    // The pixel mask's box starts at (3 + 1, 4 + 1), which is the Core::point expected below. The
    // box mask's rectangle is (5 + 2, 6) with size 10 x 8.
    auto pixels = entityAt(3, 4, std::make_shared<Pixelmask>(opaqueBitmap(10, 10), 1, 1));
    auto box = entityAt(5, 6, std::make_shared<engine::masks::Hitbox>(10, 8, 2, 0));
    EXPECT_FALSE(maskOf(box).collide(maskOf(pixels)));
    EXPECT_EQ(engine::Core::point, platform::Point(4, 5));
    EXPECT_EQ(engine::Core::rect, platform::Rectangle(7, 6, 10, 8));
    // Core::rect is shared and each box test overwrites it, so it must be read right after the
    // collide that set it.
    auto plain = plainAt(1, 2);
    EXPECT_FALSE(maskOf(pixels).collide(maskOf(plain)));
    EXPECT_EQ(engine::Core::rect, platform::Rectangle(1, 2, 10, 10));
}
