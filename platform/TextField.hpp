#pragma once
// A text field: lays a string out in its formats (font, pixel size, colour,
// alignment, leading, per-range formats), wraps words at its width on
// request, measures the laid-out text and draws it, with its filters, into a
// bitmap. It is also a display object the presenter shows.
//
// Layout: a 2-pixel gutter on every side; lines break at "\n" and "\r" and,
// with word wrap, at the last blank that fits the width less the gutters (a
// word longer than the line breaks between characters). textWidth() and
// textHeight() measure the laid-out text without the gutters. Text outside
// the field's box is clipped. Character indices are byte offsets of the
// UTF-8 text. A font that cannot be found is traced once and its text
// measures and draws as nothing; a character its font cannot draw (Font::draws)
// measures and draws as nothing, and the rest of the text draws.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/BitmapData.hpp"
#include "platform/BitmapFilter.hpp"
#include "platform/DisplayObject.hpp"
#include "platform/TextFormat.hpp"

namespace platform {

class TextField : public DisplayObject {
public:
    // The font, size and colour of text whose formats name none.
    static inline const char* fallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr double fallbackSize = 12;

    TextField();

    const std::string& text() const { return _text; }
    // New text takes the default format.
    void setText(const std::string& value);

    const TextFormat& defaultTextFormat() const { return _defaultFormat; }
    void setDefaultTextFormat(const TextFormat& format);
    // Applies the properties the format sets to the characters [begin, end);
    // begin -1 means the whole text, end -1 one character from begin.
    void setTextFormat(const TextFormat& format, int beginIndex = -1, int endIndex = -1);
    // The full format of the character at the index (the default format when
    // out of range).
    TextFormat getTextFormat(int index) const;

    double width() const { return _width; }
    double height() const { return _height; }
    void setWidth(double value);
    void setHeight(double value);
    bool wordWrap() const { return _wordWrap; }
    void setWordWrap(bool value);
    bool multiline = true;
    bool selectable = true;
    bool embedFonts = false;
    // Sets the colour of the default format and of every character.
    void setTextColor(std::uint32_t rgb);

    const FilterList& filters() const { return _filters; }
    void setFilters(FilterList filters);

    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    // Line `index` (0 first) as laid out: its left edge, top, width and height (ascent
    // plus descent) in field pixels, gutters included (a line of blanks only is 0 wide);
    // all zero when there is no such line.
    Rectangle lineBounds(int index) const;

    // Draws the field's box (0, 0, width, height) into the target through
    // the matrix, filters applied.
    void drawInto(BitmapData& target, const Matrix& matrix = Matrix(), const ColorTransform* colorTransform = nullptr,
                  BlendMode blend = BlendMode::NORMAL, const Rectangle* clip = nullptr, bool smoothing = false) const;
    // The box rendered into a new bitmap with `padding` spare pixels on every
    // side for the filters (the box's origin is at (padding, padding)).
    std::shared_ptr<BitmapData> renderToBitmap(int& padding) const;

    // Bumped by every change that alters the picture.
    std::uint64_t version() const { return _version; }

private:
    struct Glyph {
        char32_t code;
        int byte;
        int format;
        double x;
        double advance;
        bool drawn; // false: its font cannot draw it (Font::draws), and it is left out
    };
    struct Line {
        int first, last;  // glyph range [first, last)
        double width, ascent, descent, leading, y;
    };

    void changed();
    // Where line drawing starts: the gutter, or the space alignment leaves.
    double lineOffset(const Line& line) const;
    int internFormat(const TextFormat& f);
    TextFormat resolved(int formatIndex) const;
    void layout() const;

    std::string _text;
    TextFormat _defaultFormat;
    std::vector<TextFormat> _formats;       // distinct per-character formats
    std::vector<int> _charFormat;           // per byte: index into _formats
    double _width = 100;
    double _height = 100;
    bool _wordWrap = false;
    FilterList _filters;
    std::uint64_t _version = 0;

    mutable bool _laidOut = false;
    mutable std::vector<Glyph> _glyphs;
    mutable std::vector<Line> _lines;
    mutable double _textWidth = 0;
    mutable double _textHeight = 0;
};

} // namespace platform
