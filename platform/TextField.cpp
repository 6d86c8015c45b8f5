/*
 * Keeps the text as UTF-8 bytes with one index per byte into a list of distinct formats, so a
 * range format merges into each byte's current format and interns the result. Every setter that
 * affects line breaking calls changed(), which clears the laid-out flag and takes a fresh version.
 * The measuring and drawing calls run layout() lazily: it decodes the text into glyphs with
 * advances, breaks them into lines and stacks the lines. renderToBitmap then draws each line's
 * one-format runs with SDL_ttf into a padded transparent bitmap, tints the glyph coverage with the
 * format's colour and runs the filters over it.
 */
#include "platform/TextField.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/Font.hpp"
#include "platform/Utf8.hpp"

namespace platform {

namespace {
// Versions are unique across objects, so a cache keyed by address never
// mistakes a new object for an old one.
std::uint64_t nextVersion() {
    // Shared by every field and only counting up, so no two changes anywhere get the same version;
    // the first value handed out is 1, never a fresh field's 0.
    static std::uint64_t counter = 0;
    return ++counter;
}
} // namespace

namespace {

// Pixels of blank border on each side: wrapping uses the width less two gutters, and lines start
// one gutter in.
constexpr double kGutter = 2;

// Decodes one UTF-8 sequence at i; invalid bytes decode as themselves.
char32_t decode(const std::string& s, std::size_t& i) {
    // The lead byte keeps 5 payload bits for a two-byte sequence, 4 for three and 3 for four, and
    // each following byte adds its low 6 bits; e.g. C3 A9 gives (0x03 << 6) | 0x29 = 0xE9. i moves
    // past the whole sequence.
    const auto b = static_cast<unsigned char>(s[i]);
    const int len = static_cast<int>(utf8::sequenceLength(s, i));
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
    i += static_cast<std::size_t>(len);
    return c;
}

// Unset flags count as off, so only flags set true add SDL_ttf style bits.
int styleOf(const TextFormat& f) {
    int style = TTF_STYLE_NORMAL;
    if (f.bold.value_or(false)) style |= TTF_STYLE_BOLD;
    if (f.italic.value_or(false)) style |= TTF_STYLE_ITALIC;
    if (f.underline.value_or(false)) style |= TTF_STYLE_UNDERLINE;
    return style;
}

// Unset font and size fall back to the class defaults, and the size is rounded to whole pixels
// (12.6 opens at 13). Callers treat a null face as text that measures and draws as nothing.
TTF_Font* faceOf(const TextFormat& f) {
    return Font::open(f.font.value_or(TextField::fallbackFont),
                      static_cast<int>(std::lround(f.size.value_or(TextField::fallbackSize))), styleOf(f));
}

} // namespace

// Slot 0 exists from construction, so format index 0 is always valid.
TextField::TextField() { _formats.push_back(TextFormat()); }

// Forces the next measuring or drawing call to lay out again and marks the picture as new.
void TextField::changed() {
    _laidOut = false;
    _version = nextVersion();
}

// A linear search for an equal format lets identical formats share one index. The list only grows
// until setText replaces it, so indices handed out stay valid until then.
int TextField::internFormat(const TextFormat& f) {
    for (std::size_t i = 0; i < _formats.size(); ++i)
        if (_formats[i] == f) return static_cast<int>(i);
    _formats.push_back(f);
    return static_cast<int>(_formats.size()) - 1;
}

// Copies the stored format onto an empty one; unset properties stay unset, and callers supply
// fallbacks with value_or.
TextFormat TextField::resolved(int formatIndex) const {
    TextFormat f;
    f.merge(_formats[static_cast<std::size_t>(formatIndex)]);
    return f;
}

// Formats set on earlier text are dropped: the list becomes the current default alone, and every
// byte points at it. _charFormat must stay as long as _text in bytes, because layout indexes it by
// byte offset.
void TextField::setText(const std::string& value) {
    _text = value;
    _formats.assign(1, _defaultFormat);
    _charFormat.assign(_text.size(), 0);
    changed();
}

// Characters already formatted keep their stored copy of the old default; only text set afterwards
// takes the new one.
void TextField::setDefaultTextFormat(const TextFormat& format) {
    _defaultFormat = format;
    changed();
}

void TextField::setTextFormat(const TextFormat& format, int beginIndex, int endIndex) {
    // A begin of -1 covers the whole text, an end of -1 one byte. Both ends are then clamped into
    // [0, n] with end not before begin: with 5 bytes, (3, 9) formats bytes 3 and 4, and (7, -1)
    // becomes (5, 5) and changes nothing.
    const int n = static_cast<int>(_text.size());
    if (beginIndex < 0) { beginIndex = 0; endIndex = n; }
    else if (endIndex < 0) endIndex = beginIndex + 1;
    beginIndex = std::clamp(beginIndex, 0, n);
    endIndex = std::clamp(endIndex, beginIndex, n);
    // Each byte's own format is merged with the new one and interned, so properties the new format
    // leaves unset keep their per-byte values.
    for (int i = beginIndex; i < endIndex; ++i) {
        TextFormat f = _formats[static_cast<std::size_t>(_charFormat[static_cast<std::size_t>(i)])];
        f.merge(format);
        _charFormat[static_cast<std::size_t>(i)] = internFormat(f);
    }
    changed();
}

TextFormat TextField::getTextFormat(int index) const {
    if (index < 0 || index >= static_cast<int>(_text.size())) return _defaultFormat;
    return _formats[static_cast<std::size_t>(_charFormat[static_cast<std::size_t>(index)])];
}

// Width drives wrapping and alignment, so the layout is invalidated; a negative value is stored as
// 0.
void TextField::setWidth(double value) {
    if (value == _width) return;
    _width = std::max(0.0, value);
    changed();
}

// Height only clips the drawing and sizes the bitmap, and layout never reads it, so only the
// version changes and the laid-out lines are kept.
void TextField::setHeight(double value) {
    if (value == _height) return;
    _height = std::max(0.0, value);
    _version = nextVersion();
}

void TextField::setWordWrap(bool value) {
    if (value == _wordWrap) return;
    _wordWrap = value;
    changed();
}

// Merging into the default covers text set later; setTextFormat with its default arguments
// recolours every existing byte.
void TextField::setTextColor(std::uint32_t rgb) {
    TextFormat c;
    c.color = rgb & 0xFFFFFFu;
    _defaultFormat.merge(c);
    setTextFormat(c);
}

// Filters change only the drawn picture, so the layout stays valid.
void TextField::setFilters(FilterList filters) {
    _filters = std::move(filters);
    _version = nextVersion();
}

// The layout state is mutable, which lets these const getters lay out on demand.
double TextField::textWidth() const { layout(); return _textWidth; }
double TextField::textHeight() const { layout(); return _textHeight; }
int TextField::numLines() const { layout(); return static_cast<int>(_lines.size()); }

// Alignment comes from the line's first glyph, and an empty line gets the gutter. Right alignment
// leaves one gutter at the right; center splits the free width evenly (width 100 and a 40-wide
// line start at 30); any other value starts at the left gutter.
double TextField::lineOffset(const Line& line) const {
    if (line.first >= line.last) return kGutter;
    const std::string align =
        resolved(_glyphs[static_cast<std::size_t>(line.first)].format).align.value_or("left");
    if (align == "right") return _width - kGutter - line.width;
    if (align == "center") return (_width - line.width) / 2;
    return kGutter;
}

Rectangle TextField::lineBounds(int index) const {
    layout();
    if (index < 0 || index >= static_cast<int>(_lines.size())) return {};
    const Line& line = _lines[static_cast<std::size_t>(index)];
    return {lineOffset(line), kGutter + line.y, line.width, line.ascent + line.descent};
}

// Returns at once until something calls changed(). Three passes: decode glyphs with advances,
// break them into lines, then stack the lines vertically.
void TextField::layout() const {
    if (_laidOut) return;
    _laidOut = true;
    _glyphs.clear();
    _lines.clear();
    _textWidth = _textHeight = 0;
    // Each glyph records the offset of its first byte, and its format is read from that byte
    // alone.
    for (std::size_t i = 0; i < _text.size();) {
        const int byte = static_cast<int>(i);
        const char32_t c = decode(_text, i);
        const int fmt = _charFormat[static_cast<std::size_t>(byte)];
        double advance = 0;
        bool drawn = true;
        // Line breaks get no advance. With no face a glyph keeps advance 0 but still counts as
        // drawn; a glyph the face cannot draw gets advance 0 and is marked not drawn. Letter
        // spacing adds to each measured advance.
        if (c != '\n' && c != '\r') {
            const TextFormat f = resolved(fmt);
            if (TTF_Font* face = faceOf(f)) {
                int adv = 0;
                drawn = Font::draws(face, c);
                if (drawn && TTF_GlyphMetrics32(face, static_cast<Uint32>(c), nullptr, nullptr, nullptr, nullptr, &adv) == 0)
                    advance = adv + f.letterSpacing.value_or(0);
            }
        }
        _glyphs.push_back(Glyph{c, byte, fmt, 0, advance, drawn});
    }
    const double avail = _width - 2 * kGutter;
    // Places the glyphs of [first, last) at running x positions. The width stops at the last glyph
    // that is not a blank or break, so trailing blanks do not count. Ascent and descent are the
    // largest over the formats the line uses.
    auto finishLine = [&](int first, int last, int metricsFormat) {
        Line line{first, last, 0, 0, 0, 0, 0};
        double x = 0;
        int visibleEnd = last;
        while (visibleEnd > first && (_glyphs[static_cast<std::size_t>(visibleEnd - 1)].code == ' ' ||
                                      _glyphs[static_cast<std::size_t>(visibleEnd - 1)].code == '\n' ||
                                      _glyphs[static_cast<std::size_t>(visibleEnd - 1)].code == '\r'))
            --visibleEnd;
        for (int g = first; g < last; ++g) {
            auto& glyph = _glyphs[static_cast<std::size_t>(g)];
            glyph.x = x;
            x += glyph.advance;
            if (g < visibleEnd) line.width = x;
        }
        // Only the line after a final break is empty; it takes its height from metricsFormat, the
        // last glyph's format.
        const int fmtFirst = first < last ? _glyphs[static_cast<std::size_t>(first)].format : metricsFormat;
        auto measure = [&](int fi) {
            if (TTF_Font* face = faceOf(resolved(fi))) {
                line.ascent = std::max(line.ascent, static_cast<double>(TTF_FontAscent(face)));
                line.descent = std::max(line.descent, static_cast<double>(-TTF_FontDescent(face)));
            }
        };
        measure(fmtFirst);
        int lastFormat = fmtFirst;
        // measure runs again only where the format changes between neighbours, so one run of a
        // format is measured once.
        for (int g = first; g < last; ++g) {
            const int fi = _glyphs[static_cast<std::size_t>(g)].format;
            if (fi != lastFormat) measure(fi);
            lastFormat = fi;
        }
        // Leading comes from the line's first format alone and goes below the line.
        line.leading = resolved(fmtFirst).leading.value_or(0);
        _lines.push_back(line);
    };
    int lineStart = 0;
    int lastBreak = -1;  // glyph index after the last blank of the line
    double x = 0;
    const int n = static_cast<int>(_glyphs.size());
    for (int g = 0; g < n; ++g) {
        const Glyph& glyph = _glyphs[static_cast<std::size_t>(g)];
        // "\r\n" counts as one break, and the loop resumes after both; "a\r\nb" gives lines
        // "a\r\n" and "b".
        if (glyph.code == '\n' || glyph.code == '\r') {
            int end = g + 1;
            if (glyph.code == '\r' && g + 1 < n && _glyphs[static_cast<std::size_t>(g + 1)].code == '\n') ++end;
            finishLine(lineStart, end, glyph.format);
            lineStart = end;
            g = end - 1;
            lastBreak = -1;
            x = 0;
            continue;
        }
        // Only a non-blank glyph can overflow, so blanks may hang past the width. The line's first
        // glyph is never moved, so a too-wide glyph still gets a line. The break falls after the
        // line's last blank, else before this glyph, splitting the word; x is then recomputed from
        // the glyphs carried over. With 10-pixel glyphs and avail 35, "ab cd" breaks at c into "ab
        // " and "cd".
        if (_wordWrap && glyph.code != ' ' && x + glyph.advance > avail && g > lineStart) {
            const int end = lastBreak > lineStart ? lastBreak : g;
            finishLine(lineStart, end, glyph.format);
            lineStart = end;
            lastBreak = -1;
            x = 0;
            for (int k = lineStart; k < g; ++k) x += _glyphs[static_cast<std::size_t>(k)].advance;
        }
        x += glyph.advance;
        if (glyph.code == ' ') lastBreak = g + 1;
    }
    // A text ending in a break gets an empty last line; an empty text gets no lines.
    if (lineStart < n || (n > 0 && (_glyphs.back().code == '\n' || _glyphs.back().code == '\r')))
        finishLine(lineStart, n, n > 0 ? _glyphs.back().format : 0);
    // Each line starts below the previous line's height and leading, but textHeight leaves out the
    // last line's leading: two 14-pixel lines with leading 2 sit at 0 and 16, and the height is
    // 30.
    double y = 0;
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        Line& line = _lines[i];
        line.y = y;
        y += line.ascent + line.descent;
        _textHeight = y;
        y += line.leading;
        _textWidth = std::max(_textWidth, line.width);
    }
}

// Pads by the largest padding any filter asks for, so filter output can spread past the box. Width
// 10.2 with padding 4 makes 19 pixels, and the bitmap is at least 1 by 1.
std::shared_ptr<BitmapData> TextField::renderToBitmap(int& padding) const {
    layout();
    padding = 0;
    for (const auto& f : _filters)
        if (f) padding = std::max(padding, f->padding());
    const int bw = static_cast<int>(std::ceil(_width)) + 2 * padding;
    const int bh = static_cast<int>(std::ceil(_height)) + 2 * padding;
    auto layer = std::make_shared<BitmapData>(std::max(1, bw), std::max(1, bh), true, 0);
    const Rectangle box(padding, padding, _width, _height);
    for (const Line& line : _lines) {
        if (line.first >= line.last) continue;
        const double offset = lineOffset(line);
        // Splits the line into runs of one format that stop at breaks, so each run renders with
        // one face in one SDL_ttf call.
        for (int g = line.first; g < line.last;) {
            const int fmt = _glyphs[static_cast<std::size_t>(g)].format;
            int end = g;
            while (end < line.last && _glyphs[static_cast<std::size_t>(end)].format == fmt &&
                   _glyphs[static_cast<std::size_t>(end)].code != '\n' && _glyphs[static_cast<std::size_t>(end)].code != '\r')
                ++end;
            // end equals g only on a break glyph, which is skipped.
            if (end == g) { ++g; continue; }
            const TextFormat f = resolved(fmt);
            TTF_Font* face = faceOf(f);
            std::string run;
            // A glyph's bytes run up to the next glyph's first byte. Glyphs the face cannot draw
            // are left out; layout gave them advance 0, so the run's positions still agree.
            for (int k = g; k < end; ++k) {
                const Glyph& glyph = _glyphs[static_cast<std::size_t>(k)];
                if (!glyph.drawn) continue;
                const int next = k + 1 < static_cast<int>(_glyphs.size()) ? _glyphs[static_cast<std::size_t>(k + 1)].byte
                                                                         : static_cast<int>(_text.size());
                run.append(_text, static_cast<std::size_t>(glyph.byte), static_cast<std::size_t>(next - glyph.byte));
            }
            // The run starts at its first glyph's laid-out x, and its baseline is moved down to
            // the line's largest ascent, so mixed sizes share one baseline.
            const double rx = padding + offset + _glyphs[static_cast<std::size_t>(g)].x;
            const double ry = padding + kGutter + line.y + (face ? line.ascent - TTF_FontAscent(face) : 0);
            g = end;
            // A run of blanks alone draws nothing; g has already moved past the run.
            if (!face || run.find_first_not_of(' ') == std::string::npos) continue;
            SDL_Surface* s = TTF_RenderUTF8_Blended(face, run.c_str(), SDL_Color{255, 255, 255, 255});
            if (!s) continue;
            // ARGB8888 puts alpha in each pixel's top byte; a converted copy is freed apart from
            // the original.
            SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                                    ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            if (argb) {
                SDL_LockSurface(argb);
                // The text renders white and only its alpha is used: each covered pixel is blended
                // in the format's colour (black when unset). Pixels whose centres fall outside the
                // box are dropped, which clips the text to the field.
                const std::uint32_t rgb = f.color.value_or(0) & 0xFFFFFFu;
                const int ox = static_cast<int>(std::lround(rx)), oy = static_cast<int>(std::lround(ry));
                for (int y = 0; y < argb->h; ++y) {
                    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
                    for (int x = 0; x < argb->w; ++x) {
                        const std::uint32_t a = row[x] >> 24;
                        const int px = ox + x, py = oy + y;
                        if (a == 0 || !box.contains(px + 0.5, py + 0.5)) continue;
                        layer->blendPixel(px, py, a << 24 | rgb, BlendMode::NORMAL);
                    }
                }
                SDL_UnlockSurface(argb);
                if (argb != s) SDL_FreeSurface(argb);
            }
            SDL_FreeSurface(s);
        }
    }
    // Filters run once all text is drawn, over the whole padded bitmap.
    for (const auto& f : _filters)
        if (f) f->apply(*layer);
    layer->touch();
    return layer;
}

void TextField::drawInto(BitmapData& target, const Matrix& matrix, const ColorTransform* colorTransform,
                         BlendMode blend, const Rectangle* clip, bool smoothing) const {
    int padding = 0;
    auto layer = renderToBitmap(padding);
    // The layer's box origin sits at (padding, padding), so the layer is shifted back by the
    // padding before the caller's matrix applies.
    Matrix m(1, 0, 0, 1, -padding, -padding);
    m.concat(matrix);
    target.draw(*layer, &m, colorTransform, blend, clip, smoothing);
}

} // namespace platform
