#pragma once
// Character format of a text field. Every property is optional: an unset
// property leaves the format beneath it (a field's default format, or the
// built-in defaults) in force. `font` is a font name (see Font) or the path
// of a font file; `size` is in pixels; `color` is 0xRRGGBB; `align` is
// "left", "right", "center" or "justify"; `leading` is extra pixels between
// lines.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct TextFormat {
    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<std::uint32_t> color;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<std::string> url;
    std::optional<std::string> target;
    std::optional<std::string> align;
    std::optional<double> leftMargin;
    std::optional<double> rightMargin;
    std::optional<double> indent;
    std::optional<double> leading;
    std::optional<double> blockIndent;
    std::optional<bool> bullet;
    std::optional<bool> kerning;
    std::optional<double> letterSpacing;
    std::optional<std::vector<int>> tabStops;
    std::optional<std::string> display;

    TextFormat() = default;
    TextFormat(std::string fontName, double pixelSize, std::uint32_t rgb)
        : font(std::move(fontName)), size(pixelSize), color(rgb & 0xFFFFFFu) {}

    // Sets every property that `over` sets.
    void merge(const TextFormat& over) {
        auto take = [](auto& mine, const auto& theirs) {
            if (theirs) mine = theirs;
        };
        take(font, over.font); take(size, over.size); take(color, over.color); take(bold, over.bold);
        take(italic, over.italic); take(underline, over.underline); take(url, over.url);
        take(target, over.target); take(align, over.align); take(leftMargin, over.leftMargin);
        take(rightMargin, over.rightMargin); take(indent, over.indent); take(leading, over.leading);
        take(blockIndent, over.blockIndent); take(bullet, over.bullet); take(kerning, over.kerning);
        take(letterSpacing, over.letterSpacing); take(tabStops, over.tabStops); take(display, over.display);
    }

    bool operator==(const TextFormat&) const = default;
};

} // namespace platform
