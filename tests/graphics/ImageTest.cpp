#include "GraphicsFixture.hpp"

#include <cmath>

#include "engine/graphics/Image.hpp"
#include "engine/graphics/Stamp.hpp"
#include "engine/graphics/atlas/AtlasRegion.hpp"
#include "tests/common/MembersByName.hpp"

using namespace gfxtest;
using engine::graphics::Image;
using engine::graphics::Stamp;
using engine::graphics::atlas::Atlas;
using platform::Point;
using platform::Rectangle;

namespace {
// The tile record of the only tile drawn: x, y, index, a, b, c, d, r, g, b, alpha.
std::vector<double> onlyRecord(const std::vector<platform::RecordingRenderer::TileDraw>& d) {
    EXPECT_EQ(d.size(), 1u);
    if (d.empty()) return {};
    EXPECT_EQ(d[0].count, 11);
    return d[0].data;
}
} // namespace

using TilePathImage = GraphicsTest;

TEST_F(TilePathImage, PositionsAreFlooredAfterTheFullScale) {
    struct Case { double x, y, fullScale; double wantX, wantY; };
    for (const Case c : {Case{10.7, -0.5, 1, 10, -1}, Case{10.7, 3.2, 2, 21, 6}}) {
        Core::screen->set_scale(c.fullScale);
        Image image(sheet(4, 4), nullptr, "pic");
        image.renderAtlas(0, Point(c.x, c.y), Point(0, 0));
        const auto r = onlyRecord(draws());
        EXPECT_EQ(r[0], c.wantX);
        EXPECT_EQ(r[1], c.wantY);
        EXPECT_EQ(r[3], c.fullScale);
        EXPECT_EQ(r[6], c.fullScale);
        AtlasData::startTarget(sprite);
    }
}

TEST_F(TilePathImage, FlipColourAlphaAndScaleReachTheRecord) {
    Core::_bitmap["pic.png"] = sheet(4, 4);
    Image image(std::string("pic.png"));  // named by its asset path: it mirrors
    image.set_flipped(true);
    image.scaleX = 2;
    image.originX = 1;
    image.set_color(0x336699);
    image.set_alpha(0.5);
    image.renderAtlas(0, Point(100, 50), Point(10, 0));
    const auto r = onlyRecord(draws());
    // x = 100 - 1*2 - 10 + 4 (width) * 2 = 96, drawn with a negative scale.
    EXPECT_EQ(r[0], 96);
    EXPECT_EQ(r[1], 50);
    EXPECT_EQ(r[3], -2);
    EXPECT_EQ(r[6], 1);
    EXPECT_DOUBLE_EQ(r[7], 0x33 / 255.0);
    EXPECT_DOUBLE_EQ(r[8], 0x66 / 255.0);
    EXPECT_DOUBLE_EQ(r[9], 0x99 / 255.0);
    EXPECT_EQ(r[10], 0.5);
}

TEST_F(TilePathImage, RotatedPicturesTruncateTowardZero) {
    Core::screen->set_scale(2);
    Image image(sheet(4, 4), nullptr, "pic");
    image.angle = 90;
    image.renderAtlas(0, Point(-10.7, 5.3), Point(0, 0));
    const auto r = onlyRecord(draws());
    EXPECT_EQ(r[0], -21);  // trunc(-21.4)
    EXPECT_EQ(r[1], 10);   // trunc(10.6)
    EXPECT_NEAR(r[3], 0, 1e-12);
    EXPECT_DOUBLE_EQ(r[4], -2);
    EXPECT_DOUBLE_EQ(r[5], 2);
    EXPECT_NEAR(r[6], 0, 1e-12);
}

TEST_F(TilePathImage, UnnamedAtlasImagesDoNotMirrorAndMakersCheckSizes) {
    auto region = Atlas::loadImageAsRegion(sheet(4, 4));
    Image image(region);
    image.set_flipped(true);
    EXPECT_FALSE(image.get_flipped());
    auto clip = std::make_shared<Rectangle>(1, 1, 0, 0);
    Image clipped(region, clip);
    EXPECT_EQ(*clip, Rectangle(1, 1, 4, 4));
    EXPECT_EQ(clipped.region()->rect(), Rectangle(1, 1, 3, 3));
    EXPECT_THROW(Image::createRect(0, 5), std::invalid_argument);
    EXPECT_NO_THROW(Image::createRect(-3, 5));
    EXPECT_THROW(Image::createCircle(0), std::invalid_argument);
    EXPECT_THROW(Image(std::string("no-such.png")), std::invalid_argument);
    Image a(region);
    a.set_alpha(1.5);
    EXPECT_EQ(a.get_alpha(), 1);
    a.set_alpha(-0.2);
    EXPECT_EQ(a.get_alpha(), 0);
}

TEST_F(TilePathImage, StampsFloorAndIgnoreTint) {
    Stamp stamp(sheet(4, 4), 5, 7);
    stamp.renderAtlas(0, Point(-5.5, 50), Point(10, 0));
    const auto r = onlyRecord(draws());
    EXPECT_EQ(std::vector<double>(r.begin(), r.begin() + 2), (std::vector<double>{-11, 57}));
    EXPECT_EQ(std::vector<double>(r.begin() + 3, r.end()), (std::vector<double>{1, 0, 0, 1, 1, 1, 1, 1}));
    EXPECT_EQ(stamp.get_width(), 4);
}

using BitmapPathImage = GraphicsTest;

TEST_F(BitmapPathImage, CopiesWithMergeTintsAndMirrorsTheClippedPart) {
    setMode(RenderMode::BUFFER);
    auto src = platform::BitmapData::create(4, 1, true, 0);
    const std::uint32_t px[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80FFFFFF};
    for (int i = 0; i < 4; ++i) src->setPixel32(i, 0, px[i]);
    Core::_bitmap["strip.png"] = src;
    auto clip = std::make_shared<Rectangle>(0, 0, 2, 1);
    Image image(std::string("strip.png"), clip);
    platform::BitmapData target(4, 1, true, 0xFF000000);
    image.render(target, Point(1, 0), Point(0, 0));
    EXPECT_EQ(target.getPixel32(0, 0), 0xFF000000u);
    EXPECT_EQ(target.getPixel32(1, 0), 0xFFFF0000u);
    EXPECT_EQ(target.getPixel32(2, 0), 0xFF00FF00u);
    // Flipped: the same part of the picture, mirrored (green then red).
    image.set_flipped(true);
    image.render(target, Point(0, 0), Point(0, 0));
    EXPECT_EQ(target.getPixel32(0, 0), 0xFF00FF00u);
    EXPECT_EQ(target.getPixel32(1, 0), 0xFFFF0000u);
    image.set_color(0xFF0000);
    EXPECT_TRUE(image.hasTint());
    EXPECT_EQ(image.buffer()->getPixel32(0, 0), 0xFF000000u);
    image.set_color(0xFFFFFF);
    EXPECT_FALSE(image.hasTint());
    EXPECT_EQ(image.buffer()->getPixel32(0, 0), 0xFF00FF00u);
}

// Images of bitmaps given without a name each mirror their own bitmap, also when one of
// them was mirrored first, and also for a bitmap made later where a released one lay.
TEST_F(BitmapPathImage, UnnamedBitmapsMirrorTheirOwnPicture) {
    setMode(RenderMode::BUFFER);
    auto strip = [](std::uint32_t left, std::uint32_t right) {
        auto b = platform::BitmapData::create(2, 1, true, 0);
        b->setPixel32(0, 0, left);
        b->setPixel32(1, 0, right);
        return b;
    };
    constexpr std::uint32_t red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF, white = 0xFFFFFFFF;
    auto redGreen = strip(red, green);
    Image a(redGreen), b(strip(blue, white)), again(redGreen);
    struct Case {
        Image* image;
        std::uint32_t left, right; // of the mirrored buffer
    };
    for (const Case& c : {Case{&a, green, red}, Case{&b, white, blue}, Case{&again, green, red}}) {
        c.image->set_flipped(true);
        EXPECT_EQ(c.image->buffer()->getPixel32(0, 0), c.left);
        EXPECT_EQ(c.image->buffer()->getPixel32(1, 0), c.right);
    }
    EXPECT_EQ(again.source(), a.source()) << "one bitmap, one mirror";
    b.set_flipped(false);
    EXPECT_EQ(b.buffer()->getPixel32(0, 0), blue) << "back to the picture itself";

    for (int round = 0; round < 2; ++round) { // released bitmaps take their mirrors with them
        Image fresh(strip(white, round ? red : blue));
        fresh.set_flipped(true);
        EXPECT_EQ(fresh.buffer()->getPixel32(0, 0), round ? red : blue) << round;
    }
}

// Every member of Image that Graphic does not declare, by name: what is made from the
// picture read only (the picture and its clip: next test), the colour's parts, the tint
// and the scale plain stores, the blend mode by its name (null while none is set), the
// flip state through its setter.
TEST_F(BitmapPathImage, EveryMemberByName) {
    using engine::FieldValue;
    setMode(RenderMode::BUFFER);
    auto strip = platform::BitmapData::create(4, 1);
    Image image(strip, std::make_shared<Rectangle>(1, 0, 2, 1), "strip");
    image.set_flipped(true);
    const auto picture = [](const std::shared_ptr<platform::BitmapData>& b) { return FieldValue(b); };
    EXPECT_EQ(image.getValue("_sourceRect"), FieldValue(Rectangle(1, 0, 2, 1)));
    EXPECT_EQ(image.getValue("_source"), picture(image.source()));
    testrig::expectReadOnly(image, {
        {"clipRect", Rectangle(1, 0, 2, 1)}, {"_flip", picture(strip)},
        {"_buffer", picture(image.buffer())}, {"_bufferRect", Rectangle(0, 0, 2, 1)},
        {"_region", FieldValue{}}, {"_class", std::string("strip")},
        {"width", 2.0}, {"height", 1.0},
    });
    EXPECT_EQ(image.getValue("_flipped"), FieldValue(1.0));
    EXPECT_NE(image.source(), strip) << "flipped: the source is the mirror";
    EXPECT_NE(std::get<platform::EventDispatcher*>(image.getValue("_bitmap")), nullptr) << "the display bitmap";
    testrig::expectWritable(image, {
        {"angle", 30.0}, {"scaleX", 2.0}, {"scaleY", 0.5}, {"originX", 1.0}, {"originY", -1.0},
        {"smooth", 1.0},
        {"blend", std::string("add")}, {"blend", std::string("hardlight")}, {"blend", FieldValue{}},
        {"blend", std::string("multiply")},
        {"_alpha", 0.5}, {"_color", double(0x123456)}, {"_red", 0.25}, {"_green", 0.5}, {"_blue", 0.75},
        {"_colorTransform", platform::ColorTransform(0.5, 1, 1, 1)},
        {"_tint", platform::ColorTransform(1, 0, 0, 1)}, {"_tint", FieldValue{}},
        {"_matrix", platform::Matrix(2, 0, 0, 2, 5, 6)}, {"_scale", 3.0},
        {"alpha", 1.0}, {"color", double(0xFFFFFF)}, {"scale", 2.0}, {"flipped", 0.0}, {"_flipped", 1.0},
        {"_flipped", 0.0},
        {"scaledWidth", 8.0}, {"scaledHeight", 4.0},
    });
    EXPECT_EQ(image.blend, platform::BlendMode::MULTIPLY);
    EXPECT_EQ(image.source(), strip) << "flipped and _flipped went through the setter";
    EXPECT_EQ(Core::matrix, platform::Matrix(2, 0, 0, 2, 5, 6)) << "_matrix is the engine's scratch matrix";
    testrig::expectRefused(image, {{"blend", std::string("glow")}, {"blend", 2.0}, {"_tint", 1.0},
                                   {"_matrix", FieldValue{}}});
    EXPECT_EQ(image.blend, platform::BlendMode::MULTIPLY) << "a refused value changes nothing";
}

// The picture and its clip written by name on the bitmap path: the buffer is made
// again and shows the part written, tinted as before. A clip is cut to the picture (a
// side of 0 taking the picture's first, as the constructor does); a picture keeps the
// clip where it lies on it, or shows whole where none of it does. Each case starts
// from a 4 x 1 strip showing (1, 0, 2, 1), tinted without blue.
TEST_F(BitmapPathImage, PictureAndClipByName) {
    using engine::FieldValue;
    using Picture = std::shared_ptr<platform::BitmapData>;
    setMode(RenderMode::BUFFER);
    const auto strip = [](int width) {
        auto b = platform::BitmapData::create(width, 1, true, 0);
        for (int i = 0; i < width; ++i) b->setPixel32(i, 0, 0xFF0000FFu | (0x10u * (i + 1)) << 16);
        return b;
    };
    const Picture two = strip(2), one = strip(1);
    struct Case {
        const char* member;
        FieldValue value;
        Picture shown; // null: the strip it started with
        Rectangle clip;
    };
    const Case cases[] = {
        {"_sourceRect", Rectangle(0, 0, 3, 1), nullptr, Rectangle(0, 0, 3, 1)},
        {"_sourceRect", Rectangle(2, -1, 5, 3), nullptr, Rectangle(2, 0, 2, 1)},
        {"_sourceRect", Rectangle(3, 0, 0, 0), nullptr, Rectangle(3, 0, 1, 1)},
        {"_source", two, two, Rectangle(1, 0, 1, 1)},
        {"_source", one, one, Rectangle(0, 0, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.member << ", case " << &c - cases);
        const Picture start = strip(4);
        const Picture shown = c.shown ? c.shown : start;
        Image image(start, std::make_shared<Rectangle>(1, 0, 2, 1), "strip");
        image.set_color(0xFFFF00);
        image.setValue(c.member, c.value);
        EXPECT_EQ(image.source(), shown);
        EXPECT_EQ(image.getValue("_sourceRect"), FieldValue(c.clip));
        ASSERT_EQ(image.get_width(), static_cast<int>(c.clip.width));
        for (int i = 0; i < image.get_width(); ++i)
            EXPECT_EQ(image.buffer()->getPixel32(i, 0), shown->getPixel32(static_cast<int>(c.clip.x) + i, 0) & ~0xFFu)
                << "pixel " << i;
    }

    // Written while flipped, a picture is the source shown (the mirrored one); its
    // mirror shows once unflipped, never the mirror of the picture before it.
    Image image(strip(4), nullptr, "strip");
    image.set_flipped(true);
    image.setValue("_source", two);
    EXPECT_EQ(image.buffer()->getPixel32(0, 0), two->getPixel32(0, 0));
    image.set_flipped(false);
    EXPECT_EQ(image.buffer()->getPixel32(0, 0), two->getPixel32(1, 0));
    image.set_flipped(true);
    EXPECT_EQ(image.source(), two);

    testrig::expectRefused(image, {{"_source", FieldValue{}}, {"_sourceRect", Rectangle(4, 0, 2, 1)},
                                   {"_sourceRect", Rectangle(0, 0, -1, 1)},
                                   {"_sourceRect", Rectangle(std::nan(""), 0, 1, 1)}});
    EXPECT_EQ(image.source(), two) << "a refused value changes nothing";
    EXPECT_EQ(image.get_clipRect(), Rectangle(0, 0, 2, 1));
}

// On the tile path the region drawn reads as an engine object; the picture and its
// clip, cut into the region when the image was made, refuse writes.
TEST_F(TilePathImage, RegionByName) {
    Image image(sheet(4, 4), nullptr, "pic");
    ASSERT_TRUE(image.region());
    testrig::expectReadOnly(image, {{"_region", std::shared_ptr<engine::Object>(image.region())}});
    EXPECT_EQ(image.getValue("_source"), engine::FieldValue{});
    testrig::expectRefused(image, {{"_source", sheet(2, 2)}, {"_sourceRect", Rectangle(0, 0, 2, 2)}});
    EXPECT_EQ(image.get_clipRect(), Rectangle(0, 0, 4, 4));
}
using MissingPicture = GraphicsTest;

// A picture that cannot be had names its file, on both render paths and for both graphics.
TEST_F(MissingPicture, ErrorNamesTheFile) {
    const std::string expected = "assets/UI/no-such.png: Invalid source image.";
    for (RenderMode mode : {RenderMode::HARDWARE, RenderMode::BUFFER}) {
        setMode(mode);
        for (int kind = 0; kind < 2; ++kind) {
            try {
                if (kind == 0) Image(std::string("assets/UI/no-such.png"));
                else Stamp(std::string("assets/UI/no-such.png"));
                ADD_FAILURE() << "no error, kind " << kind;
            } catch (const std::invalid_argument& e) {
                EXPECT_EQ(std::string(e.what()), expected) << "kind " << kind;
            }
        }
    }
    // A null bitmap has no file to name.
    try {
        Stamp(std::shared_ptr<platform::BitmapData>());
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()), "Invalid source image.");
    }
}
