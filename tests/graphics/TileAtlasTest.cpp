/*
 * Checks the atlas regions: how TileAtlas cuts a sheet into a grid of tiles, how a region clips
 * relative to itself, and how TextureAtlas names regions and draws rotated ones. sheet() makes the
 * test bitmap and draws() reads back the recorded draw calls, both from the graphics fixture.
 */
#include "GraphicsFixture.hpp"

#include "engine/graphics/atlas/AtlasRegion.hpp"
#include "engine/graphics/atlas/TextureAtlas.hpp"
#include "engine/graphics/atlas/TileAtlas.hpp"

using namespace gfxtest;
using engine::graphics::atlas::TextureAtlas;
using engine::graphics::atlas::TileAtlas;
using platform::Rectangle;

using TileAtlasTest = GraphicsTest;

TEST_F(TileAtlasTest, GridsCutWholeTilesRowByRowWithSpacingAfterEach) {
    struct Case { int w, h, tw, th, sx, sy; std::vector<Rectangle> want; };
    // Tiles step by size plus spacing: in the second case they start at 0, 42 and 84; in the third
    // the grid is 3 by 3, starting at 0, 34 and 68 on each axis.
    const std::vector<Case> cases = {
        {100, 64, 32, 32, 0, 0,
         {{0, 0, 32, 32}, {32, 0, 32, 32}, {64, 0, 32, 32}, {0, 32, 32, 32}, {32, 32, 32, 32}, {64, 32, 32, 32}}},
        {100, 32, 32, 32, 10, 0, {{0, 0, 32, 32}, {42, 0, 32, 32}, {84, 0, 32, 32}}},
        {100, 100, 32, 32, 2, 2, {}},
    };
    for (const Case& c : cases) {
        TileAtlas atlas(sheet(c.w, c.h), c.tw, c.th, c.sx, c.sy);
        if (c.want.empty()) {
            EXPECT_EQ(atlas.regionCount(), 9);
            EXPECT_EQ(atlas.getRegion(8)->rect(), Rectangle(68, 68, 32, 32));
            continue;
        }
        ASSERT_EQ(atlas.regionCount(), static_cast<int>(c.want.size()));
        for (std::size_t i = 0; i < c.want.size(); ++i) {
            EXPECT_EQ(atlas.getRegion(static_cast<int>(i))->rect(), c.want[i]);
            EXPECT_EQ(atlas.getRegion(static_cast<int>(i))->tileIndex, static_cast<int>(i));
        }
        EXPECT_EQ(atlas.getRegion(-1), nullptr);
        EXPECT_EQ(atlas.getRegion(static_cast<int>(c.want.size())), nullptr);
    }
    // A zero or negative tile size throws.
    EXPECT_THROW(TileAtlas(sheet(8, 8), 0, 4), std::invalid_argument);
    EXPECT_THROW(TileAtlas(sheet(8, 8), 4, -1), std::invalid_argument);
}

TEST_F(TileAtlasTest, ClipsAreRelativeToTheRegionAndClampedAtItsEdge) {
    TileAtlas atlas(sheet(100, 64), 32, 32);
    auto region = atlas.getRegion(5);  // (64, 32)
    // Region 5 sits at (64, 32); the clip starts at (72, 40) and is cut to 24 by 24 at the
    // region's right edge at 96 and bottom at 64.
    EXPECT_EQ(region->clip({8, 8, 40, 40})->rect(), Rectangle(72, 40, 24, 24));
    // A clip starting past the right edge keeps its x of 104 and gets width 0, while its height of
    // 10 fits and stays.
    EXPECT_EQ(region->clip({40, 0, 10, 10})->rect(), Rectangle(104, 32, 0, 10));
    EXPECT_EQ(region->toString(), "[AtlasRegion 32, 32 5]");
}

TEST_F(TileAtlasTest, RotatedRegionsTurnTheirTileAQuarterTurn) {
    TextureAtlas atlas(sheet(8, 8));
    auto plain = atlas.defineRegion("a", {0, 0, 4, 4});
    // Defining a name again replaces the earlier region for lookups by that name.
    auto turned = atlas.defineRegion("a", {0, 0, 4, 4});
    turned->rotated = true;
    EXPECT_EQ(atlas.getRegion("a"), turned);
    EXPECT_THROW(atlas.getRegion("b"), std::runtime_error);
    AtlasData::endScene();
    plain->draw(0, 0, 0, 1, 1, 90);
    turned->draw(0, 0, 0);
    turned->drawMatrix(3, 4, 1, 0, 0, 1, 0);
    const auto& d = draws();
    std::vector<double> all;
    for (const auto& draw : d) all.insert(all.end(), draw.data.begin(), draw.data.end());
    // Three draws of eleven values each; values 3 to 6 must match across all three, so turning the
    // plain region by 90 degrees gives the same values as drawing the rotated one, whether by
    // position or by matrix.
    ASSERT_EQ(all.size(), 33u);
    for (int k = 3; k < 7; ++k) {
        EXPECT_NEAR(all[static_cast<std::size_t>(k)], all[static_cast<std::size_t>(11 + k)], 1e-12);
        EXPECT_NEAR(all[static_cast<std::size_t>(11 + k)], all[static_cast<std::size_t>(22 + k)], 1e-12);
    }
    // The matrix draw's first two values are the 3 and 4 passed to drawMatrix.
    EXPECT_EQ(all[22], 3);
    EXPECT_EQ(all[23], 4);
}
