#include "tools/assetgen/InterfaceArt.hpp"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "tools/assetgen/Color.hpp"
#include "tools/assetgen/Palette.hpp"
#include "tools/assetgen/Random.hpp"
#include "tools/assetgen/Widgets.hpp"

namespace assetgen {

namespace {

using W = Widgets;
constexpr double kPi = std::numbers::pi;

// The era-flip emblem: a ring split into a cool and a warm half around an
// hourglass, centred on (cx, cy) with outer radius r.
void emblem(Canvas& c, double cx, double cy, double r) {
    const Palette& now = Palette::of(false);
    const Palette& then = Palette::of(true);
    c.disc(cx, cy, r + 2, W::kInk);
    for (int y = int(cy - r); y <= int(cy + r); ++y)
        for (int x = int(cx - r); x <= int(cx + r); ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (d > r) continue;
            const bool left = (x + 0.5 - cx) + (y + 0.5 - cy) * 0.35 < 0;
            const double t = d / r;
            std::uint32_t col = left ? Color::mix(now.accentGlow, now.wall, t * 0.9) : Color::mix(then.accentGlow, then.mid, t * 0.9);
            if (d > r - 3) col = left ? now.accent : then.accent;
            c.blend(x, y, col);
        }
    // Hourglass.
    const double h = r * 0.62, w = r * 0.42;
    c.polygon({cx - w, cy - h, cx + w, cy - h, cx, cy}, Color::withAlpha(W::kInk, 220));
    c.polygon({cx - w, cy + h, cx + w, cy + h, cx, cy}, Color::withAlpha(W::kInk, 220));
    c.polygon({cx - w + 2, cy - h + 2, cx + w - 2, cy - h + 2, cx, cy - 1}, W::kPaper);
    c.polygon({cx - w + 2, cy + h - 2, cx + w - 2, cy + h - 2, cx, cy + 1}, W::kPaper);
    c.polygon({cx - w * 0.5, cy - h * 0.55, cx + w * 0.5, cy - h * 0.55, cx, cy}, now.accent);
    c.polygon({cx - w + 3, cy + h - 2, cx + w - 3, cy + h - 2, cx, cy + h * 0.35}, then.accent);
    c.fill(int(cx - w - 2), int(cy - h - 3), int(2 * w + 5), 3, W::kInk);
    c.fill(int(cx - w - 2), int(cy + h), int(2 * w + 5), 3, W::kInk);
    // Flip arrows around the ring.
    for (int k = 0; k < 2; ++k) {
        const double a0 = k ? 0.15 * kPi : 1.15 * kPi;
        for (int i = 0; i < 14; ++i) {
            const double a = a0 + i * 0.045;
            c.disc(cx + (r + 6) * std::cos(a), cy + (r + 6) * std::sin(a), 1.4, k ? then.accentGlow : now.accentGlow);
        }
        const double a = a0 + 14 * 0.045;
        const double ax = cx + (r + 6) * std::cos(a), ay = cy + (r + 6) * std::sin(a);
        const double tx = -std::sin(a), ty = std::cos(a);
        c.polygon({ax + tx * 5, ay + ty * 5, ax - ty * 4, ay + tx * 4, ax + ty * 4, ay - tx * 4},
                  k ? then.accentGlow : now.accentGlow);
    }
}

void playSymbol(Canvas& c, int x, int y, int size, W::State state) {
    const double cx = x + size / 2.0, cy = y + size / 2.0 + (state == W::State::Down ? 1 : 0);
    const double r = size / 2.0 - 2;
    c.disc(cx, cy, r + 1.5, W::kInk);
    c.disc(cx, cy, r, state == W::State::Over ? W::kTealGlow : W::kTeal);
    c.disc(cx, cy, r - 3, state == W::State::Down ? W::kSlate : W::kSlateLight);
    const double s = r * 0.55;
    c.polygon({cx - s * 0.6, cy - s, cx - s * 0.6, cy + s, cx + s, cy}, state == W::State::Over ? W::kAmberGlow : W::kPaper);
}

} // namespace

void InterfaceArt::write(AssetSink& sink, Fonts& fonts) {
    title(sink, fonts);
    menuBackground(sink, fonts);
    buttons(sink, fonts);
    pausePanel(sink, fonts);
    popups(sink, fonts);
    bars(sink);
}

void InterfaceArt::title(AssetSink& sink, Fonts& fonts) {
    // Transparent but for the emblem (the logo hit area 295..495 by 0..64) and
    // the name; the Play button (300..500 by 315..375) and the top-right icons stay clear.
    Canvas c(800, 600);
    emblem(c, 395, 37, 27); // its flip arrows reach 6 px beyond the ring: clear of the top edge
    const Font& big = fonts.display(96);
    const std::string name = "Epochflip";
    const int y = 78;
    Canvas mask = big.mask(name, 0);
    Canvas outer = big.mask(name, 5);
    const int x = 400 - mask.width() / 2;
    // Drop shadow, outline, then the letters: "Epoc" cool, "hflip" warm. The colours
    // change between two letters, so no letter carries a sliver of the other colour.
    const int cut = big.textWidth("Epoc");
    Canvas shadow(800, 600);
    shadow.blit(outer, x - 5 + 6, y - 5 + 7);
    c.glowFrom(shadow, 4, Color::withAlpha(0x000000, 200), 1.6);
    for (int j = 0; j < outer.height(); ++j)
        for (int i = 0; i < outer.width(); ++i) {
            const std::uint32_t a = Color::alpha(outer.get(i, j));
            if (a) c.blend(x - 5 + i, y - 5 + j, Color::withAlpha(W::kInk, int(a)));
        }
    const Palette& now = Palette::of(false);
    const Palette& then = Palette::of(true);
    for (int j = 0; j < mask.height(); ++j)
        for (int i = 0; i < mask.width(); ++i) {
            const std::uint32_t a = Color::alpha(mask.get(i, j));
            if (!a) continue;
            const double v = double(j) / mask.height();
            const bool cool = i < cut;
            const std::uint32_t topC = cool ? now.accentGlow : then.accentGlow;
            const std::uint32_t botC = cool ? now.accent : then.accent;
            const std::uint32_t col = Color::mix(topC, botC, std::clamp((v - 0.25) * 1.6, 0.0, 1.0));
            c.blend(x + i, y + j, Color::withAlpha(col, int(a)));
        }
    // Tag line.
    const Font& small = fonts.display(20);
    small.drawOutlined(c, 400, y + mask.height() + 4, "one scientist  \xC2\xB7  two eras  \xC2\xB7  no witnesses", W::kPaper,
                       W::kInk, 2, Font::Align::Center);
    sink.png("assets/UI/Title.png", c);

    // Controls hint, 125 by 163 at (675, 437) on the first level.
    Canvas m(125, 163);
    W::panel(m, 0, 0, 125, 163, 8, Color::withAlpha(W::kSlate, 215), W::kTeal);
    const Font& keys = fonts.pixel(16);
    const Font& label = fonts.display(13);
    struct Row { const char* keyA; const char* keyB; const char* text; };
    const Row rows[] = {{"\xE2\x86\x90", "\xE2\x86\x92", "Move"}, {"W", "\xE2\x86\x91", "Jump"}, {"X", nullptr, "Interact"},
                        {"Z", nullptr, "Epochflip"}, {"P", nullptr, "Pause"}};
    int ry = 8;
    for (const Row& r : rows) {
        W::keycap(m, 19, ry + 11, 22, 22, keys, r.keyA);
        if (r.keyB) W::keycap(m, 43, ry + 11, 22, 22, keys, r.keyB);
        label.drawOutlined(m, r.keyB ? 58 : 36, ry + 3, r.text, W::kPaper, W::kInk, 1);
        ry += 30;
    }
    sink.png("assets/UI/movement.png", m);
}

void InterfaceArt::menuBackground(AssetSink& sink, Fonts& fonts) {
    // Opaque and light: the controller screen writes black text straight onto it.
    (void)fonts;
    Canvas c(800, 600, 0xFFFFFFFF);
    const std::uint32_t coolTop = Color::rgb(0xDDEBF2), coolBottom = Color::rgb(0xB9D3E0);
    const std::uint32_t warmTop = Color::rgb(0xF4E6C8), warmBottom = Color::rgb(0xE2C69A);
    Random rng(42);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const double v = y / 599.0;
            // The seam between the eras runs diagonally and is softened over 40 pixels.
            const double seam = 400 + (y - 300) * 0.35;
            const double t = std::clamp((x - seam) / 40.0 + 0.5, 0.0, 1.0);
            std::uint32_t col = Color::mix(Color::mix(coolTop, coolBottom, v), Color::mix(warmTop, warmBottom, v), t);
            // Blueprint grid on the present side, paper fibres on the past side.
            if (t < 0.5 && (x % 25 == 0 || y % 25 == 0)) col = Color::mix(col, Color::rgb(0x7FA8C0), 0.35);
            if (t < 0.5 && (x % 100 == 0 || y % 100 == 0)) col = Color::mix(col, Color::rgb(0x5C8AA8), 0.4);
            if (t >= 0.5 && rng.below(9) == 0) col = Color::shade(col, 0.96);
            c.set(x, y, col);
        }
    // Faint clock face over the seam.
    for (int k = 0; k < 60; ++k) {
        const double a = k * kPi / 30;
        const double r0 = k % 5 ? 250 : 236;
        for (double r = r0; r < 258; r += 0.5)
            c.blend(int(400 + r * std::cos(a)), int(300 + r * std::sin(a)), Color::withAlpha(0x3A4A58, 26));
    }
    c.ring(400, 300, 262, 2, Color::withAlpha(0x3A4A58, 30));
    // Silhouettes at the bottom: the laboratory on the present side, the
    // family house on the past side.
    const std::uint32_t cool = Color::withAlpha(0x4C6E88, 70), warm = Color::withAlpha(0x8A6440, 70);
    c.blendRect(0, 560, 480, 40, cool);
    c.blendRect(30, 520, 150, 8, cool);                       // bench top
    c.blendRect(40, 528, 8, 32, cool); c.blendRect(160, 528, 8, 32, cool);
    for (int k = 0; k < 4; ++k) {                         // flasks on the bench
        const double x = 55 + k * 30;
        c.blendRect(int(x) - 2, 494 - k % 2 * 8, 5, 14, cool);
        c.polygon({x - 10, 520, x + 10, 520, x + 3, 506 - k % 2 * 8.0, x - 3, 506 - k % 2 * 8.0}, cool);
    }
    c.blendRect(220, 430, 70, 130, cool);                      // cabinet machine
    for (int y = 445; y < 550; y += 15) c.blendRect(230, y, 50, 6, Color::withAlpha(0x4C6E88, 40));
    c.blendRect(320, 470, 40, 90, cool);
    c.ring(340, 495, 12, 3, Color::withAlpha(0x4C6E88, 60));
    c.blendRect(560, 570, 240, 30, warm);
    c.blendRect(590, 470, 150, 100, warm);                     // house
    c.polygon({575, 472, 665, 400, 755, 472}, warm);      // roof
    c.blendRect(710, 410, 16, 40, warm);                       // chimney
    for (int wx : {610, 690}) c.blendRect(wx, 490, 28, 30, Color::withAlpha(0xF6E6C0, 90));
    c.blendRect(652, 510, 26, 60, Color::withAlpha(0x6A4A2A, 60)); // front door
    c.disc(775, 500, 26, warm);                           // tree
    c.blendRect(771, 520, 8, 50, warm);
    sink.png("assets/Menu/Menu.png", c);
}

void InterfaceArt::buttons(AssetSink& sink, Fonts& fonts) {
    const W::State states[3] = {W::State::Normal, W::State::Down, W::State::Over};
    {
        Canvas c(600, 60);
        const Font& f = fonts.display(30);
        for (int i = 0; i < 3; ++i) W::labelButton(c, i * 200 + 2, 2, 196, 56, states[i], f, "Play");
        sink.png("assets/Menu/buttonPlay.png", c);
    }
    {
        Canvas c(300, 150);
        const Font& f = fonts.display(16);
        const char* labels[5] = {"Resume", "Restart", "Music", "Sound", "Menu"};
        for (int row = 0; row < 5; ++row)
            for (int i = 0; i < 3; ++i) W::labelButton(c, i * 100 + 1, row * 30 + 1, 98, 28, states[i], f, labels[row]);
        sink.png("assets/UI/button2.png", c);
    }
    {
        // 0 sound on, 1 sound muted, 2 music on, 3 music muted, 4 pause, 5 pause pressed, 6 pause hovered.
        Canvas c(175, 25);
        for (int i = 0; i < 7; ++i) {
            const W::State s = i == 5 ? W::State::Down : (i == 6 ? W::State::Over : W::State::Normal);
            W::button(c, i * 25, 0, 25, 25, s);
        }
        const std::uint32_t ic = W::kPaper;
        for (int k = 0; k < 2; ++k) { // speaker
            const int x = k * 25;
            c.fill(x + 5, 10, 3, 5, ic);
            c.polygon({x + 7.0, 10.0, x + 12.0, 5.5, x + 12.0, 19.5, x + 7.0, 15.0}, ic);
        }
        // Sound waves right of the speaker on the "on" face.
        for (int y = 4; y < 21; ++y)
            for (int x = 14; x < 22; ++x) {
                const double d = std::hypot(x + 0.5 - 11.5, y + 0.5 - 12.5);
                if (d > 4 && d <= 5.3) c.blend(x, y, W::kTealGlow);
                if (d > 7 && d <= 8.3 && x < 21) c.blend(x, y, W::kTeal);
            }
        for (int k = 2; k < 4; ++k) { // note
            const int x = k * 25;
            c.disc(x + 9, 16.5, 2.6, ic); c.disc(x + 16, 15, 2.6, ic);
            c.fill(x + 11, 6, 1, 11, ic); c.fill(x + 18, 5, 1, 11, ic);
            c.polygon({x + 11.0, 6.0, x + 19.0, 4.0, x + 19.0, 7.0, x + 11.0, 9.0}, ic);
        }
        for (int k : {1, 3}) { // muted: red slash
            const int x = k * 25;
            for (int d = -1; d <= 1; ++d) c.line(x + 5 + d, 5, x + 19 + d, 20, Color::rgb(0xFF3B4A));
        }
        for (int k = 4; k < 7; ++k) { // pause bars
            const int x = k * 25, dy = k == 5 ? 1 : 0;
            c.fill(x + 8, 7 + dy, 3, 11, k == 6 ? W::kAmberGlow : ic);
            c.fill(x + 14, 7 + dy, 3, 11, k == 6 ? W::kAmberGlow : ic);
        }
        sink.png("assets/UI/buttonsUI.png", c);
    }
    {
        // Level buttons: Locked, Normal, Down, Over; the game writes the number on top.
        Canvas c(80, 20);
        const W::State s4[4] = {W::State::Locked, W::State::Normal, W::State::Down, W::State::Over};
        for (int i = 0; i < 4; ++i) W::button(c, i * 20, 0, 20, 20, s4[i]);
        // Padlock on the locked face.
        c.ring(10, 8, 3.5, 1.2, Color::rgb(0x8A949E));
        c.fill(6, 9, 9, 7, Color::rgb(0x8A949E));
        c.fill(10, 11, 1, 3, Color::rgb(0x2A2E34));
        sink.png("assets/UI/buttons3.png", c);
    }
    {
        Canvas c(150, 50);
        for (int i = 0; i < 3; ++i) playSymbol(c, i * 50, 0, 50, states[i]);
        sink.png("assets/UI/buttonPlay.png", c);
    }
    {
        // Game pad icon, 30 by 23.
        Canvas c(30, 23);
        c.roundRect(1, 4, 28, 14, 6, W::kInk);
        c.roundRect(2, 5, 26, 12, 5, Color::rgb(0xB9C6D2));
        c.disc(6.5, 17, 4.5, W::kInk); c.disc(23.5, 17, 4.5, W::kInk);
        c.disc(6.5, 16.5, 3.5, Color::rgb(0xB9C6D2)); c.disc(23.5, 16.5, 3.5, Color::rgb(0xB9C6D2));
        c.fill(6, 8, 2, 6, W::kInk); c.fill(4, 10, 6, 2, W::kInk);
        c.disc(21, 9.5, 1.4, W::kTeal); c.disc(24, 11.5, 1.4, Color::rgb(0xFF4FA8));
        c.disc(18, 11.5, 1.4, W::kAmber); c.disc(21, 13.5, 1.4, Color::rgb(0x4CFF9A));
        c.hline(7, 22, 5, Color::rgb(0xE6EEF5));
        sink.png("assets/UI/controller_icon.png", c);
    }
    {
        // Alert mark over a chasing guard, 26 by 24.
        Canvas c(26, 24);
        c.polygon({13, 0.5, 25.5, 23.5, 0.5, 23.5}, W::kInk);
        c.polygon({13, 3, 23, 22, 3, 22}, Color::rgb(0xFF3B4A));
        c.polygon({13, 5, 16, 11, 10, 11}, Color::rgb(0xFF8A92));
        c.fill(12, 8, 3, 8, W::kPaper);
        c.fill(12, 18, 3, 2, W::kPaper);
        sink.png("assets/UI/Mark.png", c);
    }
}

void InterfaceArt::pausePanel(AssetSink& sink, Fonts& fonts) {
    // 400 by 200 at (200, 200): buttons at local (30, 35..185), the level grid
    // at local (142..369, 65..180) and the pad icon at (150, 165).
    // Light paper under dark buttons: the black selection frame that keyboard and pad
    // navigation draw around a button stands out against it.
    Canvas c(400, 200);
    W::panel(c, 0, 0, 400, 200, 10, Color::withAlpha(0xE4ECF2, 245), W::kTeal);
    c.fill(136, 36, 240, 1, Color::withAlpha(W::kSlateLight, 160));
    const Font& head = fonts.display(18);
    head.draw(c, 30, 8, "Paused", W::kInk);
    head.draw(c, 142, 38, "Levels", W::kSlate);
    // Recess behind the level grid.
    c.roundRect(137, 61, 236, 103, 4, Color::withAlpha(0x9FB3C4, 150));
    sink.png("assets/UI/pause.png", c);
}

void InterfaceArt::popups(AssetSink& sink, Fonts& fonts) {
    const Font& text = fonts.display(15);
    const Font& key = fonts.pixel(16);
    // Teleport and hack signs, drawn 40 px left of and 30 px above their door or
    // terminal. The key's centre is also where the game puts a controller glyph, and a
    // small picture stands right of it. A teleport door is tall, so its sign sits above
    // the player and has room for two lines of text left of the key. A terminal is one
    // tile high: the player standing at it fills the sign's left half (about x 20..90),
    // so the hack sign keeps that part clear and shows only the key and its picture.
    struct Popup { const char* name; int keyX; const char* line; bool teleport; };
    const Popup list[] = {{"POPUP_TELE", 116, "to teleport", true}, {"POPUP_HACK", 124, nullptr, false}};
    const Font& title = fonts.display(14);
    for (const Popup& p : list) {
        for (int withKey = 0; withKey < 2; ++withKey) {
            Canvas c(160, 48);
            if (p.line) {
                W::panel(c, 0, 2, 160, 42, 8, Color::withAlpha(W::kSlate, 230), W::kTeal);
                // Pointer towards the object below.
                c.polygon({32, 43, 46, 43, 39, 48}, W::kTeal);
                const int textRight = p.keyX - 16;
                text.drawOutlined(c, textRight, 6, "Press", W::kPaper, W::kInk, 1, Font::Align::Right);
                title.drawOutlined(c, textRight, 23, p.line, W::kAmberGlow, W::kInk, 1, Font::Align::Right);
            } else {
                const int left = p.keyX - 20;
                W::panel(c, left, 6, 160 - left, 36, 8, Color::withAlpha(W::kSlate, 230), W::kTeal);
                // Pointer towards the terminal at the player's feet, left of the panel.
                c.polygon({left + 1.0, 17, left + 1.0, 31, left - 5.0, 24}, W::kTeal);
            }
            if (withKey) W::keycap(c, p.keyX, 24, 24, 24, key, "X");
            else c.roundRect(p.keyX - 12, 12, 24, 24, 3, Color::withAlpha(W::kInk, 90));
            const double ix = (p.keyX + 14 + 157) / 2.0, iy = 24;
            if (p.teleport) {
                for (int k = 0; k < 40; ++k) {
                    const double a = k * 0.42, r = 1 + k * 0.2;
                    c.disc(ix + r * std::cos(a), iy + r * std::sin(a), 1.0, Color::mix(W::kTeal, 0xFF7A4CFF, k / 40.0));
                }
            } else {
                c.polygon({ix - 7, iy - 4, ix + 4, iy - 1, ix + 2, iy + 4, ix - 8, iy + 1}, W::kPaper);
                c.disc(ix + 3, iy + 1.5, 1.5, Color::rgb(0xFF3B4A));
                c.line(int(ix - 8), int(iy - 7), int(ix + 6), int(iy + 7), Color::rgb(0xFF3B4A));
            }
            sink.png(std::string(withKey ? "assets/UI/" : "assets/UI/Empty/") + p.name + ".png", c);
        }
    }
    // Lock pick: key at (127, 14), the bar laid over (16, 28) by 118 x 14.
    for (int withKey = 0; withKey < 2; ++withKey) {
        Canvas c(150, 50);
        W::panel(c, 0, 0, 150, 50, 8, Color::withAlpha(W::kSlate, 230), W::kTeal);
        text.drawOutlined(c, 12, 14 - text.lineHeight() / 2, "Pick the lock", W::kPaper, W::kInk, 1);
        c.roundRect(14, 26, 122, 18, 3, W::kInk);
        c.fill(16, 28, 118, 14, Color::rgb(0x0E1620));
        if (withKey) W::keycap(c, 127, 14, 20, 20, key, "X");
        else c.roundRect(117, 4, 20, 20, 3, Color::withAlpha(W::kInk, 90));
        sink.png(std::string(withKey ? "assets/UI/" : "assets/UI/Empty/") + "POPUP_LOCKPICK.png", c);
    }
}

void InterfaceArt::bars(AssetSink& sink) {
    char name[64];
    for (int k = 1; k <= 15; ++k) {
        // Image k shows k/16 of the pick's progress.
        Canvas c(118, 14);
        const int w = int(std::lround(118.0 * k / 16.0));
        c.hgradient(0, 0, w, 14, W::kTeal, W::kTealGlow);
        c.fill(0, 0, w, 2, Color::withAlpha(0xFFFFFF, 120));
        c.fill(0, 11, w, 3, Color::withAlpha(0x000000, 70));
        for (int x = 6; x < w; x += 8) c.fill(x, 2, 1, 9, Color::withAlpha(0x000000, 50));
        std::snprintf(name, sizeof name, "assets/UI/loadBar_%04d.png", k);
        sink.png(name, c);
    }
    for (int k = 1; k <= 10; ++k) {
        // Image 1 is full, image 10 a tenth: the hack runs out.
        Canvas c(50, 8);
        c.fill(0, 0, 50, 8, W::kInk);
        c.fill(1, 1, 48, 6, Color::rgb(0x2A1A1E));
        const int w = int(std::lround(48.0 * (11 - k) / 10.0));
        const std::uint32_t col = Color::mix(Color::rgb(0x4CFF9A), Color::rgb(0xFF3B4A), (k - 1) / 9.0);
        c.fill(1, 1, w, 6, col);
        c.fill(1, 1, w, 1, Color::shade(col, 1.3));
        std::snprintf(name, sizeof name, "assets/UI/HackTime_%04d.png", k);
        sink.png(name, c);
    }
}

} // namespace assetgen
