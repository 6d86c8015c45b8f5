/*
 * Draws the interface widgets as rounded rectangles stacked on a Canvas, each one inset a pixel
 * inside the last: an ink rim, then a border ring, then the face, with one-pixel horizontal lines
 * laid over them for lit and shaded edges. labelButton draws its face through button() and then
 * centres the label, moving the text down by the same pixel that a Down face is shifted. keycap
 * works on its own and is placed by its centre rather than by its corner.
 */
#include "tools/assetgen/Widgets.hpp"

#include "tools/assetgen/Color.hpp"

namespace assetgen {

void Widgets::panel(Canvas& c, int x, int y, int w, int h, int radius, std::uint32_t fill, std::uint32_t border) {
    c.roundRect(x, y, w, h, radius, kInk);
    // The radius shrinks by one for each inset ring and is clamped at zero, so a panel with radius
    // 1 still draws square inner rings instead of passing a negative radius.
    c.roundRect(x + 1, y + 1, w - 2, h - 2, std::max(0, radius - 1), border);
    c.roundRect(x + 2, y + 2, w - 4, h - 4, std::max(0, radius - 2), fill);
    // The highlight spans only the straight part of the top edge, from x + radius to the matching
    // point on the right, so it does not run over the rounded corners.
    c.hline(x + radius, x + w - radius - 1, y + 2, Color::withAlpha(0xFFFFFF, 60));
}

void Widgets::button(Canvas& c, int x, int y, int w, int h, State state) {
    std::uint32_t face = kSlateLight, border = kTeal, top = 0;
    int shift = 0;
    switch (state) {
    case State::Normal: top = Color::shade(kSlateLight, 1.35); break;
    case State::Over: face = Color::shade(kSlateLight, 1.35); border = kTealGlow; top = Color::shade(face, 1.35); break;
    // A Down face is pushed one pixel down by adding shift to the top of the border and face rings
    // and taking it from their height, so their bottom edges stay where they were.
    case State::Down: face = kSlate; border = kAmber; top = Color::shade(face, 0.8); shift = 1; break;
    case State::Locked: face = Color::rgb(0x2A2E34); border = Color::rgb(0x4A525C); top = Color::rgb(0x3A4048); break;
    }
    // The corner radius is at most a third of the height: a 12-pixel button gets 4 and a 30-pixel
    // one gets 5.
    const int r = std::min(5, h / 3);
    c.roundRect(x, y, w, h, r, kInk);
    c.roundRect(x + 1, y + 1 + shift, w - 2, h - 2 - shift, r, border);
    c.roundRect(x + 2, y + 2 + shift, w - 4, h - 4 - shift, std::max(0, r - 1), face);
    c.hline(x + r, x + w - r - 1, y + 2 + shift, top);
    if (state != State::Down && state != State::Locked)
        c.hline(x + r, x + w - r - 1, y + h - 3, Color::shade(face, 0.7));
    if (state == State::Over) c.hline(x + r, x + w - r - 1, y + 3, Color::withAlpha(kTealGlow, 70));
}

void Widgets::labelButton(Canvas& c, int x, int y, int w, int h, State state, const Font& font,
                          const std::string& label) {
    button(c, x, y, w, h, state);
    const int shift = state == State::Down ? 1 : 0;
    const int ty = y + (h - font.lineHeight()) / 2 + shift;
    const std::uint32_t col = state == State::Over ? kAmberGlow : (state == State::Down ? kAmber : kPaper);
    font.drawOutlined(c, x + w / 2, ty, label, col, kInk, 1, Font::Align::Center);
}

void Widgets::keycap(Canvas& c, int cx, int cy, int w, int h, const Font& font, const std::string& legend) {
    const int x = cx - w / 2, y = cy - h / 2;
    c.roundRect(x, y, w, h, 3, kInk);
    c.roundRect(x + 1, y + 1, w - 2, h - 2, 2, Color::rgb(0xC9D3DC));
    c.roundRect(x + 2, y + 1, w - 4, h - 5, 2, Color::rgb(0xEEF3F7));
    c.hline(x + 3, x + w - 4, y + h - 3, Color::rgb(0x8A96A2));
    font.draw(c, cx, y + (h - 3 - font.lineHeight()) / 2 + 1, legend, kInk, Font::Align::Center);
}

} // namespace assetgen
