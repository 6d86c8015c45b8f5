/*
 * Draws the sponsor buttons, the debug-console icons and a small two-colour swatch, each on a new
 * canvas passed to the sink as a PNG at a fixed path. Button strips place one state per cell, side
 * by side. The console icons share icon()'s plate and the paper foreground colour.
 */
#include "tools/assetgen/ExtrasArt.hpp"

#include "tools/assetgen/Color.hpp"
#include "tools/assetgen/Widgets.hpp"

namespace assetgen {

namespace {

using W = Widgets;

// A 16 by 16 console icon on a dark rounded plate.
Canvas icon() {
    // An ink rounded square with a slate square inset by one pixel, which leaves a one-pixel ink
    // border. Each call makes a new canvas, so icons drawn on separate calls never share pixels.
    Canvas c(16, 16);
    c.roundRect(0, 0, 16, 16, 3, W::kInk);
    c.roundRect(1, 1, 14, 14, 2, W::kSlateLight);
    return c;
}

} // namespace

void ExtrasArt::write(AssetSink& sink, Fonts& fonts) {
    // This order sets the cell order in each strip. The like-us strip reads only the first two
    // states.
    const W::State states[3] = {W::State::Normal, W::State::Down, W::State::Over};
    {
        Canvas c(600, 20);
        const Font& f = fonts.display(12);
        // Three 200-pixel cells at x 0, 200 and 400.
        for (int i = 0; i < 3; ++i) W::labelButton(c, i * 200, 0, 200, 20, states[i], f, "More games");
        sink.png("assets/Sponsorship/buttonMoreGames.png", c);
    }
    {
        Canvas c(100, 50);
        for (int i = 0; i < 2; ++i) {
            // Each 48-pixel button sits 1 pixel inside its 50-pixel cell. cy grows by i, so the
            // heart drops one row on the Down state.
            W::button(c, i * 50 + 1, 1, 48, 48, states[i]);
            const double cx = i * 50 + 25, cy = 26 + i;
            // The heart is two discs and a downward triangle, with a small pale highlight on the
            // left lobe.
            c.disc(cx - 6, cy - 4, 6.5, Color::rgb(0xFF4F7A));
            c.disc(cx + 6, cy - 4, 6.5, Color::rgb(0xFF4F7A));
            c.polygon({cx - 12.5, cy - 2, cx + 12.5, cy - 2, cx, cy + 12}, Color::rgb(0xFF4F7A));
            c.disc(cx - 8, cy - 6, 2, Color::rgb(0xFFB0C4));
        }
        sink.png("assets/Sponsorship/buttonLikeUs.png", c);
    }
    // Debug console.
    {
        Canvas logo(64, 32);
        W::panel(logo, 0, 0, 64, 32, 5, W::kSlate, W::kTeal);
        // Text centred on x 32 with its top at row 8.
        fonts.pixel(16).draw(logo, 32, 8, "DBG", W::kTealGlow, Font::Align::Center);
        sink.png("gfx/debug/console_logo.png", logo);
    }
    const std::uint32_t fg = W::kPaper;
    {
        Canvas c = icon(); // debug: a bug
        c.ellipse(8, 9, 3.5, 4.5, fg); c.disc(8, 4, 2, fg);
        // Three short legs on each side of the bug's body.
        for (int y : {6, 9, 12}) { c.hline(2, 4, y, fg); c.hline(12, 14, y, fg); }
        sink.png("gfx/debug/console_debug.png", c);
    }
    {
        Canvas c = icon(); // output: lines of text
        for (int y : {4, 7, 10}) c.hline(3, 12, y, fg);
        c.hline(3, 8, 13, fg);
        sink.png("gfx/debug/console_output.png", c);
    }
    {
        Canvas c = icon();
        c.polygon({5, 3.5, 5, 12.5, 12.5, 8}, fg);
        sink.png("gfx/debug/console_play.png", c);
    }
    {
        Canvas c = icon();
        c.fill(4, 4, 3, 8, fg); c.fill(9, 4, 3, 8, fg);
        sink.png("gfx/debug/console_pause.png", c);
    }
    {
        Canvas c = icon();
        // A play triangle with a bar after it.
        c.polygon({4, 3.5, 4, 12.5, 10, 8}, fg); c.fill(10, 4, 2, 8, fg);
        sink.png("gfx/debug/console_step.png", c);
    }
    {
        // Drawn on a bare transparent canvas without the icon plate.
        Canvas c(16, 16); // visible: an open eye
        c.ellipse(8, 8, 7, 4.5, fg); c.disc(8, 8, 2.8, W::kTeal); c.disc(8, 8, 1.2, W::kInk);
        sink.png("gfx/debug/console_visible.png", c);
    }
    {
        Canvas c(16, 16); // hidden: a closed eye
        // A faint eye shape at alpha 90, a lid line across it, and three lashes slanting down.
        c.ellipse(8, 8, 7, 4.5, Color::withAlpha(fg, 90));
        c.line(1, 8, 15, 8, fg);
        for (int x : {4, 8, 12}) c.line(x, 9, x - 1, 11, fg);
        sink.png("gfx/debug/console_hidden.png", c);
    }
    {
        // Loaded at start-up and never drawn: a tiny swatch of the two eras.
        Canvas c(50, 25);
        // Two 25-pixel halves, each with a 17-pixel square of colour set 4 pixels in.
        c.fill(0, 0, 25, 25, Color::rgb(0x1B2A3A));
        c.fill(25, 0, 25, 25, Color::rgb(0x48331F));
        c.fill(4, 4, 17, 17, W::kTeal);
        c.fill(29, 4, 17, 17, W::kAmber);
        sink.png("assets/tilesheet.png", c);
    }
}

} // namespace assetgen
