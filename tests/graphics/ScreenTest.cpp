/*
 * Checks the engine Screen in both render modes. In hardware mode it has no bitmaps, keeps a fixed
 * colour and cannot capture. In buffer mode bufferScreen makes an 8 by 4 screen with two bitmaps;
 * Core::buffer points at the one being drawn, swap moves it to the other, and redraw shows it.
 * Filters apply only to what is shown.
 */
#include "GraphicsFixture.hpp"

#include <cmath>

#include "engine/graphics/Image.hpp"
#include "platform/BitmapRenderer.hpp"
#include "platform/DropShadowFilter.hpp"

using namespace gfxtest;
using engine::Screen;

class ScreenTest : public GraphicsTest {
protected:
    // The screen in BUFFER mode at 8 by 4 pixels, with its two bitmaps made.
    Screen& bufferScreen() {
        setMode(RenderMode::BUFFER);
        Core::width = 8;
        Core::height = 4;
        Core::bounds = platform::Rectangle(0, 0, 8, 4);
        // resize must come after the sizes are set so that the bitmaps are made at 8 by 4.
        Core::screen->resize();
        return *Core::screen;
    }
};

TEST_F(ScreenTest, HardwareScreenHasNoBitmapsAndKeepsItsColour) {
    Screen& s = *Core::screen;
    EXPECT_TRUE(s.bitmaps().empty());
    EXPECT_EQ(Core::buffer, nullptr);
    EXPECT_FALSE(s.get_smoothing());
    s.set_color(0xFFFFFFFF);
    // The written white is not kept; the colour reads back as 0xFF202020.
    EXPECT_EQ(s.get_color(), 0xFF202020u);
    EXPECT_THROW(s.capture(), std::logic_error);
}

TEST_F(ScreenTest, ScalesAnglesAndTheViewTransform) {
    Screen& s = *Core::screen;
    s.set_scaleX(1);
    s.set_scaleY(3);
    s.needsResize = false;
    // Full scale is scale times the axis scale: 2 * 1 = 2 and 2 * 3 = 6. Writing the same scale
    // again leaves needsResize false.
    s.set_scale(2);
    EXPECT_EQ(s.fullScaleX, 2);
    EXPECT_EQ(s.fullScaleY, 6);
    EXPECT_TRUE(s.needsResize);
    s.needsResize = false;
    s.set_scale(2);
    EXPECT_FALSE(s.needsResize);
    s.set_scaleY(1);
    s.set_originX(400);
    s.set_originY(300);
    const auto at = [&](double x, double y) {
        const auto& m = s.matrix();
        return platform::Point(m.transformX(x, y), m.transformY(x, y));
    };
    // The numbers fit rotating and scaling about the origin, then shifting by the origin times the
    // scale. At angle 0, (10, 20) - (400, 300) = (-390, -280), times 2 gives (-780, -560), plus
    // (800, 600) gives (20, 40).
    EXPECT_EQ(at(10, 20), platform::Point(20, 40));
    s.set_angle(90);
    // The radians carry the opposite sign: 90 degrees gives -π/2.
    EXPECT_DOUBLE_EQ(s.angleRadians(), -M_PI / 2);
    EXPECT_NEAR(s.get_angle(), 90, 1e-12);
    s.set_angle(180);
    EXPECT_NEAR(at(400, 300).x, 800, 1e-9);
    EXPECT_NEAR(at(400, 300).y, 600, 1e-9);
    EXPECT_NEAR(at(0, 0).x, 1600, 1e-9);
    EXPECT_NEAR(at(0, 0).y, 1200, 1e-9);
    s.init();
}

TEST_F(ScreenTest, PointerInGamePixels) {
    Screen& s = *Core::screen;
    s.set_scale(2);
    // At scale 2, (101, 51) halves to (50.5, 25.5) and reads as (50, 25).
    stage.setMousePosition(101, 51);
    platform::Stage* old = Core::stage;
    // The pointer is read through Core::stage, so the test's stage is put in and the old one
    // restored.
    Core::stage = &stage;
    EXPECT_EQ(s.get_mouseX(), 50);
    EXPECT_EQ(s.get_mouseY(), 25);
    Core::stage = old;
}

TEST_F(ScreenTest, BufferModeSwapsTwoBitmapsAndCapturesACopy) {
    Screen& s = bufferScreen();
    s.resize();
    ASSERT_EQ(s.bitmaps().size(), 2u);
    EXPECT_EQ(s.sprite()->numChildren(), 2);
    EXPECT_EQ(Core::buffer, s.bitmaps()[0]->bitmapData);
    s.swap();
    EXPECT_EQ(Core::buffer, s.bitmaps()[1]->bitmapData);
    // redraw shows the bitmap Core::buffer now points at and hides the other.
    s.redraw();
    EXPECT_FALSE(s.bitmaps()[0]->visible);
    EXPECT_TRUE(s.bitmaps()[1]->visible);
    s.refresh();
    // refresh fills the buffer with the screen colour.
    EXPECT_EQ(Core::buffer->getPixel32(7, 3), 0xFF202020u);
    auto shot = s.capture();
    Core::buffer->fillRect(Core::bounds, 0xFFFFFFFF);
    // capture copies the buffer: filling the buffer white afterwards leaves the shot unchanged.
    EXPECT_EQ(shot->buffer()->getPixel32(0, 0), 0xFF202020u);
    Core::buffer.reset();
}

TEST_F(ScreenTest, BufferModeShowsTheScreenThroughItsFilters) {
    Screen& s = bufferScreen();
    Core::buffer->fillRect(Core::bounds, 0);
    Core::buffer->fillRect({1, 1, 2, 2}, 0xFFFFFFFF);
    // A sharp red shadow three pixels to the right.
    s.addFilter({std::make_shared<platform::DropShadowFilter>(3, 0, 0xFF0000, 1, 0, 0)});
    s.redraw();
    auto shown = [&] {
        auto frame = platform::BitmapData::create(8, 4, false, 0xFF000000);
        // Draws the screen's sprite, filters included, onto an opaque black frame.
        platform::BitmapRenderer::draw(*frame, *s.sprite());
        return frame;
    };
    auto frame = shown();
    EXPECT_EQ(frame->getPixel32(1, 1), 0xFFFFFFFFu);
    // The white square covers x 1 and 2, so its shadow falls on x 4 and 5 and x 6 stays black.
    EXPECT_EQ(frame->getPixel32(4, 1), 0xFFFF0000u) << "the shadow shows";
    EXPECT_EQ(frame->getPixel32(6, 1), 0xFF000000u);
    EXPECT_EQ(Core::buffer->getPixel32(4, 1), 0u) << "the buffer itself stays unfiltered";

    s.swap();
    s.resize(); // new bitmaps keep the list
    Core::buffer->fillRect(Core::bounds, 0);
    Core::buffer->fillRect({1, 1, 2, 2}, 0xFFFFFFFF);
    EXPECT_EQ(shown()->getPixel32(4, 1), 0xFFFF0000u);
    s.addFilter({});
    EXPECT_EQ(shown()->getPixel32(4, 1), 0xFF000000u) << "an empty list takes the filters off";
    Core::buffer.reset();
}
