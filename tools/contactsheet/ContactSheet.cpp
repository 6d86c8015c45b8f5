/*
 * Lays out and draws the sheet in two passes. The first pass shelf-packs the entries into rows,
 * fixing each corner and the total height. The second pass paints a checkerboard the size of each
 * scaled picture, blits the picture over it, and writes the label two pixels below.
 */
#include "tools/contactsheet/ContactSheet.hpp"

#include <algorithm>

#include "tools/assetgen/Color.hpp"

namespace assetgen {

namespace {

constexpr int kGap = 12;

// A picture whose longer side is 64 or less is drawn at double size. For example, 48x64 becomes
// 96x128, while 65x10 stays at 1:1.
int scaleOf(const Canvas& c) { return std::max(c.width(), c.height()) <= 64 ? 2 : 1; }

} // namespace

Canvas ContactSheet::render(const Font& font) const {
    const int labelH = font.lineHeight() + 4;
    // Shelf packing: left to right, a new row when the next picture does not fit.
    struct Placed { int x, y; };
    std::vector<Placed> at;
    int x = kGap, y = kGap, rowH = 0;
    for (const Entry& e : _entries) {
        const int s = scaleOf(e.picture);
        const int w = std::max(e.picture.width() * s, font.textWidth(e.label)), h = e.picture.height() * s + labelH;
        // The x > kGap test keeps an entry wider than the sheet on the current row when that row
        // is still empty. Without it, such an entry would push an empty row first.
        if (x + w + kGap > _width && x > kGap) {
            x = kGap;
            y += rowH + kGap;
            rowH = 0;
        }
        at.push_back({x, y});
        x += w + kGap;
        rowH = std::max(rowH, h);
    }
    // The height is the last row's top, plus its tallest entry (picture and label), plus the
    // bottom gap.
    Canvas sheet(_width, y + rowH + kGap, Color::rgb(0x202428));
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        const Entry& e = _entries[i];
        const int s = scaleOf(e.picture);
        const int w = e.picture.width() * s, h = e.picture.height() * s;
        // The squares are 8 pixels and alternate by (k/8 + j/8) parity. They cover only the scaled
        // picture, not its label.
        for (int j = 0; j < h; ++j)
            for (int k = 0; k < w; ++k)
                sheet.set(at[i].x + k, at[i].y + j, ((k / 8 + j / 8) % 2) ? Color::rgb(0x9A9A9A) : Color::rgb(0x6E6E6E));
        sheet.blitScaled(e.picture, at[i].x, at[i].y, s);
        font.draw(sheet, at[i].x, at[i].y + h + 2, e.label, Color::rgb(0xE8E8E8));
    }
    return sheet;
}

} // namespace assetgen
