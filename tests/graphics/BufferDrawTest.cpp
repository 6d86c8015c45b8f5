/*
 * These tests cover Draw's immediate drawing in BUFFER mode, where it writes straight into a
 * target bitmap, and Canvas, which splits a large surface into bitmap blocks. The BufferDraw
 * fixture sets the mode, initialises Draw and points it at a fresh 20 by 20 transparent bitmap.
 * lit turns a bitmap into the set of its non-zero pixels, so each expectation is an exact pixel
 * set. Further cases cover HARDWARE mode, where drawing goes to an overlay, the canvas's members
 * read and written by name, and Draw's functions reached by name through field values.
 */
#include "GraphicsFixture.hpp"

#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/Entity.hpp"
#include "engine/graphics/Canvas.hpp"
#include "engine/graphics/Image.hpp"
#include "engine/utils/Draw.hpp"
#include "tests/common/MembersByName.hpp"

using namespace gfxtest;
using engine::Draw;
using engine::graphics::Canvas;
using platform::BitmapData;
using platform::Rectangle;

namespace {
using Pixels = std::set<std::pair<int, int>>;

// Any non-zero 32-bit value counts, so a pixel with only alpha set is lit too.
Pixels lit(const BitmapData& b) {
    Pixels p;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.getPixel32(x, y)) p.insert({x, y});
    return p;
}

class BufferDraw : public GraphicsTest {
protected:
    // Mode first, then Draw::init, then the target that every BufferDraw case draws into.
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
    // For (0,0)-(5,2) y grows 0.4 per x and rounds to 1 at x = 2 and to 2 at x = 4. The reversed
    // line lights the same pixels, and a zero-length line lights its one point.
    const std::vector<Case> cases = {
        {0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        {3, 3, 3, 3, {{3, 3}}},
        {0, 0, 0, 3, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
        {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {5, 2, 0, 0, {{5, 2}, {4, 2}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        // Clearing between cases leaves only the current line in the set.
        target->fillRect(target->rect(), 0);
        Draw::line(c.x1, c.y1, c.x2, c.y2, 0x00FF00);
        EXPECT_EQ(lit(*target), c.want) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
    }
    // The colour was given without alpha but is written fully opaque.
    EXPECT_EQ(target->getPixel32(0, 0), 0xFF00FF00u);
}

TEST_F(BufferDraw, MidpointCirclesAndTheCameraShift) {
    // A circle of radius 1 lights only its four axis points. Radius 2 adds the two neighbours of
    // each axis point, twelve in all, with no corner pixels.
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
    // Camera x 10.7 has integer part 10, so x = 12 lands on pixel 2.
    Draw::line(12, 0, 12, 0);
    EXPECT_EQ(lit(*target), (Pixels{{2, 0}}));
    target->fillRect(target->rect(), 0);
    Draw::rect(12, 0, 2, 1);  // x 1.3 .. 3.3: pixels 1 and 2
    EXPECT_EQ(lit(*target), (Pixels{{1, 0}, {2, 0}}));
}

TEST_F(BufferDraw, HitboxOutlinesAndTranslucentRects) {
    engine::Entity e(5, 5);
    // The 4 by 3 box starts at the entity's 5 less 1 on each axis, covering x 4..7 and y 4..6.
    // Only its outline is drawn, so (5,5) and (6,5) stay dark.
    e.setHitbox(4, 3, 1, 1);
    Draw::hitbox(e);
    EXPECT_EQ(lit(*target), (Pixels{{4, 4}, {5, 4}, {6, 4}, {7, 4}, {4, 6}, {5, 6}, {6, 6}, {7, 6}, {4, 5}, {7, 5}}));
    target->fillRect(target->rect(), 0xFF000000);
    // Half-alpha red over opaque black blends to red 0x80 and keeps the full alpha, so the pixel
    // is blended, not replaced.
    Draw::rect(0, 0, 2, 2, 0xFF0000, 0.5);
    EXPECT_EQ(target->getPixel32(0, 0), 0xFF800000u);
}

TEST_F(BufferDraw, GraphicsAndTextDrawNothingInHardwareMode) {
    // With no target bitmap, graphic and text must not throw. hitbox still puts a filled box on
    // the overlay, and resetTarget clears it.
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
    // 9000 by 5000 splits into columns of 4000, 4000 and 1000 and rows of 4000 and 1000, giving
    // six blocks in row order. indexMap pixel (column, row) holds each block's index.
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
    // An exact multiple of 4000 leaves no sliver block.
    Canvas even(8000, 4000);
    EXPECT_EQ(even.blocks().size(), 2u);
    EXPECT_EQ(even.blocks()[1]->width(), 4000);
    // The fill spans x 3990..4009 and y 10..29 across the seam: block 0 takes x 3990..3999 and
    // block 1 takes x 0..9. Pixels just outside stay 0.
    big.fill(Rectangle(3990, 10, 20, 20), 0x123456);
    EXPECT_EQ(big.blocks()[0]->getPixel32(3999, 10), 0xFF123456u);
    EXPECT_EQ(big.blocks()[0]->getPixel32(3989, 10), 0u);
    EXPECT_EQ(big.blocks()[1]->getPixel32(9, 29), 0xFF123456u);
    EXPECT_EQ(big.blocks()[1]->getPixel32(10, 10), 0u);

    // In HARDWARE mode a canvas has no blocks and does not blit.
    setMode(RenderMode::HARDWARE);
    Canvas none(100, 100);
    EXPECT_TRUE(none.blocks().empty());
    EXPECT_FALSE(none.get_blit());
}

TEST_F(CanvasTest, FillAlphaBytesTintAndStaleCopies) {
    setMode(RenderMode::BUFFER);
    Canvas c(4, 1);
    struct Case { double alpha; std::uint32_t want; };
    // Alpha 0.5 becomes byte 0x7F, alpha 2 is clamped to 0xFF, and alpha 0 leaves the whole pixel
    // 0.
    for (const Case k : {Case{0.5, 0x7F123456u}, Case{2, 0xFF123456u}, Case{0, 0u}}) {
        c.fill(Rectangle(0, 0, 1, 1), 0x123456, k.alpha);
        EXPECT_EQ(c.blocks()[0]->getPixel32(0, 0), k.want) << k.alpha;
    }
    // The colour is masked to its low 24 bits.
    c.set_color(0x1FF0000);
    EXPECT_EQ(c.get_color(), 0xFF0000u);
    c.scale = 2;
    BitmapData out(8, 2, true, 0);
    auto dot = BitmapData::create(1, 1, true, 0xFFFFFFFF);
    // At scale 2 the dot at (1,0) covers output x 2..3 and y 0..1, tinted by the red colour.
    // redraws counts how many times the scaled copies are rebuilt.
    c.draw(1, 0, *dot);
    c.render(out, platform::Point(0, 0), platform::Point(0, 0));
    EXPECT_EQ(out.getPixel32(2, 1), 0xFFFF0000u);  // scaled by 2 and tinted red
    EXPECT_EQ(c.redraws(), 1);
    // A second render reuses the copies. A later draw marks them stale and forces a second
    // rebuild.
    c.render(out, platform::Point(0, 0), platform::Point(0, 0));
    EXPECT_EQ(c.redraws(), 1);
    c.fill(Rectangle(0, 0, 1, 1), 0xFFFFFF);
    c.render(out, platform::Point(0, 0), platform::Point(0, 0));
    EXPECT_EQ(c.redraws(), 1);  // fill does not mark the copies stale
    c.draw(3, 0, *dot);
    c.render(out, platform::Point(0, 0), platform::Point(0, 0));
    EXPECT_EQ(c.redraws(), 2);
}

// Every member of the canvas by name: the blocks and the sizes that lay them out are
// read only; a property write runs its setter.
TEST_F(CanvasTest, EveryMemberByName) {
    using engine::FieldList;
    using engine::FieldValue;
    setMode(RenderMode::BUFFER);
    // 4001 wide makes blocks 4000 and 1 wide, so the index map is 2 by 1.
    Canvas c(4001, 3);
    const std::shared_ptr<engine::Object> none;
    testrig::expectReadOnly(c, {
        {"_buffers", FieldList{c.blocks()[0], c.blocks()[1]}},
        {"_midBuffers", FieldList{}},
        {"width", 4001.0}, {"height", 3.0},
        {"_maxWidth", 4000.0}, {"_maxHeight", 4000.0},
        {"_ref", c.indexMap()}, {"_refWidth", 2.0}, {"_refHeight", 1.0},
        {"_graphics", static_cast<platform::EventDispatcher*>(Core::sprite.get())},
    });
    testrig::expectWritable(c, {
        {"blend", std::string("add")}, {"blend", FieldValue{}},
        {"angle", 30.0}, {"scale", 2.0}, {"scaleX", 0.5}, {"scaleY", 3.0},
        {"_redrawBuffers", 1.0}, {"_color", 255.0}, {"_alpha", 0.25},
        {"_red", 0.5}, {"_green", 0.25}, {"_blue", 1.0},
        {"_colorTransform", platform::ColorTransform(0.5, 1, 1, 1)},
        {"_tint", platform::ColorTransform(1, 0, 0, 1)}, {"_tint", FieldValue{}},
        {"_matrix", platform::Matrix(2, 0, 0, 2, 5, 6)},
        {"_rect", platform::Rectangle(1, 2, 3, 4)},
    });
    testrig::expectRefused(c, {{"blend", std::string("sideways")}, {"_tint", 1.0}, {"_matrix", FieldValue{}}});

    // One colour write masks the value and splits it into channels. The tint then carries those
    // channels and the 0.25 alpha written above.
    c.setValue("color", 0x1FF0000 * 1.0);
    EXPECT_EQ(c.getValue("color"), FieldValue(double(0xFF0000))) << "the setter masks the colour";
    EXPECT_EQ(c.getValue("_green"), FieldValue(0.0)) << "and splits it into channels";
    EXPECT_EQ(c.getValue("_tint"), FieldValue(platform::ColorTransform(1, 0, 0, 0.25)));
    // A blend written as text becomes the matching enum value.
    c.setValue("blend", std::string("multiply"));
    EXPECT_EQ(c.blend, platform::BlendMode::MULTIPLY);
}

// The canvas's size written by name lays its blocks out as the constructor would for
// that size, with what was drawn kept where it lies; a canvas larger than the largest
// bitmap is refused; without blocks (HARDWARE) only the size changes.
TEST_F(CanvasTest, SizeByNameLaysTheBlocksOutAgain) {
    using engine::FieldValue;
    setMode(RenderMode::BUFFER);
    // Pixel (0,0) is painted blue, and a two-pixel run on row 1 straddles the seam at x
    // 3999..4000.
    Canvas c(4001, 3);
    c.fill(Rectangle(0, 0, 1, 1), 0x0000FF);
    c.fill(Rectangle(3999, 1, 2, 1), 0x123456);
    struct Case {
        const char* member;
        double value;
        std::vector<int> widths; // of the blocks, all one row
        int height;
        std::vector<std::pair<int, int>> painted; // block, x at the row painted
    };
    // Widening to 8001 adds a third block one pixel wide. Growing the height to 5 keeps the
    // widths. Shrinking to 2 leaves one block, losing the run but keeping (0,0). _redrawBuffers is
    // zeroed before each write so that its 1 afterwards comes from the resize.
    for (const Case& k : {Case{"_width", 8001, {4000, 4000, 1}, 3, {{0, 3999}, {1, 0}}},
                          Case{"_height", 5, {4000, 4000, 1}, 5, {{0, 3999}, {1, 0}}},
                          Case{"_width", 2, {2}, 5, {}}}) {
        SCOPED_TRACE(::testing::Message() << k.member << " " << k.value);
        c.setValue("_redrawBuffers", 0.0);
        c.setValue(k.member, k.value);
        EXPECT_EQ(c.getValue(k.member), FieldValue(k.value));
        ASSERT_EQ(c.blocks().size(), k.widths.size());
        EXPECT_EQ(c.getValue("_refWidth"), FieldValue(double(k.widths.size())));
        for (std::size_t i = 0; i < k.widths.size(); ++i) {
            EXPECT_EQ(c.blocks()[i]->width(), k.widths[i]);
            EXPECT_EQ(c.blocks()[i]->height(), k.height);
            EXPECT_EQ(c.indexMap()->getPixel(static_cast<int>(i), 0), i);
        }
        EXPECT_EQ(c.blocks()[0]->getPixel32(0, 0), 0xFF0000FFu);
        for (auto [block, x] : k.painted) EXPECT_EQ(c.blocks()[block]->getPixel32(x, 1), 0xFF123456u);
        EXPECT_EQ(c.getValue("_redrawBuffers"), FieldValue(1.0)) << "scaled copies stale";
    }
    // The refused sizes leave the width at the 2 set last.
    testrig::expectRefused(c, {{"_width", 7e7}, {"_height", 3e8}}); // 17,500 blocks across; 6e8 pixels
    EXPECT_EQ(c.get_width(), 2);

    setMode(RenderMode::HARDWARE);
    Canvas none(100, 100);
    // Without blocks, only the stored width changes.
    none.setValue("_width", 50.0);
    EXPECT_EQ(none.get_width(), 50);
    EXPECT_TRUE(none.blocks().empty());
}

// The drawing functions looked up by name and called through the value.
TEST_F(BufferDraw, FunctionsByName) {
    using engine::FieldList;
    using engine::FieldMap;
    using engine::FieldValue;
    // byName returns a callable that takes a list of field values. Drawing a line returns an empty
    // value and lights the same pixels as the first line case.
    auto line = Draw::byName("line");
    ASSERT_TRUE(line);
    EXPECT_EQ((*line)({0.0, 0.0, 5.0, 2.0, double(0x00FF00)}), FieldValue{});
    EXPECT_EQ(lit(*target), (Pixels{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}));
    EXPECT_EQ(target->getPixel32(0, 0), 0xFF00FF00u);

    // The camera is copied: it holds after the caller's value is gone.
    auto other = BitmapData::create(20, 20, true, 0);
    (*Draw::byName("setTarget"))({other, FieldValue(platform::Point(10.7, 0)), std::string("normal")});
    EXPECT_EQ(Draw::target(), other);
    (*Draw::byName("circle"))({12.0, 5.0, 1.0});
    EXPECT_EQ(lit(*other), (Pixels{{2, 6}, {2, 4}, {3, 5}, {1, 5}}));

    engine::Entity e(5, 5);
    e.setHitbox(2, 2);
    (*Draw::byName("setTarget"))({target});
    target->fillRect(target->rect(), 0);
    (*Draw::byName("hitbox"))({static_cast<engine::Object*>(&e)});
    EXPECT_EQ(lit(*target), (Pixels{{5, 5}, {6, 5}, {5, 6}, {6, 6}}));

    // An unknown name gives an empty value, and the same name always gives the same value.
    EXPECT_FALSE(Draw::byName("lines"));
    EXPECT_EQ(Draw::byName("rect"), Draw::byName("rect")) << "one value per function";
    // Each entry has too few or too many values, a value of the wrong type, an unknown option key
    // or an ill-formed filter record. Each must throw invalid_argument naming the function.
    const std::vector<std::pair<const char*, FieldList>> wrong = {
        {"line", {0.0, 0.0, 5.0}},
        {"line", {0.0, 0.0, 5.0, 2.0, 1.0, 1.0}},
        {"hitbox", {std::string("entity")}},
        {"setTarget", {target, std::string("camera")}},
        {"setTarget", {target, FieldValue{}, std::string("sideways")}},
        {"text", {std::string("hi"), 0.0, 0.0, FieldList{std::string("size"), 12.0}}},
        {"text", {std::string("hi"), 0.0, 0.0, FieldMap{{"size", std::string("big")}}}},
        {"text", {std::string("hi"), 0.0, 0.0, FieldMap{{"sizes", 12.0}}}},
        {"text", {std::string("hi"), 0.0, 0.0, FieldMap{{"filters", 1.0}}}},
        {"text", {std::string("hi"), 0.0, 0.0, FieldMap{{"filters", FieldList{FieldMap{{"filter", std::string("blur")}}}}}}},
        {"text", {std::string("hi"), 0.0, 0.0,
                  FieldMap{{"filters", FieldList{FieldMap{{"filter", std::string("glow")}, {"distance", 4.0}}}}}}},
    };
    for (const auto& [name, args] : wrong) {
        SCOPED_TRACE(name);
        try {
            (*Draw::byName(name))(args);
            ADD_FAILURE() << "took wrong arguments";
        } catch (const std::invalid_argument& err) {
            EXPECT_EQ(err.what(), "Invalid arguments for function:" + std::string(name));
        }
    }

    // The text options as a record, filters included: a green glow (or shadow) around
    // white text, none without the filter.
    const auto greenAround = [&](const FieldValue& filters) {
        target->fillRect(target->rect(), 0);
        const FieldMap options{{"font", std::string("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")},
                               {"size", 12.0}, {"color", double(0xFFFFFF)}, {"filters", filters}};
        (*Draw::byName("text"))({std::string("hi"), 2.0, 0.0, options});
        int green = 0;
        for (int y = 0; y < target->height(); ++y)
            for (int x = 0; x < target->width(); ++x) {
                const auto p = target->getPixel32(x, y);
                green += (p >> 24) > 0 && (p & 0xFFFFFF) == 0x00FF00;
            }
        return green;
    };
    EXPECT_EQ(greenAround(FieldValue{}), 0);
    EXPECT_GT(greenAround(FieldList{FieldMap{{"filter", std::string("glow")}, {"color", double(0x00FF00)},
                                             {"blurX", 4.0}, {"blurY", 4.0}, {"strength", 2.0}}}),
              10);
    EXPECT_GT(greenAround(FieldList{FieldMap{{"filter", std::string("dropShadow")}, {"color", double(0x00FF00)},
                                             {"distance", 2.0}, {"hideObject", 0.0}}}),
              10);
}
