#include "GraphicsFixture.hpp"

#include <set>
#include <utility>

#include "engine/Entity.hpp"
#include "engine/graphics/Canvas.hpp"
#include "engine/graphics/Image.hpp"
#include "engine/utils/Draw.hpp"

using namespace gfxtest;
using engine::Draw;
using engine::graphics::Canvas;
using platform::BitmapData;
using platform::Rectangle;

namespace {
using Pixels = std::set<std::pair<int, int>>;

Pixels lit(const BitmapData& b) {
    Pixels p;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.getPixel32(x, y)) p.insert({x, y});
    return p;
}

class BufferDraw : public GraphicsTest {
protected:
    void SetUp() override {
        setMode(RenderMode::BUFFER);
        Draw::init();
        target = BitmapData::create(20, 20, true, 0);
        Draw::setTarget(target);
    }
    std::shared_ptr<BitmapData> target;
};
} // namespace

TEST_F(BufferDraw, LinesStepTheMinorAxisWhenTheErrorReachesOne) {
    struct Case { int x1, y1, x2, y2; Pixels want; };
    const std::vector<Case> cases = {
        {0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        {3, 3, 3, 3, {{3, 3}}},
        {0, 0, 0, 3, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {5, 2, 0, 0, {{5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        target->fillRect(target->rect(), 0);
        Draw::line(c.x1, c.y1, c.x2, c.y2, 0x00FF00);
        EXPECT_EQ(lit(*target), c.want) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
    }
    EXPECT_EQ(target->getPixel32(0, 0), 0xFF00FF00u);
}

TEST_F(BufferDraw, MidpointCirclesAndTheCameraShift) {
    Draw::circle(10, 10, 1);
    EXPECT_EQ(lit(*target), (Pixels{{10, 11}, {10, 9}, {11, 10}, {9, 10}}));
    target->fillRect(target->rect(), 0);
    Draw::circle(10, 10, 2);
    EXPECT_EQ(lit(*target), (Pixels{{10, 12}, {10, 8}, {12, 10}, {8, 10}, {9, 12}, {11, 12}, {9, 8}, {11, 8},
                                   {12, 9}, {12, 11}, {8, 9}, {8, 11}}));
    // Lines and circles shift by the camera's integer part; direct rectangles by all of it.
    const platform::Point camera(10.7, 0);
    Draw::setTarget(target, &camera);
    target->fillRect(target->rect(), 0);
    Draw::line(12, 0, 12, 0);
    EXPECT_EQ(lit(*target), (Pixels{{2, 0}}));
    target->fillRect(target->rect(), 0);
    Draw::rect(12, 0, 2, 1);  // x 1.3 .. 3.3: pixels 1 and 2
    EXPECT_EQ(lit(*target), (Pixels{{1, 0}, {2, 0}}));
}

TEST_F(BufferDraw, HitboxOutlinesAndTranslucentRects) {
    engine::Entity e(5, 5);
    e.setHitbox(4, 3, 1, 1);
    Draw::hitbox(e);
    EXPECT_EQ(lit(*target), (Pixels{{4, 4}, {5, 4}, {6, 4}, {7, 4}, {4, 6}, {5, 6}, {6, 6}, {7, 6}, {4, 5}, {7, 5}}));
    target->fillRect(target->rect(), 0xFF000000);
    Draw::rect(0, 0, 2, 2, 0xFF0000, 0.5);
    EXPECT_EQ(target->getPixel32(0, 0), 0xFF800000u);
}

TEST_F(BufferDraw, GraphicsAndTextDrawNothingInHardwareMode) {
    setMode(RenderMode::HARDWARE);
    Draw::init();
    Draw::resetTarget();
    auto image = engine::graphics::Image::createRect(2, 2);
    EXPECT_NO_THROW(Draw::graphic(*image));
    EXPECT_NO_THROW(Draw::text("hello"));
    engine::Entity e;
    e.setHitbox(4, 4);
    Draw::hitbox(e);  // a filled box on the overlay
    ASSERT_TRUE(Draw::overlay());
    EXPECT_FALSE(Draw::overlay()->graphics().empty());
    Draw::resetTarget();
    EXPECT_TRUE(Draw::overlay()->graphics().empty());
}

using CanvasTest = GraphicsTest;

TEST_F(CanvasTest, BlocksOfAtMost4000Pixels) {
    setMode(RenderMode::BUFFER);
    Canvas big(9000, 5000);
    ASSERT_EQ(big.blocks().size(), 6u);
    const int widths[] = {4000, 4000, 1000, 4000, 4000, 1000};
    const int heights[] = {4000, 4000, 4000, 1000, 1000, 1000};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(big.blocks()[static_cast<std::size_t>(i)]->width(), widths[i]);
        EXPECT_EQ(big.blocks()[static_cast<std::size_t>(i)]->height(), heights[i]);
        EXPECT_EQ(big.indexMap()->getPixel(i % 3, i / 3), static_cast<std::uint32_t>(i));
    }
    EXPECT_TRUE(big.get_blit());
    Canvas even(8000, 4000);
    EXPECT_EQ(even.blocks().size(), 2u);
    EXPECT_EQ(even.blocks()[1]->width(), 4000);
    big.fill(Rectangle(3990, 10, 20, 20), 0x123456);
    EXPECT_EQ(big.blocks()[0]->getPixel32(3999, 10), 0xFF123456u);
    EXPECT_EQ(big.blocks()[0]->getPixel32(3989, 10), 0u);
    EXPECT_EQ(big.blocks()[1]->getPixel32(9, 29), 0xFF123456u);
    EXPECT_EQ(big.blocks()[1]->getPixel32(10, 10), 0u);

    setMode(RenderMode::HARDWARE);
    Canvas none(100, 100);
    EXPECT_TRUE(none.blocks().empty());
    EXPECT_FALSE(none.get_blit());
}

TEST_F(CanvasTest, FillAlphaBytesTintAndStaleCopies) {
    setMode(RenderMode::BUFFER);
    Canvas c(4, 1);
    struct Case { double alpha; std::uint32_t want; };
    for (const Case k : {Case{0.5, 0x7F123456u}, Case{2, 0xFF123456u}, Case{0, 0u}}) {
        c.fill(Rectangle(0, 0, 1, 1), 0x123456, k.alpha);
        EXPECT_EQ(c.blocks()[0]->getPixel32(0, 0), k.want) << k.alpha;
    }
    c.set_color(0x1FF0000);
    EXPECT_EQ(c.get_color(), 0xFF0000u);
    c.scale = 2;
    BitmapData out(8, 2, true, 0);
    auto dot = BitmapData::create(1, 1, true, 0xFFFFFFFF);
    c.draw(1, 0, *dot);
    c.render(out, platform::Point(0, 0), platform::Point(0, 0));
    EXPECT_EQ(out.getPixel32(2, 1), 0xFFFF0000u);  // scaled by 2 and tinted red
    EXPECT_EQ(c.redraws(), 1);
    c.render(out, platform::Point(0, 0), platform::Point(0, 0));
    EXPECT_EQ(c.redraws(), 1);
    c.fill(Rectangle(0, 0, 1, 1), 0xFFFFFF);
    c.render(out, platform::Point(0, 0), platform::Point(0, 0));
    EXPECT_EQ(c.redraws(), 1);  // fill does not mark the copies stale
    c.draw(3, 0, *dot);
    c.render(out, platform::Point(0, 0), platform::Point(0, 0));
    EXPECT_EQ(c.redraws(), 2);
}
