/*
 * Paints the tile sheet for one era's palette: a grid of kColumns by kRows square cells of kCell
 * pixels. painters() maps a column and row to the function that draws that cell. sheet() paints
 * each mapped cell on a canvas of its own through a Cell, which shifts the drawing calls and
 * carries the palette, a random stream seeded from the cell's place and the cell's left edge on
 * the sheet, then copies the result into place. Cells whose role the game's SheetCells table fixes
 * are checked against it as the map is built, and a mismatch throws. The four doors are drawn
 * last, straight onto the sheet at the table's door positions. Painters branch on palette.past, so
 * one layout yields both eras.
 */
#include "tools/assetgen/TileSheetArt.hpp"

#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "game/tiles/SheetCells.hpp"
#include "tools/assetgen/Color.hpp"
#include "tools/assetgen/Random.hpp"

namespace assetgen {

namespace {

// Every painter works in local coordinates 0 to N − 1.
constexpr int N = TileSheetArt::kCell;

// One 25-pixel cell being painted: local coordinates, the era's palette, a
// random stream seeded by the cell (the same in both eras, so the two looks
// share their irregularities) and the cell's left edge on the sheet in pixels.
// A cell may be painted on a canvas of its own (ox 0), so art that carries on
// from cell to cell (the view through a window's panes) is worked out from
// sheetX, never from ox.
struct Cell {
    Canvas& canvas;
    int ox, oy;
    const Palette& p;
    Random rng;
    int sheetX;

    // Each helper adds ox and oy to local coordinates and hands them to the matching Canvas call.
    // px and rect go through the canvas's blend calls, so a colour given a low alpha with fade()
    // only tints what lies beneath it.
    void px(int i, int j, std::uint32_t c) { canvas.blend(ox + i, oy + j, c); }
    void rect(int i, int j, int w, int h, std::uint32_t c) { canvas.blendRect(ox + i, oy + j, w, h, c); }
    void hl(int i0, int i1, int j, std::uint32_t c) { canvas.hline(ox + i0, ox + i1, oy + j, c); }
    void vl(int i, int j0, int j1, std::uint32_t c) { canvas.vline(ox + i, oy + j0, oy + j1, c); }
    void line(int i0, int j0, int i1, int j1, std::uint32_t c) { canvas.line(ox + i0, oy + j0, ox + i1, oy + j1, c); }
    void disc(double i, double j, double r, std::uint32_t c) { canvas.disc(ox + i, oy + j, r, c); }
    void frame(int i, int j, int w, int h, std::uint32_t c) { canvas.frame(ox + i, oy + j, w, h, c); }
    void vgrad(int i, int j, int w, int h, std::uint32_t a, std::uint32_t b) { canvas.vgradient(ox + i, oy + j, w, h, a, b); }
    std::uint32_t at(int i, int j) const { return canvas.get(ox + i, oy + j); }
};

// Gives c the alpha `alpha`, keeping its colour.
std::uint32_t fade(std::uint32_t c, int alpha) { return Color::withAlpha(c, alpha); }

// ---- textures -------------------------------------------------------------

void speckle(Cell& c, int i, int j, int w, int h, std::uint32_t col, int count) {
    // Each of the count dots takes two draws from the cell's stream. The pattern therefore depends
    // on every draw made earlier in the painter, and adding or removing a draw above shifts
    // everything after it.
    for (int k = 0; k < count; ++k) c.px(i + c.rng.below(w), j + c.rng.below(h), col);
}

void grain(Cell& c, int i, int j, int w, int h, std::uint32_t col, int count) {
    for (int k = 0; k < count; ++k) {
        // A streak is 3 plus a draw from below(7) pixels long. Its start keeps two pixels clear of
        // the box's right side, and its end is clipped to the box's last column. max(1, …) keeps
        // the draw's bound positive for boxes narrower than 3.
        const int len = 3 + c.rng.below(7);
        const int x0 = i + c.rng.below(std::max(1, w - 2)), y0 = j + c.rng.below(h);
        c.hl(x0, std::min(i + w - 1, x0 + len), y0, col);
    }
}

void rivet(Cell& c, int i, int j) {
    // A two-pixel stud: shine at (i, j) and shadow diagonally below and to the right. The caller's
    // point is its top-left, so i + 1 and j + 1 must still lie in the cell.
    c.px(i, j, c.p.shine);
    c.px(i + 1, j + 1, c.p.shadow);
}

// A bevelled block over the whole cell in the material ramp.
void bevel(Cell& c, std::uint32_t shadow, std::uint32_t dark, std::uint32_t mid, std::uint32_t light,
           std::uint32_t shine) {
    // The top edge gets shine then light, and the left column light. The bottom gets shadow then
    // dark, and the right column dark. The bottom lines start at x = 1, so the bottom-left corner
    // keeps the left edge's light. The right column stops at N − 2, so the bottom-right corner
    // stays shadow.
    c.rect(0, 0, N, N, mid);
    c.hl(0, N - 1, 0, shine);
    c.hl(0, N - 1, 1, light);
    c.vl(0, 1, N - 1, light);
    c.hl(1, N - 1, N - 1, shadow);
    c.hl(1, N - 1, N - 2, dark);
    c.vl(N - 1, 1, N - 2, dark);
}

void materialBlock(Cell& c) {
    const Palette& p = c.p;
    bevel(c, p.shadow, p.dark, p.mid, p.light, p.shine);
    if (p.past) {
        // Planks: seams and grain.
        c.hl(1, N - 2, 8, p.dark);
        c.hl(1, N - 2, 16, p.dark);
        grain(c, 2, 2, N - 4, N - 5, Color::shade(p.mid, 0.85), 7);
        c.px(3, 4, p.shadow); c.px(21, 12, p.shadow); c.px(3, 20, p.shadow);
    } else {
        // The present face is an inset panel three pixels in, with a lighter top line. Its rivets
        // sit two pixels in from each corner, inside the bevel's edges.
        c.rect(3, 3, N - 6, N - 6, Color::shade(p.mid, 0.93));
        c.hl(3, N - 4, 3, Color::shade(p.mid, 1.08));
        rivet(c, 2, 2); rivet(c, N - 4, 2); rivet(c, 2, N - 4); rivet(c, N - 4, N - 4);
    }
}

void stoneBlock(Cell& c, bool dark) {
    const Palette& p = c.p;
    // k darkens every stone shade for the dark variant. The joint colour underneath darkens less
    // (0.8).
    const double k = dark ? 0.72 : 1.0;
    const std::uint32_t j = Color::shade(p.joint, dark ? 0.8 : 1.0);
    c.rect(0, 0, N, N, j);
    // Courses 6 pixels tall (the last 7), staggered.
    for (int row = 0; row < 4; ++row) {
        // Courses start at y = 0, 7, 13 and 19. The first three are 5 pixels tall and the last is
        // N − 19 = 6, and the joint colour shows in the rows between them.
        const int y = row * 6 + (row ? 1 : 0), h = row == 3 ? N - y : 5;
        // Odd courses shift left half a stone (6 pixels). Stones are 12 wide with a one-pixel
        // joint, from x + 1 to x + 11 clipped to the cell; at x = −6 the stone runs from 0 to 5.
        const int off = (row % 2) ? -6 : 0;
        for (int x = off; x < N; x += 12) {
            const int x0 = std::max(0, x + 1), x1 = std::min(N - 1, x + 11);
            if (x1 <= x0) continue;
            // Each stone gets its own brightness, 0.9 + 0.2 × rng.unit(), applied to its face and
            // top line. The bottom line uses k alone, so every stone has the same shadowed
            // underside.
            const double v = 0.9 + 0.2 * c.rng.unit();
            c.rect(x0, y, x1 - x0, h, Color::shade(p.stone, k * v));
            c.hl(x0, x1 - 1, y, Color::shade(p.stoneLight, k * v));
            c.hl(x0, x1 - 1, y + h - 1, Color::shade(p.stoneDark, k));
        }
    }
    speckle(c, 0, 0, N, N, fade(p.stoneDark, 120), 10);
}

// Top walking surface over a block.
void floorTop(Cell& c, int edge) {
    const Palette& p = c.p;
    // The walking surface is a 6-pixel slab over the top rows of a plain stone block. edge −1
    // marks a left end, +1 a right end and 0 a middle piece with no end caps.
    stoneBlock(c, false);
    c.rect(0, 0, N, 6, p.mid);
    c.hl(0, N - 1, 0, p.shine);
    c.hl(0, N - 1, 1, p.light);
    c.hl(0, N - 1, 5, p.shadow);
    if (p.past) {
        // Past board joints fall every 8 pixels across the slab. The present gets an accent line
        // under the slab with a faint glow beneath it and studs every 6 pixels.
        for (int x = 4; x < N; x += 8) c.vl(x, 2, 4, p.dark);
        grain(c, 0, 2, N, 3, Color::shade(p.mid, 0.85), 3);
    } else {
        c.hl(0, N - 1, 6, p.accent);
        c.hl(0, N - 1, 7, fade(p.accentGlow, 60));
        for (int x = 2; x < N; x += 6) c.px(x, 3, p.dark);
    }
    if (edge < 0) { c.vl(0, 0, N - 1, p.shine); c.vl(1, 2, N - 1, p.dark); }
    if (edge > 0) { c.vl(N - 1, 0, N - 1, p.shadow); c.vl(N - 2, 2, N - 1, p.dark); }
}

void glassBlock(Cell& c) {
    const Palette& p = c.p;
    c.rect(0, 0, N, N, p.glass);
    if (p.past) {
        // Leaded diamonds.
        for (int k = -N; k < N; k += 8) {
            c.line(k, 0, k + N - 1, N - 1, p.dark);
            c.line(k + N - 1, 0, k, N - 1, p.dark);
        }
    } else {
        c.line(4, 20, 12, 12, p.glassShine);
        c.line(6, 21, 14, 13, fade(p.glassShine, 110));
        c.line(14, 8, 19, 3, fade(p.glassShine, 140));
    }
    c.rect(0, 0, N, 2, p.light);
    c.rect(0, N - 2, N, 2, p.dark);
    c.rect(0, 0, 2, N, p.mid);
    c.rect(N - 2, 0, 2, N, p.dark);
    c.px(0, 0, p.shine);
}

void grating(Cell& c) {
    const Palette& p = c.p;
    if (p.past) {
        // Bars run every 5 pixels, two pixels wide, with a light dot at row 11. The bands drawn
        // after them cover the bars at the top, the bottom and rows 11 and 12.
        for (int x = 3; x < N; x += 5) {
            c.vl(x, 0, N - 1, p.shadow);
            c.vl(x + 1, 0, N - 1, p.dark);
            c.px(x, 11, p.light);
        }
        c.rect(0, 0, N, 3, p.dark); c.hl(0, N - 1, 0, p.light);
        c.rect(0, N - 3, N, 3, p.dark);
        c.rect(0, 11, N, 2, p.mid);
    } else {
        // The present grating is two sets of diagonals 5 pixels apart crossing at right angles,
        // framed after.
        for (int k = -N; k < N; k += 5) {
            c.line(k, 0, k + N - 1, N - 1, p.mid);
            c.line(k + N - 1, 0, k, N - 1, p.dark);
        }
        c.rect(0, 0, N, 2, p.light);
        c.rect(0, N - 2, N, 2, p.shadow);
        c.rect(0, 0, 2, N, p.mid);
        c.rect(N - 2, 0, 2, N, p.dark);
    }
}

void crate(Cell& c) {
    const Palette& p = c.p;
    bevel(c, p.shadow, p.dark, p.mid, p.light, p.shine);
    c.rect(3, 3, N - 6, N - 6, p.dark);
    if (p.past) {
        for (int y = 4; y < N - 4; y += 4) c.hl(3, N - 4, y, p.shadow);
        grain(c, 3, 3, N - 6, N - 6, Color::shade(p.mid, 0.8), 4);
    }
    // Each brace is a diagonal doubled by a mid-tone line one pixel over, so it reads two pixels
    // thick. The light lines go from corner to corner of the dark inset.
    c.line(3, 3, N - 4, N - 4, p.light);
    c.line(4, 3, N - 4, N - 5, p.mid);
    c.line(N - 4, 3, 3, N - 4, p.light);
    c.line(N - 5, 3, 3, N - 5, p.mid);
    // Present crates carry a stencilled plate; past crates have a nail in each corner instead.
    if (!p.past) { c.rect(8, 10, 9, 5, p.warn); c.rect(9, 11, 7, 3, p.ink); c.rect(10, 12, 5, 1, p.warn); }
    else { c.px(2, 2, p.ink); c.px(N - 3, 2, p.ink); c.px(2, N - 3, p.ink); c.px(N - 3, N - 3, p.ink); }
}

void pillar(Cell& c, int part) {
    const Palette& p = c.p;
    // The whole cell is solid; the shaft is drawn on a dark recess.
    c.rect(0, 0, N, N, p.shadow);
    c.rect(3, 0, N - 6, N, p.mid);
    c.vl(3, 0, N - 1, p.shine);
    c.vl(4, 0, N - 1, p.light);
    c.vl(N - 4, 0, N - 1, p.dark);
    // Flutes fall at x = 8, 12 and 16, between the light left edge and the dark right one.
    for (int x = 8; x < N - 6; x += 4) c.vl(x, 0, N - 1, Color::shade(p.mid, 0.85));
    // part 0 adds a capital over the top 8 rows, part 2 a base over the bottom 8, and part 1 is
    // plain shaft. The present's accent stripe appears only on the shaft.
    if (part == 0) { // capital
        c.rect(0, 0, N, 6, p.light); c.hl(0, N - 1, 0, p.shine); c.hl(0, N - 1, 5, p.dark);
        c.rect(1, 6, N - 2, 2, p.mid); c.hl(1, N - 2, 7, p.dark);
    } else if (part == 2) { // base
        c.rect(0, N - 6, N, 6, p.light); c.hl(0, N - 1, N - 6, p.shine); c.hl(0, N - 1, N - 1, p.shadow);
        c.rect(1, N - 8, N - 2, 2, p.mid);
    }
    if (!p.past && part == 1) { c.vl(12, 4, 20, p.accent); c.vl(12, 8, 16, p.accentGlow); }
}

// One-way slab at the top of the cell: kind 0 catwalk, 1 shelf/beam, 2 girder; part
// -1 left end, 0 middle, 1 right end, 2 single.
void ledge(Cell& c, int kind, int part) {
    const Palette& p = c.p;
    // Catwalk slabs are 6 pixels thick and the others 5.
    const int h = kind == 0 ? 6 : 5;
    // Only open ends are inset one pixel from the cell's side. Middle pieces span the full width
    // so neighbouring cells join without a gap.
    const int x0 = (part == -1 || part == 2) ? 1 : 0;
    const int x1 = (part == 1 || part == 2) ? N - 2 : N - 1;
    c.rect(x0, 0, x1 - x0 + 1, h, p.mid);
    c.hl(x0, x1, 0, p.shine);
    c.hl(x0, x1, 1, p.light);
    c.hl(x0, x1, h - 1, p.shadow);
    if (kind == 0) {
        if (p.past) {
            for (int x = x0 + 5; x < x1; x += 8) c.vl(x, 1, h - 2, p.dark);
            c.px(x0 + 2, 3, p.ink); c.px(x1 - 2, 3, p.ink);
        } else {
            for (int x = x0 + 2; x < x1 - 1; x += 3) c.px(x, 3, p.shadow);
            c.hl(x0, x1, h, fade(p.accent, 200));
        }
        // Truss beneath.
        const std::uint32_t truss = p.past ? p.dark : p.shadow;
        // A V of truss hangs from the slab every 12 pixels, clipped to the slab's span. Pieces
        // narrower than 4 pixels, as left at an inset end, are skipped.
        for (int x = 0; x < N; x += 12) {
            const int a = std::max(x0, x), b = std::min(x1, x + 11);
            if (b - a < 4) continue;
            c.line(a, h, (a + b) / 2, h + 5, truss);
            c.line(b, h, (a + b) / 2, h + 5, truss);
        }
    } else if (kind == 2) {
        // Girder: a deeper beam with lightening holes (iron-strapped timber in the past).
        c.rect(x0, h, x1 - x0 + 1, 5, p.dark);
        c.hl(x0, x1, h + 4, p.shadow);
        if (p.past) {
            grain(c, x0, 1, x1 - x0, h - 2, Color::shade(p.mid, 0.8), 3);
            // Past girders get dark straps across the full depth every 11 pixels; present girders
            // get small holes every 6 pixels in the lower beam.
            for (int x = x0 + 3; x < x1; x += 11) c.rect(x, 0, 2, h + 5, p.ink);
        } else {
            for (int x = x0 + 3; x < x1 - 2; x += 6) c.rect(x, h + 1, 3, 2, p.ink);
        }
    } else {
        if (p.past) grain(c, x0, 1, x1 - x0, h - 2, Color::shade(p.mid, 0.8), 3);
        else { c.rect(x0, 2, x1 - x0 + 1, 2, p.glass); c.hl(x0, x1, 2, p.glassShine); }
    }
    // Brackets at the ends.
    const std::uint32_t br = p.past ? p.ink : p.dark;
    // Each bracket is a vertical drop of 7 pixels under the slab and a diagonal back up to it,
    // inset from the open end.
    if (part == -1 || part == 2) { c.line(x0 + 2, h, x0 + 2, h + 7, br); c.line(x0 + 2, h + 7, x0 + 7, h, br); }
    if (part == 1 || part == 2) { c.line(x1 - 2, h, x1 - 2, h + 7, br); c.line(x1 - 2, h + 7, x1 - 7, h, br); }
}

void interiorFill(Cell& c) {
    c.rect(0, 0, N, N, c.p.shadow);
    // Darker speckles are drawn first and fewer lighter ones after, so some light dots land on
    // dark ones.
    speckle(c, 0, 0, N, N, Color::shade(c.p.shadow, 0.8), 14);
    speckle(c, 0, 0, N, N, Color::shade(c.p.shadow, 1.15), 6);
}

void hazardFloor(Cell& c) {
    const Palette& p = c.p;
    materialBlock(c);
    if (p.past) {
        // Two rows of 4-pixel squares over the top 8 rows, alternating by the parity of (x + y) /
        // 4 between the warning colour and a darker shade of it.
        for (int y = 0; y < 8; y += 4)
            for (int x = 0; x < N; x += 4) c.rect(x, y, 4, 4, ((x + y) / 4) % 2 ? p.warn : Color::shade(p.warn, 0.6));
    } else {
        c.rect(0, 0, N, 7, p.ink);
        // Each row's dashes shift one pixel to the right, giving diagonal stripes. x starts at −8
        // and runs to N + 8, so the stripes cross both side edges.
        for (int x = -8; x < N + 8; x += 8)
            for (int y = 0; y < 7; ++y) c.hl(x + y, x + y + 3, y, p.warn);
        c.hl(0, N - 1, 7, p.shadow);
    }
}

void vent(Cell& c) {
    const Palette& p = c.p;
    bevel(c, p.shadow, p.dark, p.mid, p.light, p.shine);
    if (p.past) { // radiator fins
        // Fins stand every 3 pixels, each a light bar with a dark line down its right half, over a
        // dark foot near the bottom.
        for (int x = 3; x < N - 3; x += 3) { c.rect(x, 4, 2, N - 8, p.light); c.vl(x + 1, 4, N - 5, p.dark); }
        c.rect(2, N - 5, N - 4, 2, p.dark);
    } else {
        c.rect(3, 3, N - 6, N - 6, p.ink);
        for (int y = 5; y < N - 4; y += 3) c.hl(4, N - 5, y, p.dark);
        c.hl(4, N - 5, 5, fade(p.accent, 120));
    }
}

void pipes(Cell& c) {
    const Palette& p = c.p;
    c.rect(0, 0, N, N, p.shadow);
    const std::uint32_t metal = p.past ? Color::rgb(0xB8693A) : p.light;
    // Two horizontal pipes, 7 pixels tall, at y = 3 and 13. Each is shaded from a bright line near
    // the top to a dark line at its bottom row.
    for (int y : {3, 13}) {
        c.rect(0, y, N, 7, Color::shade(metal, 0.8));
        c.hl(0, N - 1, y + 1, metal);
        c.hl(0, N - 1, y + 2, Color::shade(metal, 1.2));
        c.hl(0, N - 1, y + 6, Color::shade(metal, 0.55));
    }
    // The valve stem and its cap sit on the upper pipe; the lower block is a fitting on the second
    // pipe.
    c.rect(10, 2, 4, 9, p.dark);
    c.rect(9, 1, 6, 2, p.past ? p.accent : p.alarm);
    c.rect(18, 12, 3, 9, p.dark);
}

void serverRack(Cell& c) {
    const Palette& p = c.p;
    // The bevel gets a darker ramp (dark as face, light as shine) than the other blocks.
    bevel(c, p.shadow, p.dark, p.dark, p.mid, p.light);
    if (p.past) { // bookcase
        // Two shelves start at y = 2 and 13, each 10 pixels deep. Books stand on the shelf's
        // bottom line, y + 10, with random widths, heights and colours. About one in four is
        // followed by a one-pixel gap.
        for (int y : {2, 13}) {
            c.rect(2, y, N - 4, 10, p.shadow);
            int x = 3;
            while (x < N - 4) {
                const int w = 2 + c.rng.below(2), h = 6 + c.rng.below(4);
                static const std::uint32_t books[] = {0x8E2B22, 0x3E5A2A, 0x2C3E66, 0xB88A3A, 0x6B2D4E};
                c.rect(x, y + 10 - h, w, h, Color::rgb(books[c.rng.below(5)]));
                c.px(x, y + 10 - h + 1, fade(p.shine, 120));
                x += w + (c.rng.below(4) == 0 ? 1 : 0);
            }
            c.hl(2, N - 3, y + 10, p.light);
        }
    } else {
        // Rack units every 4 pixels, each with one randomly placed and coloured status light and a
        // fixed accent light at the right.
        for (int y = 3; y < N - 3; y += 4) {
            c.rect(3, y, N - 6, 3, p.shadow);
            c.hl(3, N - 4, y, p.mid);
            c.px(5 + c.rng.below(4), y + 1, c.rng.below(3) ? p.accentGlow : p.accent2);
            c.px(N - 6, y + 1, p.accent);
        }
    }
}

void desk(Cell& c) {
    const Palette& p = c.p;
    bevel(c, p.shadow, p.dark, p.mid, p.light, p.shine);
    c.rect(0, 0, N, 4, p.past ? p.light : p.paper);
    c.hl(0, N - 1, 4, p.shadow);
    // Two drawers at y = 7 and 15, each with a handle in its middle.
    for (int y : {7, 15}) {
        c.rect(3, y, N - 6, 6, p.dark);
        c.hl(3, N - 4, y, p.shadow);
        c.rect(10, y + 2, 5, 2, p.past ? p.accent : p.light);
    }
    if (p.past) grain(c, 1, 5, N - 2, N - 6, Color::shade(p.mid, 0.85), 4);
}

void cabinet(Cell& c) {
    const Palette& p = c.p;
    bevel(c, p.shadow, p.dark, p.mid, p.light, p.shine);
    // Drawers start at y = 2, 9 and 16; the next, at 23, would pass the bottom edge and is not
    // drawn.
    for (int y = 2; y < N - 2; y += 7) {
        c.rect(2, y, N - 4, 6, Color::shade(p.mid, 1.06));
        c.hl(2, N - 3, y + 5, p.dark);
        c.rect(9, y + 2, 7, 2, p.past ? p.accent : p.shine);
        c.px(8, y + 2, p.shadow);
    }
}

void tiledFloor(Cell& c) {
    const Palette& p = c.p;
    const std::uint32_t a = p.past ? Color::rgb(0xB5613A) : Color::rgb(0xC9D6E0);
    const std::uint32_t b = p.past ? Color::rgb(0x8A4426) : Color::rgb(0x8FA2B2);
    // The tiles are 6 pixels square and alternate by the parity of (x + y) / 6. The grid starts at
    // 0, 6, 12, 18 and 24, so the last row and column begin on the cell's final pixel.
    for (int y = 0; y < N; y += 6)
        for (int x = 0; x < N; x += 6) {
            const std::uint32_t t = ((x + y) / 6) % 2 ? a : b;
            c.rect(x, y, 6, 6, t);
            c.hl(x, x + 5, y, Color::shade(t, 1.12));
            c.vl(x, y, y + 5, Color::shade(t, 1.06));
        }
    c.hl(0, N - 1, 0, p.shine);
    c.hl(0, N - 1, N - 1, p.shadow);
}

void signBlock(Cell& c) {
    const Palette& p = c.p;
    materialBlock(c);
    // The plate, 17 by 11 at (4, 7), sits over a material block; the lines on it stand for
    // lettering.
    c.rect(4, 7, N - 8, 11, p.past ? p.accent : p.ink);
    c.frame(4, 7, N - 8, 11, p.past ? p.shine : p.accent);
    if (p.past) { c.hl(7, N - 8, 11, p.dark); c.hl(7, N - 10, 13, p.dark); }
    else { c.hl(7, N - 8, 11, p.accentGlow); c.hl(7, N - 11, 13, p.accent); c.px(N - 8, 13, p.accent2); }
}

void barrel(Cell& c) {
    const Palette& p = c.p;
    c.rect(0, 0, N, N, p.shadow);
    const std::uint32_t body = p.past ? p.mid : Color::rgb(0x2F7F9A);
    c.rect(3, 1, N - 6, N - 2, body);
    c.vl(4, 1, N - 2, Color::shade(body, 1.35));
    c.vl(5, 1, N - 2, Color::shade(body, 1.15));
    c.vl(N - 5, 1, N - 2, Color::shade(body, 0.7));
    // Hoops at y = 4, 12 and 20 cross the body. The present drum also gets a label.
    for (int y : {4, 12, 20}) c.hl(3, N - 4, y, p.past ? p.ink : p.light);
    if (!p.past) { c.rect(9, 7, 7, 4, p.warn); c.px(12, 8, p.ink); c.px(12, 9, p.ink); }
    c.hl(3, N - 4, 1, Color::shade(body, 1.3));
}

void boxes(Cell& c) {
    const Palette& p = c.p;
    const std::uint32_t card = p.past ? Color::rgb(0xA57A48) : Color::rgb(0x9A8F7E);
    c.rect(0, 0, N, N, p.shadow);
    auto box = [&](int x, int y, int w, int h) {
        c.rect(x, y, w, h, card);
        c.hl(x, x + w - 1, y, Color::shade(card, 1.25));
        c.vl(x + w - 1, y, y + h - 1, Color::shade(card, 0.7));
        c.hl(x, x + w - 1, y + h - 1, Color::shade(card, 0.6));
        c.vl(x + w / 2, y, y + 3, Color::shade(card, 1.35));
    };
    // The two lower boxes are drawn before the upper one, so it overlaps them; the label goes on
    // the upper box last.
    box(1, 12, 12, 12); box(13, 13, 11, 11); box(5, 1, 13, 11);
    c.rect(8, 5, 5, 3, p.paper);
}

// ---- special cells --------------------------------------------------------

void plant(Cell& c) {
    const Palette& p = c.p;
    const std::uint32_t pot = p.past ? Color::rgb(0xA5522F) : p.paper;
    c.rect(8, 17, 9, 7, pot);
    c.rect(7, 16, 11, 2, Color::shade(pot, 1.1));
    c.vl(16, 18, 23, Color::shade(pot, 0.75));
    c.hl(8, 16, 23, Color::shade(pot, 0.6));
    if (!p.past) c.hl(8, 16, 20, p.accent);
    // Every leaf is a stroke from the stem's base at (12, 16) out to its tip, doubled one pixel to
    // the right in the lighter leaf colour. The discs after them add round clusters.
    const int leaves[][4] = {{12, 16, 5, 6}, {12, 16, 19, 5}, {12, 16, 8, 2}, {12, 16, 16, 1}, {12, 16, 12, 0},
                             {12, 16, 3, 10}, {12, 16, 22, 10}};
    for (const auto& l : leaves) {
        c.line(l[0], l[1], l[2], l[3], p.leaf);
        c.line(l[0] + 1, l[1], l[2] + 1, l[3], p.leafLight);
    }
    c.disc(6, 7, 2.2, p.leaf); c.disc(19, 6, 2.2, p.leaf); c.disc(12, 2, 2, p.leafLight);
}

void redKey(Cell& c) {
    const Palette& p = c.p;
    if (p.past) { // skeleton key
        c.disc(7, 12, 4.5, Color::rgb(0x8E1F1A));
        c.disc(7, 12, 2, 0);
        // set() writes the pixel outright instead of blending it.
        c.canvas.set(c.ox + 7, c.oy + 12, 0);
        c.rect(11, 11, 11, 3, Color::rgb(0xB8322A));
        c.rect(17, 14, 2, 4, Color::rgb(0xB8322A));
        c.rect(20, 14, 2, 3, Color::rgb(0xB8322A));
        c.hl(11, 21, 11, Color::rgb(0xE8875A));
        c.px(5, 9, Color::rgb(0xF0A070));
    } else { // key card
        c.rect(4, 6, 17, 12, p.alarm);
        c.frame(4, 6, 17, 12, Color::shade(p.alarm, 0.6));
        c.hl(5, 19, 7, Color::rgb(0xFF9AA2));
        c.rect(7, 10, 5, 4, p.warn);
        c.hl(14, 18, 10, p.paper); c.hl(14, 17, 12, p.paper);
    }
}

void eraSwitch(Cell& c) {
    const Palette& p = c.p;
    // An hourglass on a pedestal.
    const std::uint32_t frame = p.past ? p.light : p.light;
    c.rect(5, 21, 15, 4, p.past ? p.dark : p.shadow);
    c.hl(5, 19, 21, p.past ? p.mid : p.mid);
    c.rect(6, 2, 13, 2, frame);
    c.rect(6, 18, 13, 2, frame);
    c.vl(7, 4, 17, p.dark); c.vl(17, 4, 17, p.dark);
    const std::uint32_t sand = p.past ? p.warn : p.accentGlow;
    // The canvas's polygon takes sheet coordinates, so ox and oy are added by hand. Two glass
    // triangles meet at (12.5, 11), smaller sand triangles sit in the top and bottom bulbs, and a
    // vertical line joins them as the falling stream.
    c.canvas.polygon({double(c.ox + 8), double(c.oy + 4), double(c.ox + 17), double(c.oy + 4),
                      double(c.ox + 12.5), double(c.oy + 11)}, p.glass);
    c.canvas.polygon({double(c.ox + 8), double(c.oy + 18), double(c.ox + 17), double(c.oy + 18),
                      double(c.ox + 12.5), double(c.oy + 11)}, p.glass);
    c.canvas.polygon({double(c.ox + 10), double(c.oy + 6), double(c.ox + 15), double(c.oy + 6),
                      double(c.ox + 12.5), double(c.oy + 10)}, sand);
    c.canvas.polygon({double(c.ox + 9), double(c.oy + 18), double(c.ox + 16), double(c.oy + 18),
                      double(c.ox + 12.5), double(c.oy + 14)}, sand);
    c.vl(12, 10, 16, sand);
    if (!p.past) { c.px(3, 5, p.accent); c.px(21, 9, p.accent); c.px(2, 14, p.accentGlow); c.px(22, 17, p.accent2); }
}

void lockCell(Cell& c) {
    const Palette& p = c.p;
    if (p.past) {
        c.rect(0, 0, N, N, p.dark);
        // Past locks are dark planks every 6 pixels with two iron bands and a plate with a
        // keyhole.
        for (int x = 0; x < N; x += 6) { c.vl(x, 0, N - 1, p.shadow); c.vl(x + 1, 0, N - 1, p.mid); }
        grain(c, 0, 0, N, N, Color::shade(p.dark, 0.8), 5);
        c.rect(0, 3, N, 3, p.ink); c.rect(0, N - 6, N, 3, p.ink);
        c.rect(8, 8, 9, 9, p.accent); c.frame(8, 8, 9, 9, p.shadow);
        c.disc(12.5, 11.5, 1.4, p.ink); c.vl(12, 12, 15, p.ink);
    } else {
        c.rect(0, 0, N, N, p.dark);
        for (int y = 0; y < N; y += 5) c.hl(0, N - 1, y, p.shadow);
        c.vl(0, 0, N - 1, p.light); c.vl(N - 1, 0, N - 1, p.shadow);
        c.rect(7, 6, 11, 13, p.ink);
        c.frame(7, 6, 11, 13, p.mid);
        c.rect(9, 8, 7, 3, p.alarm);
        // The present keypad is a grid of light dots, 2 pixels apart, under a red status strip.
        for (int y = 12; y < 18; y += 2)
            for (int x = 9; x < 16; x += 2) c.px(x, y, p.light);
    }
}

void terminal(Cell& c) {
    const Palette& p = c.p;
    if (p.past) { // telephone exchange box
        c.rect(3, 2, 19, 21, p.mid);
        c.frame(3, 2, 19, 21, p.shadow);
        c.hl(4, 20, 3, p.shine);
        for (int y = 6; y < 16; y += 3)
            for (int x = 6; x < 20; x += 3) c.px(x, y, p.ink);
        c.disc(9, 19, 1.5, p.accent); c.disc(16, 19, 1.5, p.accent);
        c.line(6, 6, 12, 16, p.alarm);
    } else {
        c.rect(3, 2, 19, 21, p.dark);
        c.frame(3, 2, 19, 21, p.ink);
        c.hl(4, 20, 3, p.light);
        c.rect(5, 5, 15, 10, p.ink);
        c.rect(6, 6, 13, 8, Color::rgb(0x0B3B3A));
        // Lines of screen text at every second row get random lengths from the cell's stream.
        for (int y = 7; y < 13; y += 2) c.hl(7, 7 + c.rng.below(10), y, p.accent);
        c.px(17, 12, p.accentGlow);
        c.rect(6, 17, 13, 4, p.shadow);
        for (int x = 7; x < 18; x += 2) c.px(x, 18, p.light);
        c.px(19, 19, p.alarm);
    }
}

void camera(Cell& c, bool lookLeft) {
    const Palette& p = c.p;
    // Wall bracket at the top, a boxy housing tilted down towards the side it
    // watches, the lens and its red tally light at the low end.
    c.rect(9, 0, 7, 3, p.dark);
    c.hl(9, 15, 0, p.light);
    c.rect(11, 3, 3, 4, p.shadow);
    // s mirrors every housing point about the cell's centre x of 12.5, so one set of points draws
    // both views. The tally light is placed on the side opposite the lens (−s).
    const double s = lookLeft ? -1.0 : 1.0;
    auto poly = [&](std::initializer_list<std::pair<double, double>> pts, std::uint32_t col) {
        std::vector<double> xy;
        for (auto [u, v] : pts) { xy.push_back(c.ox + 12.5 + s * u); xy.push_back(c.oy + v); }
        c.canvas.polygon(xy, col);
    };
    const std::uint32_t body = p.past ? p.mid : p.light;
    poly({{-9, 5}, {5, 12}, {1, 19}, {-12, 12}}, p.ink);
    poly({{-8, 6}, {4, 12}, {1, 17}, {-11, 11}}, body);
    poly({{-8, 6}, {4, 12}, {3, 13}, {-9, 8}}, Color::shade(body, 1.25));
    poly({{3, 11}, {9, 14}, {6, 21}, {0, 18}}, p.ink);
    poly({{4, 13}, {7, 15}, {5, 19}, {2, 17}}, p.past ? Color::rgb(0x3A2A1A) : Color::rgb(0x10283A));
    c.canvas.disc(c.ox + 12.5 + s * 4.8, c.oy + 16.2, 1.1, p.past ? p.accent : p.accentGlow);
    c.canvas.disc(c.ox + 12.5 - s * 6, c.oy + 10, 1.2, p.alarm);
}

// ---- background -----------------------------------------------------------

void wallPanel(Cell& c, int variant) {
    const Palette& p = c.p;
    // The base shade is 0.9, 0.95 or 1.0 by variant % 3, so neighbouring variants differ slightly
    // in tone.
    const double k = 0.9 + 0.05 * (variant % 3);
    if (p.past) {
        // Plaster with a faded wallpaper stripe.
        c.rect(0, 0, N, N, Color::shade(p.wall, k));
        for (int x = 2; x < N; x += 8) c.vl(x, 0, N - 1, Color::shade(p.wallLight, k));
        // Wallpaper dots fall in columns 6, 14 and 22, starting at y = 2, 5 and 2 in turn, so
        // neighbouring columns are staggered.
        for (int x = 6; x < N; x += 8)
            for (int y = 2 + (x / 8) % 2 * 3; y < N; y += 6) c.px(x, y, Color::shade(p.wallTrim, k));
        speckle(c, 0, 0, N, N, fade(p.wallDeep, 90), 8);
    } else {
        c.rect(0, 0, N, N, Color::shade(p.wall, k));
        c.hl(0, N - 1, 0, p.wallLight);
        c.vl(0, 0, N - 1, p.wallLight);
        c.hl(0, N - 1, N - 1, p.wallDeep);
        c.vl(N - 1, 0, N - 1, p.wallDeep);
        speckle(c, 1, 1, N - 2, N - 2, fade(p.wallDeep, 80), 5);
    }
    switch (variant) {
    case 1: // seam / join
        c.vl(12, 0, N - 1, p.wallDeep); c.vl(13, 0, N - 1, p.wallLight);
        break;
    case 2: // rivets / nails
        c.px(3, 3, p.wallTrim); c.px(21, 3, p.wallTrim); c.px(3, 21, p.wallTrim); c.px(21, 21, p.wallTrim);
        break;
    case 3: // crown trim at the top (a neon strip in the present)
        c.rect(0, 0, N, 4, p.wallTrim); c.hl(0, N - 1, 0, Color::shade(p.wallTrim, 1.3)); c.hl(0, N - 1, 4, p.wallDeep);
        if (!p.past) { c.hl(0, N - 1, 2, p.accent); c.hl(0, N - 1, 5, fade(p.accentGlow, 40)); }
        break;
    case 4: // skirting at the bottom
        c.rect(0, N - 6, N, 6, p.wallTrim); c.hl(0, N - 1, N - 6, Color::shade(p.wallTrim, 1.3));
        c.hl(0, N - 1, N - 1, p.wallDeep);
        if (!p.past) { c.hl(0, N - 1, N - 4, p.accent); c.hl(0, N - 1, N - 7, fade(p.accentGlow, 40)); }
        break;
    case 5: // crack / stain
        // The past crack is three strokes meeting at (9, 10).
        if (p.past) c.line(4, 2, 9, 10, p.wallDeep), c.line(9, 10, 7, 16, p.wallDeep), c.line(9, 10, 14, 13, p.wallDeep);
        else c.disc(15, 15, 5, fade(p.wallDeep, 110));
        break;
    case 6: // switch / outlet
        c.rect(9, 9, 7, 9, p.past ? p.accent : p.wallTrim);
        c.frame(9, 9, 7, 9, p.wallDeep);
        c.px(12, 12, p.ink); c.px(12, 14, p.ink);
        if (!p.past) c.px(14, 10, p.accent);
        break;
    case 7: // wainscot panel
        c.rect(2, 4, N - 4, N - 8, Color::shade(p.wall, 0.85));
        c.frame(2, 4, N - 4, N - 8, p.wallTrim);
        break;
    case 8: // shadowed
        c.rect(0, 0, N, N, fade(p.wallDeep, 150));
        break;
    default: break;
    }
}

void bricksBg(Cell& c, bool darker) {
    const Palette& p = c.p;
    c.rect(0, 0, N, N, Color::shade(p.wallDeep, 1.0));
    for (int row = 0; row < 5; ++row) {
        // Brick rows are 5 pixels apart and odd rows shift left half a brick. Each brick is 10
        // wide and 4 tall, starting one pixel in, so one pixel of the dark base shows as mortar.
        // The width is clipped at both sides of the cell.
        const int y = row * 5;
        const int off = (row % 2) ? -5 : 0;
        for (int x = off; x < N; x += 10) {
            // A brick's shade is 0.55 (darker) or 0.7, plus up to 0.12 times a draw from the
            // cell's stream.
            const double v = (darker ? 0.55 : 0.7) + 0.12 * c.rng.unit();
            const std::uint32_t base = p.past ? p.stone : p.stoneDark;
            c.rect(std::max(0, x + 1), y + 1, std::min(N, x + 10) - std::max(0, x + 1), 4, Color::shade(base, v));
        }
    }
}

void window(Cell& c, int part, bool wide) {
    const Palette& p = c.p;
    // part: bit 0 right column, bit 1 bottom row, bit 2 the middle column of a wide window.
    const bool right = part & 1, bottom = part & 2, middle = wide && (part & 4);
    const std::uint32_t skyTop = p.past ? Color::rgb(0xE8B870) : Color::rgb(0x0F2F52);
    const std::uint32_t skyBottom = p.past ? Color::rgb(0xF4DDA0) : Color::rgb(0x2E6E8E);
    // Upper panes take the top half of the sky gradient and lower panes the bottom half, so the
    // two rows show one continuous sky.
    c.vgrad(0, 0, N, N, bottom ? Color::mix(skyTop, skyBottom, 0.5) : skyTop, bottom ? skyBottom : Color::mix(skyTop, skyBottom, 0.5));
    if (bottom) {
        // Skyline (present) or hills with trees (past), worked out from the place
        // on the sheet: the panes of one window show one view, running on behind
        // the posts between them.
        for (int x = 0; x < N; ++x) {
            const int sx = c.sheetX + x;
            // Past hills rise 6 + 3 sin(sx × 0.21), about 3 to 9 pixels. Present buildings are
            // 5-pixel-wide blocks 4, 8 or 12 tall in turn by sx / 5. Both are taken from the
            // sheet's x, so panes in neighbouring columns carry on the same line.
            const int h = p.past ? int(6 + 3 * std::sin(sx * 0.21)) : (sx / 5 % 3 + 1) * 4;
            c.vl(x, N - h, N - 1, p.past ? Color::rgb(0x7A6A3A) : Color::rgb(0x1A2C44));
            // Lit windows go on every third column of buildings taller than 5 pixels, which means
            // the 8- and 12-pixel ones.
            if (!p.past && sx % 3 == 0 && h > 5) c.px(x, N - h + 3, p.warn);
        }
    } else if (!p.past) {
        c.px(5, 6, p.paper); c.px(17, 3, p.paper); c.px(11, 14, fade(p.paper, 150));
    } else {
        c.disc(16, 10, 3.5, Color::rgb(0xFFF0C0));
    }
    const std::uint32_t fr = p.past ? p.mid : p.mid;
    // A 2-pixel post is drawn on each inner edge: the right side of a left pane, the left side of
    // a right pane, and both sides of a middle pane.
    if (!right || middle) c.rect(N - 2, 0, 2, N, fr);
    if (right || middle) c.rect(0, 0, 2, N, fr);
    // Only outer edges get the wider 3-pixel frame: light on the left pane, dark on the right one.
    if (!right && !middle) c.rect(0, 0, 3, N, p.light);
    if (right && !middle) c.rect(N - 3, 0, 3, N, p.dark);
    // Upper panes get a light head across their top; lower panes get a sill across their bottom
    // with a dark last row.
    if (!bottom) c.rect(0, 0, N, 3, p.light);
    else { c.rect(0, N - 4, N, 4, p.light); c.hl(0, N - 1, N - 1, p.dark); }
    c.line(4, bottom ? 16 : 20, 10, bottom ? 10 : 14, fade(p.glassShine, 60));
}

void shelfBg(Cell& c) {
    const Palette& p = c.p;
    wallPanel(c, 0);
    c.rect(1, 15, N - 2, 3, p.mid); c.hl(1, N - 2, 15, p.light);
    c.vl(3, 18, 21, p.dark); c.vl(N - 4, 18, 21, p.dark);
    for (int k = 0; k < 4; ++k) {
        // Four bottles stand on the shelf at x = 3, 8, 13 and 18, each of a random height and
        // filled to half of it.
        const int x = 3 + k * 5, h = 5 + c.rng.below(4);
        const std::uint32_t col = p.past ? Color::rgb(k % 2 ? 0xB0442C : 0xD9A441)
                                         : (k % 2 ? p.accent : p.accent2);
        c.rect(x, 15 - h, 4, h, p.glass);
        c.rect(x, 15 - h / 2, 4, h / 2, col);
        c.hl(x, x + 3, 15 - h, p.glassShine);
    }
}

void wallClock(Cell& c) {
    const Palette& p = c.p;
    wallPanel(c, 0);
    if (p.past) {
        c.disc(12.5, 12.5, 8, p.dark);
        c.disc(12.5, 12.5, 6.5, p.paper);
        c.line(12, 12, 12, 7, p.ink);
        c.line(12, 12, 16, 12, p.ink);
        // Twelve hour marks at 30° steps on radius 5.5; int() truncates, so the marks fall on
        // whole pixels.
        for (int k = 0; k < 12; ++k) {
            const double a = k * 3.14159265 / 6;
            c.px(int(12.5 + 5.5 * std::cos(a)), int(12.5 + 5.5 * std::sin(a)), p.shadow);
        }
    } else {
        c.rect(4, 8, 17, 9, p.ink);
        c.frame(4, 8, 17, 9, p.dark);
        // "12:00" in tiny segments.
        for (int x : {6, 10, 15, 18}) { c.vl(x, 10, 14, p.alarm); c.hl(x, x + 1, 10, p.alarm); }
        c.px(13, 11, p.alarm); c.px(13, 13, p.alarm);
    }
}

void framedPicture(Cell& c) {
    const Palette& p = c.p;
    wallPanel(c, 0);
    c.rect(3, 4, 19, 15, p.past ? p.accent : p.mid);
    c.rect(5, 6, 15, 11, p.past ? Color::rgb(0x8FA8B0) : p.paper);
    if (p.past) {
        c.rect(5, 13, 15, 4, Color::rgb(0x6A7A3A));
        c.disc(15, 9, 2, Color::rgb(0xFFF0C0));
    } else {
        c.line(6, 15, 10, 11, p.accent); c.line(10, 11, 13, 13, p.accent); c.line(13, 13, 18, 7, p.accent2);
    }
}

void ceilingLamp(Cell& c) {
    const Palette& p = c.p;
    wallPanel(c, 0);
    if (p.past) {
        c.vl(12, 0, 7, p.ink);
        // The lampshade is a trapezoid hung from a cord. A small bright disc and a wide faint one
        // below it give the glow.
        c.canvas.polygon({c.ox + 7.0, c.oy + 13.0, c.ox + 18.0, c.oy + 13.0, c.ox + 15.0, c.oy + 7.0, c.ox + 10.0, c.oy + 7.0}, p.accent2);
        c.disc(12.5, 14, 2, p.accentGlow);
        c.disc(12.5, 16, 7, fade(p.accentGlow, 40));
    } else {
        c.rect(3, 0, 19, 3, p.dark);
        c.rect(4, 3, 17, 2, p.accentGlow);
        // The present lamp is a strip light: a dark housing, a glowing tube and a faint glow band
        // beneath.
        c.rect(2, 5, 21, 6, fade(p.accentGlow, 35));
    }
}

void sconce(Cell& c) {
    const Palette& p = c.p;
    wallPanel(c, 0);
    // The faint halo is drawn first so the bracket and bulb lie over it.
    c.disc(12.5, 10, 6, fade(p.past ? p.accentGlow : p.accent, 50));
    c.rect(10, 12, 5, 6, p.past ? p.accent : p.light);
    c.disc(12.5, 10, 2.5, p.past ? p.accentGlow : p.accentGlow);
}

void monitorDeco(Cell& c) {
    const Palette& p = c.p;
    if (p.past) { // typewriter
        c.rect(4, 14, 17, 8, p.ink);
        c.hl(4, 20, 14, p.shadow);
        c.rect(6, 8, 13, 6, p.paper);
        c.rect(3, 12, 19, 3, p.dark);
        for (int x = 6; x < 20; x += 2) c.px(x, 18, p.accent);
    } else {
        c.rect(3, 3, 19, 14, p.ink);
        c.rect(4, 4, 17, 12, Color::rgb(0x0E3350));
        c.hl(5, 14, 6, p.accent); c.hl(5, 18, 8, p.accentGlow); c.hl(5, 11, 10, p.accent); c.hl(5, 16, 12, p.accent2);
        c.rect(11, 17, 3, 4, p.mid);
        c.rect(7, 21, 11, 2, p.light);
    }
}

void extinguisher(Cell& c) {
    const Palette& p = c.p;
    if (p.past) { // fire bucket
        c.rect(7, 12, 11, 11, p.alarm);
        c.hl(6, 18, 12, Color::shade(p.alarm, 1.3));
        c.line(7, 12, 12, 6, p.ink); c.line(12, 6, 17, 12, p.ink);
        c.rect(8, 16, 9, 2, p.paper);
    } else {
        c.rect(9, 6, 7, 17, p.alarm);
        c.vl(10, 7, 21, Color::rgb(0xFF8A92));
        c.rect(10, 3, 5, 3, p.ink);
        c.line(14, 4, 18, 8, p.ink);
        c.rect(9, 12, 7, 3, p.paper);
    }
}

void gramophone(Cell& c) {
    const Palette& p = c.p;
    if (p.past) {
        c.rect(5, 16, 15, 7, p.mid); c.hl(5, 19, 16, p.light);
        c.vl(11, 10, 16, p.accent);
        // The horn is a triangle flaring from the arm at (11, 11) to the top right, with a dark
        // disc for its mouth.
        c.canvas.polygon({c.ox + 11.0, c.oy + 11.0, c.ox + 22.0, c.oy + 2.0, c.ox + 23.0, c.oy + 12.0}, p.accent);
        c.disc(22, 7, 3, p.shadow);
    } else { // coffee machine
        c.rect(6, 4, 13, 19, p.dark);
        c.hl(6, 18, 4, p.light);
        c.rect(8, 6, 9, 4, p.ink); c.px(9, 7, p.accentGlow); c.px(11, 7, p.accent2);
        c.rect(9, 15, 7, 5, p.ink);
        c.rect(10, 17, 5, 3, p.paper);
    }
}

// The 2 by 2 decoration: part 0..3 = TL, TR, BL, BR. Present: a wall screen
// with the era-swap research; past: the family portrait in a gilt frame.
void bigDeco(Cell& c, int part) {
    const Palette& p = c.p;
    // gx and gy move picture coordinates into this cell: for a right part, picture x 25 to 49 land
    // on cell x 0 to 24, and the same for y in the bottom parts. R skips every pixel outside the
    // cell, so each of the four cells paints only its quarter.
    const int gx = (part & 1) ? -N : 0, gy = (part & 2) ? -N : 0; // origin of the 50x50 piece
    auto R = [&](int x, int y, int w, int h, std::uint32_t col) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) {
                const int li = i + gx, lj = j + gy;
                if (li >= 0 && lj >= 0 && li < N && lj < N) c.px(li, lj, col);
            }
    };
    if (p.past) {
        R(3, 3, 44, 44, p.accent);
        R(4, 4, 42, 42, Color::shade(p.accent, 1.2));
        R(7, 7, 36, 36, Color::shade(p.accent, 0.7));
        R(9, 9, 32, 32, Color::rgb(0x5A4A36));
        // Three figures: parents and a child.
        R(13, 17, 7, 7, Color::rgb(0xD8B48A)); R(12, 24, 9, 15, Color::rgb(0x3A2A20));
        R(29, 16, 7, 7, Color::rgb(0xD8B48A)); R(28, 23, 9, 16, Color::rgb(0x7A2E2A));
        R(22, 26, 5, 5, Color::rgb(0xD8B48A)); R(21, 31, 7, 8, Color::rgb(0x2E4A6A));
        R(13, 15, 7, 3, Color::rgb(0x2A1A10)); R(29, 14, 7, 3, Color::rgb(0x8A5A2A)); R(22, 25, 5, 2, Color::rgb(0x8A5A2A));
        R(9, 39, 32, 2, Color::rgb(0x3A2E22));
    } else {
        R(2, 3, 46, 36, p.ink);
        R(4, 5, 42, 32, Color::rgb(0x0A2438));
        for (int x = 6; x < 44; x += 6) R(x, 6, 1, 30, Color::rgb(0x123650));
        for (int y = 8; y < 36; y += 6) R(5, y, 40, 1, Color::rgb(0x123650));
        for (int i = 0; i < 36; ++i) {
            // Two traces run across the screen: a sine of amplitude 8 about y = 21 and a slower
            // cosine of amplitude 6 under y = 32.
            const int y = 21 + int(8 * std::sin(i * 0.35));
            R(6 + i, y, 1, 1, p.accentGlow);
            R(6 + i, 32 - int(6 * std::cos(i * 0.2)), 1, 1, p.accent2);
        }
        R(36, 8, 8, 5, p.accent);
        R(22, 39, 6, 6, p.mid);
        R(14, 45, 22, 3, p.light);
    }
}

void lockers(Cell& c, bool top) {
    const Palette& p = c.p;
    c.rect(0, 0, N, N, p.past ? p.dark : p.stoneDark);
    // Locker doors are 8 pixels wide with an ink line between them. The top cell gets vent slots
    // and the bottom cell a handle.
    for (int x = 0; x < N; x += 8) {
        c.vl(x, 0, N - 1, p.ink);
        if (top) for (int y = 3; y < 9; y += 2) c.hl(x + 2, x + 6, y, p.shadow);
        else c.rect(x + 5, 4, 2, 3, p.light);
    }
    if (top) c.hl(0, N - 1, 0, p.light);
}

void blackboard(Cell& c, bool right) {
    const Palette& p = c.p;
    c.rect(0, 0, N, N, p.wall);
    c.rect(0, 3, N, 18, p.past ? p.dark : p.wallTrim);
    // The board is inset two pixels on its outer side only: the left cell starts at x = 2 and the
    // right cell ends at N − 3. The two cells therefore join into one board.
    c.rect(right ? 0 : 2, 5, N - 2, 14, p.past ? Color::rgb(0x2E3A2A) : p.paper);
    const std::uint32_t ink = p.past ? p.paper : Color::rgb(0x2D5AA0);
    if (right) { c.line(2, 15, 8, 8, ink); c.line(8, 8, 14, 14, ink); c.hl(15, 20, 10, ink); }
    else { c.hl(5, 15, 8, ink); c.hl(5, 12, 11, ink); c.hl(5, 18, 14, ink); }
    c.rect(0, 21, N, 2, p.light);
}

void floorBg(Cell& c, int variant) {
    const Palette& p = c.p;
    if (variant == 0) { // rug / tiles seen beyond
        c.rect(0, 0, N, N, p.past ? Color::rgb(0x6A2E26) : Color::rgb(0x1E3042));
        for (int x = 0; x < N; x += 5) c.vl(x, 0, N - 1, p.past ? Color::rgb(0x8A4A2E) : p.wallTrim);
    } else { // void / deep shadow
        c.rect(0, 0, N, N, p.wallDeep);
        speckle(c, 0, 0, N, N, Color::shade(p.wallDeep, 1.3), 6);
    }
}

void machineBg(Cell& c, int part) {
    const Palette& p = c.p;
    c.rect(0, 0, N, N, p.wall);
    // The machine body is inset two pixels from each side, with a lighter line down its left edge.
    c.rect(2, 0, N - 4, N, p.past ? p.dark : p.stoneDark);
    c.vl(2, 0, N - 1, p.past ? p.mid : p.stoneLight);
    if (p.past) { // stove / boiler
        // Past part 0 is the firebox, three discs from dark rim to glowing centre; part 1 is the
        // boiler's ribbed body with a plate.
        if (part == 0) { c.disc(12.5, 12, 6, p.ink); c.disc(12.5, 12, 4, Color::rgb(0xE07A2A)); c.disc(12.5, 12, 2, p.accentGlow); }
        else { for (int y = 3; y < N; y += 4) c.hl(4, N - 5, y, p.shadow); c.rect(8, 14, 9, 5, p.accent); }
    } else {
        if (part == 0) {
            c.rect(5, 4, 15, 9, p.ink);
            for (int x = 6; x < 19; x += 2) c.vl(x, 12 - (x * 7 + part) % 7, 12, p.accent);
        } else {
            for (int y = 4; y < N - 2; y += 5) { c.hl(5, N - 6, y, p.shadow); c.px(N - 7, y + 2, p.accentGlow); }
        }
    }
}

void pipeBg(Cell& c, bool valve) {
    const Palette& p = c.p;
    wallPanel(c, 0);
    const std::uint32_t metal = p.past ? Color::rgb(0x9A5A32) : p.mid;
    c.rect(9, 0, 7, N, metal);
    c.vl(10, 0, N - 1, Color::shade(metal, 1.3));
    c.vl(15, 0, N - 1, Color::shade(metal, 0.6));
    // The valve variant adds a dark collar and a wheel across the pipe at mid-height.
    if (valve) { c.rect(7, 10, 11, 4, p.dark); c.disc(12.5, 12, 3, p.past ? p.accent : p.alarm); }
}

void cables(Cell& c) {
    const Palette& p = c.p;
    wallPanel(c, 0);
    for (int k = 0; k < 3; ++k) {
        const std::uint32_t col = p.past ? Color::shade(p.shadow, 0.8 + 0.1 * k) : (k == 1 ? p.accent : p.ink);
        // Three wires, 4 pixels apart from y = 6, each a sine of amplitude 2.5 with its phase
        // shifted by k so they don't run in step.
        for (int x = 0; x < N; ++x) c.px(x, 6 + k * 4 + int(2.5 * std::sin(x * 0.25 + k)), col);
    }
}

void noticeBoard(Cell& c) {
    const Palette& p = c.p;
    wallPanel(c, 0);
    c.rect(2, 4, 21, 16, p.past ? Color::rgb(0xA8804A) : p.wallTrim);
    c.frame(2, 4, 21, 16, p.past ? p.dark : p.mid);
    c.rect(5, 6, 6, 7, p.paper); c.rect(13, 8, 7, 6, p.past ? Color::rgb(0xE8D08A) : Color::rgb(0xFFE37A));
    c.px(7, 6, p.alarm); c.px(16, 8, p.alarm);
    c.rect(6, 14, 6, 4, p.paper);
}

void stairsBg(Cell& c) {
    const Palette& p = c.p;
    wallPanel(c, 8);
    // Five steps, each 5 pixels high, climb from the full-width bottom step to the one starting at
    // x = 20 at the top. Each tread gets a light nosing line.
    for (int k = 0; k < 5; ++k) c.rect(k * 5, N - (k + 1) * 5, N - k * 5, 5, Color::shade(p.wallTrim, 0.8 + 0.05 * k));
    for (int k = 0; k < 5; ++k) c.hl(k * 5, N - 1, N - (k + 1) * 5, Color::shade(p.wallTrim, 1.3));
}

// ---- doors ------------------------------------------------------------------

// A 75x75 door drawn through a Cell whose origin is the frame's top-left.
// kind 0 exit (blue), 1 locked (red), 2 open, 3 teleport.
void door(Canvas& canvas, int ox, int oy, const Palette& p, int kind) {
    // This Cell paints on the sheet itself: its origin is the door's top-left pixel and its sheetX
    // is that same x.
    Cell c{canvas, ox, oy, p, Random(7), ox};
    const int W = 75;
    const std::uint32_t frameCol = p.past ? p.dark : p.dark;
    // Frame and lintel.
    c.rect(8, 6, W - 16, W - 6, p.shadow);
    c.rect(8, 6, 6, W - 6, frameCol); c.rect(W - 14, 6, 6, W - 6, frameCol);
    c.rect(4, 2, W - 8, 8, p.mid);
    c.hl(4, W - 5, 2, p.shine); c.hl(4, W - 5, 9, p.shadow);
    c.vl(8, 10, W - 1, p.light); c.vl(W - 9, 10, W - 1, p.shadow);
    // The doorway is dw = 47 by dh = 65 pixels from (14, 10), reaching the bottom row of the
    // 75-pixel block.
    const int dx = 14, dy = 10, dw = W - 28, dh = W - 10;
    if (kind == 3) {
        // Teleport: a swirling portal in an arch.
        const std::uint32_t glowA = p.past ? Color::rgb(0xF3B34A) : Color::rgb(0x7A4CFF);
        const std::uint32_t glowB = p.past ? Color::rgb(0xFFF0B0) : p.accentGlow;
        c.rect(dx, dy, dw, dh, p.ink);
        // Concentric discs shrink from radius 20 in steps of 2, each mixed further towards glowB.
        // Radius 20 is pure glowA and radius 2 is 90 % glowB, so the portal brightens to its
        // centre.
        for (int r = 20; r > 0; r -= 2)
            c.disc(37.5, 42, r, Color::mix(glowA, glowB, 1.0 - r / 20.0));
        // A spiral of 120 dots turns 0.21 rad per dot while its radius grows from 3 by 0.14,
        // ending near 19.7 pixels.
        for (int k = 0; k < 120; ++k) {
            const double a = k * 0.21, rr = 3 + k * 0.14;
            c.px(int(37.5 + rr * std::cos(a)), int(42 + rr * std::sin(a)), fade(Color::rgb(0xFFFFFF), 180));
        }
        c.canvas.ring(ox + 37.5, oy + 42, 22, 3, p.past ? p.accent : p.accent);
        // Eight studs at 45° (0.785 rad) steps on radius 24, just outside the ring.
        if (p.past) { for (int k = 0; k < 8; ++k) c.px(int(37.5 + 24 * std::cos(k * 0.785)), int(42 + 24 * std::sin(k * 0.785)), p.shine); }
        else { c.rect(30, 3, 15, 4, p.ink); c.hl(31, 43, 4, p.accent); c.hl(31, 43, 5, p.accent2); }
        // A teleport draws its own top decoration and returns before the sign over the door.
        return;
    }
    if (kind == 2) {
        // Open: dark room beyond, light on the floor, the door leaf pushed aside.
        c.vgrad(dx, dy, dw, dh, p.ink, Color::shade(p.shadow, 0.8));
        // A trapezoid of faint glow spreads from the doorway's middle to its bottom edge, as light
        // on the floor.
        c.canvas.polygon({ox + dx + 6.0, oy + W - 1.0, ox + dx + dw - 6.0, oy + W - 1.0, ox + dx + dw - 14.0,
                          oy + dy + 20.0, ox + dx + 14.0, oy + dy + 20.0},
                         fade(p.past ? p.accentGlow : p.accentGlow, 45));
        if (p.past) {
            c.rect(dx, dy, 8, dh, p.mid); c.vl(dx + 7, dy, W - 1, p.shadow);
        } else {
            c.rect(dx, dy, 4, dh, p.mid); c.rect(dx + dw - 4, dy, 4, dh, p.mid);
        }
    } else {
        // Kind 0 and kind 1 leaves differ only in colour (and the lock plate below); each era has
        // its own pair of colours.
        const std::uint32_t leaf = kind == 0 ? (p.past ? Color::rgb(0x3C5A7A) : Color::rgb(0x2A5FA8))
                                             : (p.past ? Color::rgb(0x8A2A22) : Color::rgb(0xA8283A));
        c.rect(dx, dy, dw, dh, leaf);
        c.vl(dx, dy, W - 1, Color::shade(leaf, 1.35));
        c.vl(dx + dw - 1, dy, W - 1, Color::shade(leaf, 0.6));
        if (p.past) {
            // Past leaves get two framed panels, each with a lighter line along its top, and a
            // round knob between them.
            c.frame(dx + 5, dy + 5, dw - 10, 24, Color::shade(leaf, 0.7));
            c.frame(dx + 5, dy + 34, dw - 10, 26, Color::shade(leaf, 0.7));
            c.hl(dx + 6, dx + dw - 6, dy + 6, Color::shade(leaf, 1.25));
            c.hl(dx + 6, dx + dw - 6, dy + 35, Color::shade(leaf, 1.25));
            c.disc(dx + dw - 8, dy + 33, 2.2, p.accent);
            c.px(dx + dw - 9, dy + 32, p.shine);
        } else {
            // Sliding halves with a window strip and a neon edge.
            c.vl(dx + dw / 2, dy, W - 1, Color::shade(leaf, 0.55));
            c.rect(dx + 5, dy + 10, dw / 2 - 9, 14, p.glass);
            c.rect(dx + dw / 2 + 4, dy + 10, dw / 2 - 9, 14, p.glass);
            c.hl(dx + 5, dx + dw / 2 - 5, dy + 10, p.glassShine);
            c.hl(dx + dw / 2 + 4, dx + dw - 6, dy + 10, p.glassShine);
            c.rect(dx + 3, dy + 40, dw - 6, 2, Color::shade(leaf, 1.4));
        }
        if (kind == 1) {
            // Lock plate.
            c.rect(dx + dw / 2 - 6, dy + 30, 12, 12, p.ink);
            c.rect(dx + dw / 2 - 4, dy + 35, 8, 6, p.past ? p.accent : p.alarm);
            c.canvas.ring(ox + dx + dw / 2.0, oy + dy + 35.0, 3.5, 1.5, p.past ? p.accent : p.light);
        }
    }
    // Sign over the door: exit light for the exit and open door, alarm lamp for the locked one.
    if (kind == 1) {
        c.disc(37.5, 5.5, 3, p.alarm); c.disc(37.5, 5.5, 1.5, Color::rgb(0xFFB0B0));
    } else {
        const std::uint32_t lit = p.past ? p.accentGlow : Color::rgb(0x4CFF9A);
        c.rect(27, 2, 21, 7, p.ink);
        for (int k = 0; k < 4; ++k) c.rect(29 + k * 5, 4, 3, 3, lit);
    }
}

// ---- layout -----------------------------------------------------------------

using Painter = std::function<void(Cell&)>;

// Keys are (column, row). at() overwrites, so a second entry for the same cell replaces the first.
std::map<std::pair<int, int>, Painter> painters() {
    std::map<std::pair<int, int>, Painter> m;
    auto at = [&m](int col, int row, Painter f) { m[{col, row}] = std::move(f); };
    // Cells whose meaning the game's table fixes: their art goes where the table says.
    using game::CellKind;
    using game::SheetCells;
    // The game's table must give the same kind at this cell; otherwise building the map throws a
    // logic_error naming the cell and the kind expected.
    auto atKind = [&at](CellKind kind, int col, int row, Painter f) {
        if (SheetCells::kindAt(col, row) != kind)
            throw std::logic_error("sheet cell " + std::to_string(col) + "," + std::to_string(row) + " is not a " +
                                   std::string(SheetCells::word(kind)) + " cell");
        at(col, row, std::move(f));
    };
    // The cell's place is read from the table's span, so this art follows the span if the table
    // moves it.
    auto atCell = [&at](const game::SheetSpan& cell, Painter f) { at(cell.column, cell.row, std::move(f)); };
    // Row 0.
    at(0, 0, [](Cell& c) { floorTop(c, 0); });
    at(1, 0, materialBlock);
    at(2, 0, [](Cell& c) { stoneBlock(c, false); });
    atKind(CellKind::SeeThrough, 3, 0, glassBlock);
    at(4, 0, crate);
    at(5, 0, [](Cell& c) { pillar(c, 0); });
    at(6, 0, [](Cell& c) { pillar(c, 1); });
    atKind(CellKind::OneWay, 7, 0, [](Cell& c) { ledge(c, 0, -1); });
    atKind(CellKind::OneWay, 8, 0, [](Cell& c) { ledge(c, 0, 0); });
    atKind(CellKind::OneWay, 9, 0, [](Cell& c) { ledge(c, 0, 1); });
    atKind(CellKind::OneWay, 10, 0, [](Cell& c) { ledge(c, 0, 2); });
    at(11, 0, interiorFill);
    at(12, 0, hazardFloor);
    at(13, 0, vent);
    at(14, 0, pipes);
    atKind(CellKind::SeeThrough, 15, 0, grating);
    // Row 1.
    at(0, 1, [](Cell& c) { floorTop(c, -1); });
    at(1, 1, [](Cell& c) { floorTop(c, 1); });
    at(2, 1, [](Cell& c) { materialBlock(c); c.rect(0, N - 4, N, 4, c.p.shadow); c.hl(0, N - 1, N - 4, c.p.dark); });
    at(3, 1, [](Cell& c) { materialBlock(c); c.vl(0, 0, N - 1, c.p.shine); c.vl(1, 0, N - 1, c.p.shine); });
    at(4, 1, [](Cell& c) { materialBlock(c); c.vl(N - 1, 0, N - 1, c.p.ink); c.vl(N - 2, 0, N - 1, c.p.shadow); });
    at(5, 1, [](Cell& c) { pillar(c, 2); });
    atKind(CellKind::OneWay, 6, 1, [](Cell& c) { ledge(c, 1, 2); });
    at(7, 1, serverRack);
    at(8, 1, desk);
    at(9, 1, cabinet);
    at(10, 1, [](Cell& c) { stoneBlock(c, false); c.hl(0, N - 1, 0, c.p.stoneLight); });
    at(11, 1, [](Cell& c) { stoneBlock(c, true); });
    at(12, 1, tiledFloor);
    at(13, 1, signBlock);
    at(14, 1, barrel);
    at(15, 1, boxes);
    // Row 2.
    atKind(CellKind::OneWay, 0, 2, [](Cell& c) { ledge(c, 2, -1); });
    atKind(CellKind::OneWay, 1, 2, [](Cell& c) { ledge(c, 2, 0); });
    atKind(CellKind::OneWay, 2, 2, [](Cell& c) { ledge(c, 2, 1); });
    atKind(CellKind::OneWay, 3, 2, [](Cell& c) { ledge(c, 1, -1); });
    atKind(CellKind::OneWay, 4, 2, [](Cell& c) { ledge(c, 1, 0); });
    atKind(CellKind::OneWay, 5, 2, [](Cell& c) { ledge(c, 1, 1); });
    atKind(CellKind::Decoration, 6, 2, plant);
    atCell(SheetCells::RedKey, redKey);
    atCell(SheetCells::EraSwitch, eraSwitch);
    at(9, 2, wallClock);
    at(10, 2, framedPicture);
    at(11, 2, ceilingLamp);
    at(12, 2, [](Cell& c) { wallPanel(c, 2); });
    atKind(CellKind::Decoration, 13, 2, monitorDeco);
    at(14, 2, shelfBg);
    at(15, 2, sconce);
    // Rows 3 to 5 beside the doors.
    atCell(SheetCells::Lock, lockCell);
    atCell(SheetCells::Terminal, terminal);
    atKind(CellKind::Decoration, 11, 3, extinguisher);
    at(12, 3, [](Cell& c) { pipeBg(c, false); });
    atKind(CellKind::Decoration, 13, 3, gramophone);
    atKind(CellKind::Decoration, 14, 3, [](Cell& c) { bigDeco(c, 0); });
    atKind(CellKind::Decoration, 15, 3, [](Cell& c) { bigDeco(c, 1); });
    atKind(CellKind::Decoration, 14, 4, [](Cell& c) { bigDeco(c, 2); });
    atKind(CellKind::Decoration, 15, 4, [](Cell& c) { bigDeco(c, 3); });
    atCell(SheetCells::CameraDownLeft, [](Cell& c) { camera(c, true); });
    atCell(SheetCells::CameraDownRight, [](Cell& c) { camera(c, false); });
    at(10, 4, [](Cell& c) { wallPanel(c, 6); });
    at(11, 4, cables);
    at(12, 4, noticeBoard);
    at(13, 4, [](Cell& c) { pipeBg(c, true); });
    at(10, 5, [](Cell& c) { wallPanel(c, 3); });
    at(11, 5, [](Cell& c) { wallPanel(c, 4); });
    at(12, 5, [](Cell& c) { wallPanel(c, 5); });
    at(13, 5, [](Cell& c) { wallPanel(c, 7); });
    at(14, 5, [](Cell& c) { lockers(c, true); });
    at(15, 5, [](Cell& c) { lockers(c, false); });
    // Rows 6 to 8 right of the teleport door: more solid blocks.
    at(3, 6, [](Cell& c) { materialBlock(c); c.rect(0, 0, N, 3, c.p.light); });
    at(4, 6, [](Cell& c) { stoneBlock(c, false); c.rect(0, 0, N, 4, c.p.stoneLight); c.hl(0, N - 1, 4, c.p.stoneDark); });
    at(5, 6, crate);
    at(6, 6, [](Cell& c) { interiorFill(c); c.hl(0, N - 1, 0, c.p.dark); });
    at(7, 6, [](Cell& c) { pillar(c, 1); });
    at(8, 6, [](Cell& c) { glassBlock(c); });
    at(3, 7, [](Cell& c) { stoneBlock(c, true); c.rect(0, 0, N, 4, c.p.stone); });
    at(4, 7, [](Cell& c) { materialBlock(c); c.rect(0, 10, N, 5, c.p.dark); c.hl(0, N - 1, 10, c.p.shine); });
    at(5, 7, boxes);
    at(6, 7, barrel);
    at(7, 7, serverRack);
    at(8, 7, cabinet);
    at(3, 8, [](Cell& c) { floorTop(c, 0); c.rect(0, 6, N, N - 6, c.p.shadow); });
    at(4, 8, tiledFloor);
    at(5, 8, desk);
    at(6, 8, vent);
    at(7, 8, pipes);
    at(8, 8, hazardFloor);
    // Background, rows 6 to 11, columns 9 to 15 and rows 9 to 11 everywhere.
    at(9, 6, [](Cell& c) { window(c, 0, false); });
    at(10, 6, [](Cell& c) { window(c, 1, false); });
    at(9, 7, [](Cell& c) { window(c, 2, false); });
    at(10, 7, [](Cell& c) { window(c, 3, false); });
    at(11, 6, [](Cell& c) { window(c, 0, true); });
    at(12, 6, [](Cell& c) { window(c, 4, true); });
    at(13, 6, [](Cell& c) { window(c, 1, true); });
    at(11, 7, [](Cell& c) { window(c, 2, true); });
    at(12, 7, [](Cell& c) { window(c, 6, true); });
    at(13, 7, [](Cell& c) { window(c, 3, true); });
    at(14, 6, [](Cell& c) { machineBg(c, 0); });
    at(14, 7, [](Cell& c) { machineBg(c, 1); });
    at(15, 6, [](Cell& c) { pipeBg(c, false); });
    at(15, 7, [](Cell& c) { pipeBg(c, true); });
    at(9, 8, [](Cell& c) { bricksBg(c, false); });
    at(10, 8, [](Cell& c) { bricksBg(c, true); });
    at(11, 8, [](Cell& c) { blackboard(c, false); });
    at(12, 8, [](Cell& c) { blackboard(c, true); });
    at(13, 8, stairsBg);
    at(14, 8, [](Cell& c) { floorBg(c, 0); });
    at(15, 8, [](Cell& c) { floorBg(c, 1); });
    // Rows 9 to 11 are filled across 16 columns. Row 9 takes wall variants col % 9, that is 0 to 8
    // and then 0 to 6. Rows 10 and 11 pick a painter by column range, and the column's parity
    // picks between paired variants.
    for (int col = 0; col < 16; ++col) {
        at(col, 9, [col](Cell& c) { wallPanel(c, col % 9); });
        at(col, 10, [col](Cell& c) {
            // col % 2 becomes the bool: odd columns get the darker bricks.
            if (col < 4) bricksBg(c, col % 2);
            else if (col < 8) wallPanel(c, (col + 3) % 9);
            else if (col < 10) lockers(c, col == 8);
            else if (col < 12) shelfBg(c);
            else if (col < 14) machineBg(c, col % 2);
            else framedPicture(c);
        });
        at(col, 11, [col](Cell& c) {
            if (col < 4) wallPanel(c, 4);
            else if (col < 8) floorBg(c, col % 2);
            else if (col < 12) bricksBg(c, col % 2);
            else if (col < 14) noticeBoard(c);
            else cables(c);
        });
    }
    return m;
}

} // namespace

Canvas TileSheetArt::sheet(const Palette& palette) {
    // The sheet canvas is the full grid; doors need no extra space because they are drawn inside
    // it.
    Canvas canvas(kColumns * kCell, kRows * kCell);
    // Each cell is painted on a canvas of its own and copied to its place, so that
    // no stroke of one cell lands in another (where a neighbour painted later over
    // part of it would leave the rest floating).
    for (const auto& [cell, paint] : painters()) {
        const auto [col, row] = cell;
        Canvas own(kCell, kCell);
        // The seed is 1 + 97 × col + 1013 × row, so cell (3, 2) gets 2318. It does not depend on
        // the palette, which gives both eras the same random stream for a cell. sheetX is the
        // cell's real left edge, while drawing happens at ox = 0 on the cell's own canvas.
        Cell c{own, 0, 0, palette, Random(std::uint32_t(1 + col * 97 + row * 1013)), col * kCell};
        paint(c);
        // The whole kCell square is copied, so the cell's canvas replaces that part of the sheet.
        canvas.copy(own, 0, 0, kCell, kCell, col * kCell, row * kCell);
    }
    // Doors: 75x75 pictures at the table's door blocks.
    int kind = 0;
    for (const game::SheetSpan& picture :
         {game::SheetCells::ExitDoor, game::SheetCells::RedDoor, game::SheetCells::OpenDoor, game::SheetCells::Teleport})
        door(canvas, picture.column * kCell, picture.row * kCell, palette, kind++);
    return canvas;
}

} // namespace assetgen
