#include <gtest/gtest.h>

#include "platform/Graphics.hpp"
#include "platform/Tilesheet.hpp"

using platform::BitmapData;
using platform::Graphics;
using platform::Tilesheet;

namespace {
// A 4x2 sheet: tile 0 is the red left half, tile 1 the blue right half,
// with one green pixel at the top-left of each.
std::shared_ptr<Tilesheet> sheet() {
    auto bmp = BitmapData::create(4, 2, true, 0xFFFF0000);
    bmp->fillRect({2, 0, 2, 2}, 0xFF0000FF);
    bmp->setPixel32(0, 0, 0xFF00FF00);
    bmp->setPixel32(2, 0, 0xFF00FF00);
    auto s = Tilesheet::create(bmp);
    EXPECT_EQ(s->addTileRect({0, 0, 2, 2}), 0);
    EXPECT_EQ(s->addTileRect({2, 0, 2, 2}, platform::Point(1, 1)), 1);
    return s;
}
} // namespace

TEST(Tilesheet, RecordStrideFollowsTheFlagWord) {
    struct Case { int flags, stride; };
    for (const Case c : {Case{0, 3}, Case{4, 6}, Case{8, 4}, Case{16, 7}, Case{28, 11}, Case{24, 8},
                         Case{28 | Tilesheet::TILE_BLEND_ADD, 11}}) {
        EXPECT_EQ(Tilesheet::stride(c.flags), c.stride) << c.flags;
    }
}

TEST(Tilesheet, DrawTilesAppendsBatchesInOrderAndPlacesTiles) {
    auto s = sheet();
    Graphics g;
    std::vector<double> data = {1, 1, 0, /* mirrored: */ -1, 0, 0, 1, 1, 1, 1, 1,
                                5, 5, 1, 1, 0, 0, 1, 1, 0.5, 1, 1};
    s->drawTiles(g, data, false, 28, 11);
    s->drawTiles(g, data, true, 28 | Tilesheet::TILE_BLEND_ADD);
    ASSERT_EQ(g.commands().size(), 2u);
    const auto& first = std::get<Graphics::DrawTiles>(g.commands()[0]);
    EXPECT_EQ(first.count, 11);
    EXPECT_EQ(first.data.size(), 11u);
    EXPECT_EQ(first.flags, 28);
    EXPECT_FALSE(first.smooth);
    const auto& second = std::get<Graphics::DrawTiles>(g.commands()[1]);
    EXPECT_EQ(second.count, 22);
    EXPECT_TRUE(second.smooth);

    Graphics one;
    s->drawTiles(one, data, false, 28);
    BitmapData out(8, 8, true, 0);
    one.drawInto(out);
    // Tile 0 mirrored about x = 1: covers x 0..1, green pixel at (0, 1) lands at x 0.
    EXPECT_EQ(out.getPixel32(0, 1), 0xFF00FF00u);
    EXPECT_EQ(out.getPixel32(0, 2), 0xFFFF0000u);
    EXPECT_EQ(out.getPixel32(1, 1), 0u);
    // Tile 1 centred on (5, 5) with green halved: its green corner at (4, 4).
    EXPECT_EQ(out.getPixel32(4, 4), 0xFF007F00u);
    EXPECT_EQ(out.getPixel32(5, 5), 0xFF0000FFu);
    EXPECT_EQ(out.getPixel32(6, 6), 0u);
}

TEST(Tilesheet, UnknownTileIndicesAreSkipped) {
    auto s = sheet();
    Graphics g;
    s->drawTiles(g, {0, 0, 7, 0, 0, -1}, false, 0);
    BitmapData out(2, 2, true, 0);
    g.drawInto(out);
    EXPECT_EQ(out.getPixel32(0, 0), 0u);
}
