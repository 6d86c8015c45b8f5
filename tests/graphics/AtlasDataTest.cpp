#include "GraphicsFixture.hpp"

#include <cmath>

#include "engine/graphics/atlas/AtlasRegion.hpp"
#include "engine/graphics/atlas/TileAtlas.hpp"

using namespace gfxtest;
using engine::graphics::atlas::Atlas;
using engine::graphics::atlas::AtlasRegion;
using engine::graphics::atlas::TileAtlas;

using AtlasBatching = GraphicsTest;

TEST_F(AtlasBatching, OneAtlasOnOneLayerIsOneDrawOfElevenValuesPerTile) {
    auto data = AtlasData::create(sheet(4, 4));
    auto region = data->createRegion({0, 0, 2, 2});
    // Make the data the last atlas with layer 7 recorded.
    data->checkForFlush(7);
    data->checkForFlush(7);
    for (int i = 0; i < 100; ++i) region->draw(i, 2 * i, 7);
    const auto& d = draws();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].count, 1100);
    EXPECT_EQ(d[0].flags, 28);
    EXPECT_FALSE(d[0].smooth);
    const std::vector<double> first(d[0].data.begin(), d[0].data.begin() + 11);
    EXPECT_EQ(first, (std::vector<double>{0, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1}));
    EXPECT_EQ(d[0].data[11 * 99], 99);
    EXPECT_EQ(d[0].data[11 * 99 + 1], 198);
}

TEST_F(AtlasBatching, FlushesOnAtlasAndLayerChangesInAppendOrder) {
    auto a = AtlasData::create(sheet(2, 2));
    auto b = AtlasData::create(sheet(2, 2));
    auto ra = a->createRegion({0, 0, 1, 1});
    auto rb = b->createRegion({0, 0, 1, 1});
    // Alternating atlases: one draw per tile, in order.
    ra->draw(1, 0, 0);
    rb->draw(2, 0, 0);
    ra->draw(3, 0, 0);
    ra->draw(4, 0, 0);
    ra->draw(5, 0, 5);
    ra->draw(6, 0, 5);
    ra->draw(7, 0, 3);
    const auto& d = draws();
    std::vector<std::vector<double>> xs;
    for (const auto& draw : d) {
        std::vector<double> x;
        for (int i = 0; i < draw.count; i += 11) x.push_back(draw.data[static_cast<std::size_t>(i)]);
        xs.push_back(x);
    }
    // a's recorded layer was -1: tile 4 on layer 0 differs and flushes tile 3 alone.
    EXPECT_EQ(xs, (std::vector<std::vector<double>>{{1}, {2}, {3}, {4}, {5, 6}, {7}}));
    EXPECT_EQ(a->layerIndex(), 3);
    EXPECT_EQ(d[1].sheet, b->tilesheet());
}

TEST_F(AtlasBatching, MatrixAndFlagWord) {
    auto data = AtlasData::create(sheet(2, 2));
    data->checkForFlush(0);
    data->checkForFlush(0);
    data->prepareTile(0, 0, 0, 0, 2, 3, 0, 1, 1, 1, 1);
    data->prepareTile(0, 0, 0, 0, 1, 1, 90, 0.5, 0.25, 1, 0.75);
    const auto& d = draws();
    ASSERT_EQ(d.size(), 1u);
    const auto& v = d[0].data;
    EXPECT_EQ(std::vector<double>(v.begin() + 3, v.begin() + 7), (std::vector<double>{2, 0, 0, 3}));
    EXPECT_NEAR(v[14], 0, 1e-15);
    EXPECT_EQ(v[15], -1);
    EXPECT_EQ(v[16], 1);
    EXPECT_NEAR(v[17], 0, 1e-15);
    EXPECT_EQ(std::vector<double>(v.begin() + 18, v.begin() + 22), (std::vector<double>{0.5, 0.25, 1, 0.75}));

    struct Case { bool rgb, alpha; int blend, word, stride; };
    for (const Case c : {Case{true, true, 0, 28, 11}, Case{false, true, 0, 24, 8}, Case{true, false, 0, 20, 10},
                         Case{true, true, 0x10000, 65564, 11}, Case{true, true, -1, 28, 11},
                         Case{true, true, 5, 28, 11}}) {
        auto f = AtlasData::create(sheet(1, 1));
        f->set_rgb(c.rgb);
        f->set_alpha(c.alpha);
        f->set_blend(0x10000);
        f->set_blend(c.blend == 5 ? 0 : c.blend);
        if (c.blend == 5) {
            EXPECT_EQ(f->set_blend(5), 5);
        }
        EXPECT_EQ(f->renderFlags(), c.word);
        f->prepareTile(0, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1);
        EXPECT_EQ(f->dataIndex(), c.stride);
    }
}

TEST_F(AtlasBatching, PooledDataIsCountedAndRegionsHoldTheirOwnReference) {
    auto bitmap = sheet(8, 8);
    Core::_bitmap["pic.png"] = bitmap;
    EXPECT_EQ(AtlasData::getAtlasDataByName("pic.png"), nullptr);
    auto one = AtlasData::create(std::string("pic.png"));
    auto two = AtlasData::create(std::string("pic.png"));
    EXPECT_EQ(one, two);
    EXPECT_EQ(one->refCount(), 2);
    one->destroy();
    EXPECT_EQ(AtlasData::getAtlasDataByName("pic.png"), one);

    // Regions cut from an atlas take a reference each: destroying them never
    // releases the atlas's own.
    auto atlas = std::make_shared<TileAtlas>(std::string("pic.png"), 4, 4);
    EXPECT_EQ(one->refCount(), 1 + 1 + 4);
    for (int i = 0; i < 4; ++i) atlas->getRegion(i)->destroy();
    atlas->getRegion(0)->destroy();  // a second destroy does nothing
    EXPECT_EQ(one->refCount(), 2);
    EXPECT_FALSE(bitmap->disposed());
    atlas->destroy();
    two->destroy();
    EXPECT_EQ(AtlasData::getAtlasDataByName("pic.png"), nullptr);
    EXPECT_EQ(Core::_bitmap.count("pic.png"), 0u);
    EXPECT_TRUE(bitmap->disposed());
    one->destroy();  // a release beyond the references taken is ignored
    EXPECT_EQ(one->refCount(), 0);

    // Whole-image regions: one reference per call, one shared tile (a rectangle is
    // registered once however many regions show it).
    Core::_bitmap["pic.png"] = sheet(8, 8);
    auto r1 = Atlas::loadImageAsRegion(std::string("pic.png"));
    auto r2 = Atlas::loadImageAsRegion(std::string("pic.png"));
    EXPECT_EQ(r1->parent(), r2->parent());
    EXPECT_EQ(r1->parent()->refCount(), 2);
    EXPECT_EQ(r2->tileIndex, r1->tileIndex);
    EXPECT_EQ(r1->parent()->tilesheet()->tileCount(), 1);
    EXPECT_THROW(Atlas::loadImageAsRegion(std::string("missing.png")), std::invalid_argument);

    // Unnamed data: separate, one count each; destroyAll releases them all.
    auto u1 = AtlasData::create(sheet(1, 1)), u2 = AtlasData::create(sheet(1, 1));
    EXPECT_NE(u1, u2);
    EXPECT_EQ(u1->refCount(), 1);
    AtlasData::destroyAll();
    EXPECT_EQ(u1->refCount(), 0);
}

TEST_F(AtlasBatching, RegionsOfABitmapReleaseTheirDataWhenTheyGo) {
    // Pictures made at run time (boxes, overlays) come and go with the objects
    // that show them; their atlas data must not outlive the last region.
    auto whole = Atlas::loadImageAsRegion(sheet(4, 4));
    const std::weak_ptr<AtlasData> data = whole->parent();
    auto part = whole->clip(platform::Rectangle(0, 0, 2, 2));
    whole.reset();
    ASSERT_FALSE(data.expired());
    EXPECT_EQ(data.lock()->refCount(), 1);
    part.reset();
    EXPECT_TRUE(data.expired());

    // A region released by hand is not released again when it goes.
    auto named = (Core::_bitmap["kept.png"] = sheet(2, 2), Atlas::loadImageAsRegion(std::string("kept.png")));
    auto other = Atlas::loadImageAsRegion(sheet(2, 2));
    const std::weak_ptr<AtlasData> otherData = other->parent();
    other->destroy();
    other.reset();
    EXPECT_TRUE(otherData.expired());
    // Pooled data stays as the asset's cache until released by hand.
    const auto pooled = named->parent();
    named.reset();
    EXPECT_EQ(AtlasData::getAtlasDataByName("kept.png"), pooled);
    EXPECT_EQ(pooled->refCount(), 1);
    pooled->destroy();
}
