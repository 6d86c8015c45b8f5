/*
 * Wraps one SDL_ttf face at one size. Every draw path renders the whole string into a white
 * coverage mask with mask(), then paintMask blends one colour per mask row onto the target. Plain,
 * gradient and outlined text all go through this path. Outlined text renders a second, wider mask
 * and paints it beneath the plain one.
 */
#include "tools/assetgen/Font.hpp"

#include <SDL_ttf.h>

#include <stdexcept>
#include <utility>

#include "tools/assetgen/Color.hpp"

namespace assetgen {

Font::Font(const std::string& path, int pixelSize, bool smooth) : _smooth(smooth) {
    _font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!_font) throw std::runtime_error(path + ": cannot open font: " + TTF_GetError());
    // Smooth faces get light hinting and the blended renderer; the others get mono hinting and the
    // solid renderer.
    TTF_SetFontHinting(_font, smooth ? TTF_HINTING_LIGHT : TTF_HINTING_MONO);
}

Font::~Font() {
    if (_font) TTF_CloseFont(_font);
}

// other is left with a null font so its destructor, which checks for null, closes nothing.
Font::Font(Font&& other) noexcept : _font(std::exchange(other._font, nullptr)), _smooth(other._smooth) {}

int Font::lineHeight() const { return TTF_FontHeight(_font); }
int Font::ascent() const { return TTF_FontAscent(_font); }

int Font::textWidth(const std::string& text) const {
    int w = 0, h = 0;
    // Only the width is returned; the height is discarded.
    TTF_SizeUTF8(_font, text.c_str(), &w, &h);
    return w;
}

Canvas Font::mask(const std::string& text, int outline) const {
    if (text.empty()) return Canvas(1, 1);
    // The outline is face state, so it is set only for this render. It is reset before the error
    // check, so a failed render still leaves the face without an outline.
    TTF_SetFontOutline(_font, outline);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = _smooth ? TTF_RenderUTF8_Blended(_font, text.c_str(), white)
                                    : TTF_RenderUTF8_Solid(_font, text.c_str(), white);
    TTF_SetFontOutline(_font, 0);
    if (!rendered) throw std::runtime_error(std::string("cannot render text \"") + text + "\": " + TTF_GetError());
    // Converting both renderers' output to ARGB8888 lets the loop read coverage from the top byte
    // of each word.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) throw std::runtime_error(std::string("cannot convert text surface: ") + SDL_GetError());
    // max(1) keeps the canvas at least one pixel in each dimension.
    Canvas out(std::max(1, surface->w), std::max(1, surface->h));
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        // Rows are found by pitch, which is in bytes and may exceed width times 4.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                                 std::size_t(y) * std::size_t(surface->pitch));
        // Rendered colour is dropped; only coverage survives, on white.
        for (int x = 0; x < surface->w; ++x) out.set(x, y, Color::withAlpha(0xFFFFFF, int(Color::alpha(row[x]))));
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return out;
}

int Font::alignedX(int x, int width, Align align) const {
    switch (align) {
    // Integer halving: a width of 7 centred at x 32 starts at 29.
    case Align::Center: return x - width / 2;
    case Align::Right: return x - width;
    case Align::Left: break;
    }
    return x;
}

namespace {

// t runs from 0 on the first mask row to 1 on the last; a one-row mask uses the top colour only.
// Coverage is scaled by the colour's alpha: coverage 128 with alpha 128 blends at 64. Pixels with
// zero coverage are skipped.
void paintMask(Canvas& canvas, const Canvas& m, int x, int y, std::uint32_t top, std::uint32_t bottom) {
    for (int j = 0; j < m.height(); ++j) {
        const double t = m.height() > 1 ? double(j) / double(m.height() - 1) : 0.0;
        const std::uint32_t c = Color::mix(top, bottom, t);
        for (int i = 0; i < m.width(); ++i) {
            const std::uint32_t a = Color::alpha(m.get(i, j));
            if (a) canvas.blend(x + i, y + j, Color::withAlpha(c, int(a * Color::alpha(c) / 255)));
        }
    }
}

} // namespace

void Font::draw(Canvas& canvas, int x, int y, const std::string& text, std::uint32_t argb, Align align) const {
    // Plain text is a gradient with the same colour at top and bottom.
    drawGradient(canvas, x, y, text, argb, argb, align);
}

void Font::drawGradient(Canvas& canvas, int x, int y, const std::string& text, std::uint32_t top,
                        std::uint32_t bottom, Align align) const {
    const Canvas m = mask(text);
    paintMask(canvas, m, alignedX(x, m.width(), align), y, top, bottom);
}

void Font::drawOutlined(Canvas& canvas, int x, int y, const std::string& text, std::uint32_t argb,
                        std::uint32_t outlineArgb, int outline, Align align) const {
    const Canvas inner = mask(text);
    const Canvas outer = mask(text, outline);
    // Alignment uses the inner width, and the wider mask is shifted up and left by outline so it
    // surrounds the inner text.
    const int left = alignedX(x, inner.width(), align);
    paintMask(canvas, outer, left - outline, y - outline, outlineArgb, outlineArgb);
    // The fill is painted second, so it sits over the outline.
    paintMask(canvas, inner, left, y, argb, argb);
}

} // namespace assetgen
