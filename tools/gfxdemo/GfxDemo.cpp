/*
 * Builds the graphics demo's single scene in init(). The background is checker stamps on layer 50,
 * the farthest. Nearer layers hold rows of robot images shown plain, flipped, scaled, tinted and
 * rotated, four sprite maps at rising rates and scales, a graphic list with shadow and star,
 * twelve additive glow tiles, glowing text, styled rich text and a thin bar. Every picture is
 * painted at start-up with vector Graphics into bitmaps. preRender() then runs each step, turning
 * the three rotated robots and fading the bar. It relies on init() having filled _spinning and
 * _pulse.
 */
#include "tools/gfxdemo/GfxDemo.hpp"

#include <cmath>
#include <string>

#include "engine/Core.hpp"
#include "engine/Scene.hpp"
#include "engine/graphics/Graphiclist.hpp"
#include "engine/graphics/Stamp.hpp"
#include "engine/graphics/Text.hpp"
#include "engine/graphics/atlas/AtlasData.hpp"
#include "engine/graphics/atlas/AtlasRegion.hpp"
#include "platform/GlowFilter.hpp"
#include "platform/Graphics.hpp"

namespace gfxdemo {

using engine::Core;
using engine::graphics::Graphiclist;
using engine::graphics::Image;
using engine::graphics::Spritemap;
using engine::graphics::Stamp;
using engine::graphics::Text;
using platform::BitmapData;
using platform::Graphics;

namespace {

const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Draws with vector graphics into a new transparent bitmap.
template <class Paint> std::shared_ptr<BitmapData> picture(int w, int h, Paint paint) {
    Graphics g;
    paint(g);
    // The shapes recorded by paint are rasterised into a new w by h bitmap that is transparent,
    // with every pixel 0.
    auto bmp = BitmapData::create(w, h, true, 0);
    g.drawInto(*bmp);
    return bmp;
}

// A little robot, facing right, so mirroring shows.
std::shared_ptr<BitmapData> robot() {
    return picture(40, 48, [](Graphics& g) {
        g.lineStyle(2, 0x1A1A2E);
        g.beginFill(0x4CC9F0);
        g.drawRoundRect(4, 10, 30, 26, 10);
        g.beginFill(0xF72585);
        g.drawRect(26, 16, 10, 8);  // the visor, on the right
        g.beginFill(0x7209B7);
        g.drawRect(8, 36, 8, 10);
        g.drawRect(22, 36, 8, 10);
        g.beginFill(0xFFD60A);
        g.drawCircle(19, 5, 4);
        g.endFill();
        g.lineStyle(2, 0x1A1A2E);
        // A one-pixel stroke joins the antenna ball, whose bottom is at y 5+4=9, to the body's top
        // edge at y 10.
        g.moveTo(19, 9);
        g.lineTo(19, 10);
    });
}

// Four frames of a ball bouncing inside a 32 by 32 cell.
std::shared_ptr<BitmapData> bounceSheet() {
    return picture(128, 32, [](Graphics& g) {
        // These are the ball's centre heights in the four frames. With radius 7, the lowest (24)
        // reaches y 31, the last row of the 32-pixel cell.
        const double ys[] = {8, 16, 24, 16};
        for (int f = 0; f < 4; ++f) {
            g.lineStyle(1, 0x333333);
            g.beginFill(0x222244, 0.6);
            // Half-pixel offsets centre the one-pixel frame line on pixel rows and columns. Cell f
            // spans x from f*32 to f*32+31.
            g.drawRect(f * 32 + 0.5, 0.5, 31, 31);
            g.beginFill(0xFF9F1C);
            g.drawCircle(f * 32 + 16, ys[f], 7);
            g.endFill();
        }
    });
}

std::shared_ptr<BitmapData> soft(std::uint32_t rgb) {
    return picture(32, 32, [rgb](Graphics& g) {
        // Eight discs at radii 16, 14, …, 2 are stacked, each at alpha 0.12. The centre lies under
        // all eight and the rim under one, so the colour fades outward.
        for (int r = 16; r > 0; r -= 2) {
            g.beginFill(rgb, 0.12);
            g.drawCircle(16, 16, r);
        }
        g.endFill();
    });
}

std::shared_ptr<BitmapData> checker() {
    // The bitmap is opaque, 50 by 50. The fill puts lighter 10-pixel squares in alternate cells.
    // Even rows of squares start at x 0 and odd rows at x 10, stepping by 20; row 1, for example,
    // fills x 10 and 30.
    auto bmp = BitmapData::create(50, 50, false, 0xFF2B2D42);
    for (int y = 0; y < 50; y += 10)
        for (int x = (y / 10 % 2) * 10; x < 50; x += 20) bmp->fillRect({double(x), double(y), 10, 10}, 0xFF3D405B);
    return bmp;
}

// Adds the text on layer 5 at (x, y) and also returns it.
std::shared_ptr<Text> label(engine::Scene& scene, const std::string& s, double x, double y, int size = 14) {
    engine::graphics::TextOptions o;
    o.font = kFont;
    o.size = size;
    o.color = 0xE0E0E0;
    auto t = std::make_shared<Text>(s, 0, 0, 0, 0, o);
    scene.addGraphic(t, 5, x, y);
    return t;
}

} // namespace

GfxDemo::GfxDemo() : engine::Engine(800, 600, 30, true) {}

void GfxDemo::init() {
    auto scene = std::make_shared<engine::Scene>();
    Core::set_scene(scene);
    engine::Scene& s = *scene;

    // Background: stamps of one checker tile, on the farthest layer.
    auto tile = checker();
    // Fifty-pixel stamps cover the 800 by 600 view in 16 columns by 12 rows. All of them share the
    // one tile bitmap.
    for (int y = 0; y < 600; y += 50)
        for (int x = 0; x < 800; x += 50) s.addGraphic(std::make_shared<Stamp>(tile), 50, x, y);

    auto bot = robot();
    label(s, "image", 40, 20);
    s.addGraphic(std::make_shared<Image>(bot, nullptr, "robot"), 10, 40, 50);
    label(s, "flipped", 130, 20);
    auto flipped = std::make_shared<Image>(bot, nullptr, "robot");
    flipped->set_flipped(true);
    s.addGraphic(flipped, 10, 130, 50);
    label(s, "scaled", 220, 20);
    auto scaled = std::make_shared<Image>(bot, nullptr, "robot");
    scaled->set_scale(2);
    s.addGraphic(scaled, 10, 220, 50);
    label(s, "tinted", 340, 20);
    auto tinted = std::make_shared<Image>(bot, nullptr, "robot");
    tinted->set_color(0xFF6060);
    tinted->set_alpha(0.8);
    s.addGraphic(tinted, 10, 340, 50);
    label(s, "rotated", 450, 20);
    for (int i = 0; i < 3; ++i) {
        auto r = std::make_shared<Image>(bot, nullptr, "robot");
        // The origin is set to the centre so the angle turns each robot about its middle. They
        // start at 0, 30 and 60 degrees and are kept for preRender.
        r->centerOrigin();
        r->angle = 30.0 * i;
        _spinning.push_back(r);
        s.addGraphic(r, 10, 480 + 90 * i, 90);
    }

    label(s, "sprite maps", 40, 170);
    for (int i = 0; i < 4; ++i) {
        auto sm = std::make_shared<Spritemap>(bounceSheet(), 32, 32);
        // The animation plays frames 0 to 3 of the 32 by 32 cells. For i = 0 to 3 the rate is 6,
        // 9, 12, 15 and the scale is 1, 1.5, 2, 2.5.
        sm->add("bounce", {0, 1, 2, 3}, 6 + 3 * i);
        sm->play("bounce");
        sm->set_scale(1 + 0.5 * i);
        s.addGraphic(sm, 10, 40 + 70 * i, 200);
    }

    label(s, "graphic list", 340, 170);
    auto list = std::make_shared<Graphiclist>();
    auto body = std::make_shared<Image>(bot, nullptr, "robot");
    auto shadow = std::make_shared<Image>(bot, nullptr, "robot");
    // The shadow is the same robot tinted black at 40% alpha and shifted 6 pixels right and down
    // from the body.
    shadow->set_color(0x000000);
    shadow->set_alpha(0.4);
    shadow->x = 6;
    shadow->y = 6;
    list->add(shadow);
    list->add(body);
    auto star = Image::createCircle(6, 0xFFD60A);
    star->x = 44;
    list->add(star);
    s.addGraphic(list, 10, 340, 200);

    label(s, "additive tiles", 480, 170);
    auto glowSheet = soft(0x3A86FF);
    // One atlas with additive blending covers the glow bitmap. All twelve images share a single
    // region spanning the whole 32 by 32 sheet.
    auto glow = engine::graphics::atlas::AtlasData::create(glowSheet);
    glow->set_blend(engine::graphics::atlas::AtlasData::BLEND_ADD);
    auto glowRegion = glow->createRegion({0, 0, 32, 32});
    for (int i = 0; i < 12; ++i) {
        auto img = std::make_shared<Image>(glowRegion);
        img->set_scale(2);
        // The tiles form 4 columns by 3 rows at 40-pixel spacing. Each is 64 pixels wide after
        // scaling, so neighbours overlap by 24 and the additive blend brightens the overlaps.
        s.addGraphic(img, 9, 470 + (i % 4) * 40, 190 + (i / 4) * 40);
    }

    engine::graphics::TextOptions big;
    big.font = kFont;
    big.size = 48;
    big.color = 0xFFFFFF;
    big.filters = platform::FilterList{std::make_shared<platform::GlowFilter>(0xFF006E, 1, 12, 12, 3, 2)};
    auto title = std::make_shared<Text>("Glowing text", 0, 0, 0, 0, big);
    s.addGraphic(title, 4, 200, 360);

    engine::graphics::TextOptions rich;
    rich.font = kFont;
    rich.size = 20;
    auto richText = std::make_shared<Text>("", 0, 0, 0, 0, rich);
    engine::graphics::StyleType gold;
    gold.color = 0xFFD60A;
    engine::graphics::StyleType pink;
    pink.color = 0xF72585;
    pink.size = 26;
    richText->addStyle("gold", gold);
    richText->addStyle("pink", pink);
    // The tags name the two styles added above. Text outside the tags keeps the 20-point base
    // options.
    richText->set_richText(std::string("Rich text with <gold>styled</gold> and <pink>bigger</pink> words"));
    s.addGraphic(richText, 4, 160, 460);

    _pulse = Image::createRect(760, 4, 0x4CC9F0);
    s.addGraphic(_pulse, 4, 20, 540);
}

void GfxDemo::preRender() {
    ++_steps;
    // Robot i turns 3*(i+1) degrees each step, that is 3, 6 and 9.
    for (std::size_t i = 0; i < _spinning.size(); ++i) _spinning[i]->angle += 3.0 * (static_cast<double>(i) + 1);
    // The alpha swings between 0 and 1 with a period of 20π, about 63 steps. The null check covers
    // a call made before init().
    if (_pulse) _pulse->set_alpha(0.5 + 0.5 * std::sin(_steps / 10.0));
}

} // namespace gfxdemo
