/*
 * Paints controller button glyphs on canvases and hands each picture to the sink as a PNG. Small
 * helpers each draw one part in layers, so every later call covers the earlier ones: a bevelled
 * disc, a lettered disc, a shoulder or trigger outline, a stick cap, a pill button and a shape
 * button. sideGlyphs joins the shoulder and stick helpers for one side of a pad. write runs three
 * layouts in turn: Xbox-style files, PS-style files, and one sheet whose cells are painted at
 * fixed offsets. The only shared state is Fonts, which is asked for a display face at each size it
 * needs.
 */
#include "tools/assetgen/GlyphArt.hpp"

#include <string>

#include "tools/assetgen/Color.hpp"
#include "tools/assetgen/Widgets.hpp"

namespace assetgen {

namespace {

constexpr std::uint32_t kInk = Widgets::kInk;
constexpr std::uint32_t kBody = 0xFF3A4450;
constexpr std::uint32_t kBodyLight = 0xFF5A6674;
constexpr std::uint32_t kWhite = 0xFFF2F6FA;

// A round face button with a bevel; the symbol is drawn by the caller.
void disc(Canvas& c, double cx, double cy, double r, std::uint32_t rim) {
    // Layers from back to front: a shadow 1.5 px lower, the ink edge, then the rim colour 2 px in
    // and the body 5 px in. For r = 29 the rim band runs from radius 27 to 24.
    c.disc(cx, cy + 1.5, r, kInk);
    c.disc(cx, cy, r, kInk);
    c.disc(cx, cy, r - 2, rim);
    c.disc(cx, cy, r - 5, kBody);
    // The highlight is shifted up and left, and the next disc covers its centre again with body
    // colour, so only a crescent of light shows at the upper left.
    c.disc(cx - r * 0.15, cy - r * 0.2, r - 8, kBodyLight);
    c.disc(cx, cy, r - 8, kBody);
}

void letterButton(Canvas& c, Fonts& fonts, double cx, double cy, double r, std::uint32_t col, const std::string& letter) {
    disc(c, cx, cy, r, col);
    // The letter size is 1.1 times the radius, truncated: r = 29 gives 31.
    const Font& f = fonts.display(int(r * 1.1));
    // Subtracting half the line height centres the text vertically on cy.
    f.drawOutlined(c, int(cx), int(cy - f.lineHeight() / 2.0), letter, col, kInk, 2, Font::Align::Center);
}

// Shoulder bumper (flat) or trigger (tall) outline with a label.
void shoulder(Canvas& c, Fonts& fonts, int x, int y, int w, int h, bool trigger, const std::string& label,
              std::uint32_t accent) {
    // Triggers get corners of w/3. Bumpers use h/2, which makes fully rounded pill ends.
    if (trigger) {
        c.roundRect(x, y, w, h, w / 3, kInk);
        c.roundRect(x + 3, y + 3, w - 6, h - 6, w / 3 - 2, kBody);
        c.roundRect(x + 6, y + 6, w - 12, h / 3, w / 4, kBodyLight);
    } else {
        c.roundRect(x, y, w, h, h / 2, kInk);
        c.roundRect(x + 3, y + 3, w - 6, h - 6, h / 2 - 3, kBody);
        // The highlight strip starts and stops h/2 from each end, so it stays off the rounded
        // caps.
        c.fill(x + h / 2, y + 6, w - h, 3, kBodyLight);
    }
    // The accent stripe sits 7 px above the bottom edge and is drawn over both shapes.
    c.roundRect(x + 3, y + h - 7, w - 6, 3, 1, accent);
    // The label is half the shorter side: a 92 by 40 bumper gets size 20.
    const Font& f = fonts.display(std::min(h, w) / 2);
    f.drawOutlined(c, x + w / 2, y + (h - f.lineHeight()) / 2, label, kWhite, kInk, 2, Font::Align::Center);
}

// A stick seen from above with a letter on its cap.
void stick(Canvas& c, Fonts& fonts, double cx, double cy, double r, const std::string& label, std::uint32_t accent) {
    // Outer ink disc, a dark well and an accent ring, then a cap at 62% of the radius with its own
    // ink edge and light ring.
    c.disc(cx, cy, r, kInk);
    c.disc(cx, cy, r - 2, Color::rgb(0x23282F));
    c.ring(cx, cy, r - 4, 2, accent);
    c.disc(cx, cy, r * 0.62, kInk);
    c.disc(cx, cy, r * 0.62 - 2, kBody);
    c.ring(cx, cy, r * 0.62 - 4, 1, kBodyLight);
    const Font& f = fonts.display(int(r * 0.7));
    f.drawOutlined(c, int(cx), int(cy - f.lineHeight() / 2.0), label, kWhite, kInk, 2, Font::Align::Center);
    // Direction arrows around the cap.
    const double a = r - 5;
    c.polygon({cx, cy - a - 1, cx - 3, cy - a + 3, cx + 3, cy - a + 3}, kWhite);
    c.polygon({cx, cy + a + 1, cx - 3, cy + a - 3, cx + 3, cy + a - 3}, kWhite);
    c.polygon({cx - a - 1, cy, cx - a + 3, cy - 3, cx - a + 3, cy + 3}, kWhite);
    c.polygon({cx + a + 1, cy, cx + a - 3, cy - 3, cx + a - 3, cy + 3}, kWhite);
}

// A small pill button (back / select / start) with a symbol or word.
void pill(Canvas& c, Fonts& fonts, int x, int y, int w, int h, const std::string& label, int arrow) {
    c.roundRect(x, y, w, h, h / 2, kInk);
    c.roundRect(x + 3, y + 3, w - 6, h - 6, h / 2 - 3, kBody);
    // The sign of arrow picks the symbol: below zero points left, above zero points right, zero
    // draws none.
    if (arrow != 0) {
        const double cx = x + w / 2.0, cy = y + h / 2.0, s = h * 0.22;
        if (arrow < 0) c.polygon({cx - s, cy, cx + s, cy - s, cx + s, cy + s}, kWhite);
        else c.polygon({cx + s, cy, cx - s, cy - s, cx - s, cy + s}, kWhite);
    }
    if (!label.empty()) {
        const Font& f = fonts.display(h / 3);
        // The label is placed at the bottom inside the pill, leaving the upper part for a symbol.
        f.drawOutlined(c, x + w / 2, y + h - f.lineHeight() - 1, label, kWhite, kInk, 1, Font::Align::Center);
    }
}

void shapeButton(Canvas& c, int size, int shape, std::uint32_t col) {
    // r leaves a 2 px margin inside the square canvas.
    const double cx = size / 2.0, cy = size / 2.0, r = size / 2.0 - 2;
    disc(c, cx, cy, r, col);
    const double s = r * 0.42;
    // Draws a stroke by stamping discs in steps of 0.02 along the segment: ink at radius 3.2
    // first, then the button colour at radius 2.0, which leaves an ink edge.
    auto thick = [&](double x0, double y0, double x1, double y1) {
        for (double t = 0; t <= 1.0; t += 0.02) {
            c.disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, 3.2, kInk);
        }
        for (double t = 0; t <= 1.0; t += 0.02) c.disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, 2.0, col);
    };
    // Shapes 0, 1 and 2 are cross, circle and square. Any other value draws the triangle.
    switch (shape) {
    case 0: thick(cx - s, cy - s, cx + s, cy + s); thick(cx + s, cy - s, cx - s, cy + s); break; // cross
    case 1: c.ring(cx, cy, s + 3, 6.4, kInk); c.ring(cx, cy, s + 2, 4, col); break;            // circle
    case 2: thick(cx - s, cy - s, cx + s, cy - s); thick(cx + s, cy - s, cx + s, cy + s);       // square
            thick(cx + s, cy + s, cx - s, cy + s); thick(cx - s, cy + s, cx - s, cy - s); break;
    default: thick(cx, cy - s * 1.1, cx + s * 1.1, cy + s * 0.8); thick(cx + s * 1.1, cy + s * 0.8, cx - s * 1.1, cy + s * 0.8);
             thick(cx - s * 1.1, cy + s * 0.8, cx, cy - s * 1.1); break;                      // triangle
    }
}

// The bumper, trigger and stick pictures of one side of a pad layout.
struct Side {
    // Each file name is appended directly to the prefix passed to sideGlyphs.
    const char* bumperFile;
    const char* bumperLabel;
    const char* triggerFile;
    const char* triggerLabel;
    const char* stickFile;
    const char* stickLabel;
};

void sideGlyphs(AssetSink& sink, Fonts& fonts, const std::string& prefix, const Side& side, int triggerW,
                int triggerH, std::uint32_t accent) {
    // The bumper and stick canvases have fixed sizes. Only the trigger size comes from the caller.
    Canvas bumper(96, 48);
    shoulder(bumper, fonts, 2, 4, 92, 40, false, side.bumperLabel, accent);
    sink.png(prefix + side.bumperFile, bumper);
    Canvas trigger(triggerW, triggerH);
    shoulder(trigger, fonts, 2, 2, triggerW - 4, triggerH - 4, true, side.triggerLabel, accent);
    sink.png(prefix + side.triggerFile, trigger);
    Canvas st(64, 64);
    stick(st, fonts, 32, 32, 30, side.stickLabel, accent);
    sink.png(prefix + side.stickFile, st);
}

} // namespace

void GlyphArt::write(AssetSink& sink, Fonts& fonts) {
    const std::uint32_t green = Color::rgb(0x4CCB5A), red = Color::rgb(0xE8484A), blue = Color::rgb(0x3A8CE8),
                        yellow = Color::rgb(0xF2C230), teal = Widgets::kTeal, pink = Color::rgb(0xE86AB0);
    auto save = [&sink](const std::string& path, const Canvas& c) { sink.png(path, c); };
    // Xbox-style layout.
    const std::string xb = "assets/XboxButtons/xboxController";
    const struct { const char* name; const char* letter; std::uint32_t col; } faces[] = {
        {"ButtonA", "A", green}, {"ButtonB", "B", red}, {"ButtonX", "X", blue}, {"ButtonY", "Y", yellow}};
    for (const auto& f : faces) {
        Canvas c(64, 64);
        letterButton(c, fonts, 32, 31, 29, f.col, f.letter);
        save(xb + f.name + ".png", c);
    }
    sideGlyphs(sink, fonts, xb, {"LeftShoulder.png", "LB", "LeftTrigger.png", "LT", "LeftThumbstick.png", "L"}, 56, 64, teal);
    sideGlyphs(sink, fonts, xb, {"RightShoulder.png", "RB", "RightTrigger.png", "RT", "RightThumbstick.png", "R"}, 56, 64,
               teal);
    {
        Canvas back(64, 40), start(64, 40);
        // An empty label with arrow -1 or 1 gives a pill that shows only a left or right arrow.
        pill(back, fonts, 2, 2, 60, 36, "", -1);
        pill(start, fonts, 2, 2, 60, 36, "", 1);
        save(xb + "Back.png", back);
        save(xb + "Start.png", start);
    }
    // PS-style layout.
    const std::string ps = "assets/PS3_Button/";
    const struct { const char* name; int shape; std::uint32_t col; } shapes[] = {
        {"cross.png", 0, blue}, {"circle.png", 1, red}, {"square.png", 2, pink}, {"triangle.png", 3, green}};
    for (const auto& s : shapes) {
        Canvas c(64, 64);
        shapeButton(c, 64, s.shape, s.col);
        save(ps + s.name, c);
    }
    // PS triggers are 64 by 72, taller than the 56 by 64 Xbox ones.
    sideGlyphs(sink, fonts, ps, {"L1_Borderless.png", "L1", "L2_Borderless.png", "L2", "L3_Borderless.png", "L3"}, 64, 72,
               blue);
    sideGlyphs(sink, fonts, ps, {"R1_Borderless.png", "R1", "R2_Borderless.png", "R2", "R3_Borderless.png", "R3"}, 64, 72,
               blue);
    {
        Canvas select(80, 40), start(80, 40);
        pill(select, fonts, 2, 2, 76, 36, "SELECT", 0);
        // The symbols are drawn after the pill so they lie on top, above the words in its lower
        // part.
        select.fill(30, 10, 20, 8, kWhite);
        pill(start, fonts, 2, 2, 76, 36, "START", 0);
        start.polygon({32, 9, 32, 21, 48, 15}, kWhite);
        save(ps + "Select.png", select);
        save(ps + "start.png", start);
    }
    // The third layout on one sheet: cells at fixed rectangles.
    Canvas sheet(670, 376);
    const struct { int x; const char* letter; std::uint32_t col; } ou[] = {
        {11, "O", green}, {158, "U", blue}, {305, "Y", yellow}, {452, "A", red}};
    // The cells start 147 px apart in x at y 11. Each disc is centred 30 px into its cell with
    // radius 28.
    for (const auto& b : ou) letterButton(sheet, fonts, b.x + 30, 11 + 30, 28, b.col, b.letter);
    {
        // Button 14: the system/menu button.
        disc(sheet, 599 + 30, 41, 28, teal);
        // Three white bars 8 px apart make the menu symbol on this disc.
        for (int k = 0; k < 3; ++k) sheet.roundRect(599 + 17, 30 + k * 8, 26, 4, 2, kWhite);
    }
    stick(sheet, fonts, 11 + 30, 113 + 30, 29, "L", teal);
    stick(sheet, fonts, 11 + 30, 213 + 30, 29, "R", teal);
    const struct { int x; const char* label; bool trigger; } sh[] = {
        {15, "R1", false}, {125, "L1", false}, {232, "R2", true}, {343, "L2", true}};
    // Each shoulder is inset by 1 px from its cell corner in the bottom row at y 307.
    for (const auto& s : sh) shoulder(sheet, fonts, s.x + 1, 307 + 1, 95, 56, s.trigger, s.label, teal);
    sink.png("assets/OUYA_BUTTONS.png", sheet);
}

} // namespace assetgen
