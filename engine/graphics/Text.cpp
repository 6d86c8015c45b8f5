/*
 * Renders a string into a bitmap through a platform TextField. The constructor builds the default
 * format from the options, sizes the area to the text plus 4 pixels when no size is given, and
 * creates the bitmap, plus an atlas region in hardware render mode. updateTextBuffer does the
 * layout. It applies the format or the rich-text styles, measures the text and grows the area and
 * bitmap when resizable. It then redraws the field into the bitmap and refreshes Image's buffer.
 * Each setter stores its value, updates the format or field, and lays out again.
 */
#include "engine/graphics/Text.hpp"

#include <cmath>
#include <stdexcept>

#include "engine/Core.hpp"
#include "engine/PropertyTable.hpp"
#include "engine/graphics/TextByName.hpp"
#include "engine/graphics/atlas/Atlas.hpp"
#include "engine/graphics/atlas/AtlasRegion.hpp"
#include "platform/Assets.hpp"

namespace engine::graphics {

// Finds one tagged span; group 1 is the tag name, group 2 the inner text, and the flag g makes it
// global.
platform::RegExp Text::tag_re("<([^>]+)>([^(?:</)]+)</[^>]+>", "g");

// Coerces each value to the field's type: numbers read a bool as 1 or 0, flags read a number as
// non-zero, strings read anything else as empty. Example: color true gives 1, masked to 0x000001.
// tabStops is set to an empty list whatever is given; a later duplicate overwrites an earlier one;
// an unknown name throws.
StyleType styleFromTextOptions(const std::vector<std::pair<std::string, StyleValue>>& fields) {
    StyleType f;
    for (const auto& [name, value] : fields) {
        const double* n = std::get_if<double>(&value);
        const bool* b = std::get_if<bool>(&value);
        const std::string* s = std::get_if<std::string>(&value);
        const double num = n ? *n : b ? (*b ? 1 : 0) : 0;
        const bool flag = b ? *b : n ? *n != 0 : false;
        const std::string text = s ? *s : "";
        if (name == "align") f.align = text;
        else if (name == "blockIndent") f.blockIndent = num;
        else if (name == "bold") f.bold = flag;
        else if (name == "bullet") f.bullet = flag;
        else if (name == "color") f.color = static_cast<std::uint32_t>(num) & 0xFFFFFFu;
        else if (name == "display") f.display = text;
        else if (name == "font") f.font = text;
        else if (name == "indent") f.indent = num;
        else if (name == "italic") f.italic = flag;
        else if (name == "kerning") f.kerning = flag;
        else if (name == "leading") f.leading = num;
        else if (name == "leftMargin") f.leftMargin = num;
        else if (name == "letterSpacing") f.letterSpacing = num;
        else if (name == "rightMargin") f.rightMargin = num;
        else if (name == "size") f.size = num;
        else if (name == "tabStops") f.tabStops = std::vector<int>{};
        else if (name == "target") f.target = text;
        else if (name == "underline") f.underline = flag;
        else if (name == "url") f.url = text;
        else throw std::invalid_argument("\"" + name + "\" is not a TextFormat property");
    }
    return f;
}

std::string Text::fontName(const std::string& path) {
    // Without an asset library (tools, tests) the path names the font file.
    if (!platform::Assets::library()) return path;
    // An asset the library knows gives the font's registered name.
    if (auto asset = platform::Assets::getFont(path)) return asset->fontName;
    // Not a font the library gives: with a library the font registry opens no file by
    // this path, and the text shows nothing.
    return path;
}

Text::Text(const std::string& text, double px, double py, int width, int height, const TextOptions& options)
    : Image(Deferred{}) {
    // Colours keep only their low 24 bits, so any alpha byte is dropped.
    const std::string fontPath = options.font.value_or(Core::defaultFont);
    const std::uint32_t color = options.color.value_or(0xFFFFFF) & 0xFFFFFFu;
    _format = platform::TextFormat(fontName(fontPath), options.size.value_or(16), color);
    _format.align = options.align.value_or("left");
    _format.leading = options.leading.value_or(0);
    _field = std::make_unique<platform::TextField>();
    _field->setWordWrap(options.wordWrap.value_or(false));
    _field->setDefaultTextFormat(_format);
    if (options.filters) _field->setFilters(*options.filters);
    _text = text;
    _field->setText(text);
    _field->selectable = false;
    resizable = options.resizable.value_or(true);
    // A width or height of 0 means the measured text plus 4 pixels.
    _width = width != 0 ? width : static_cast<int>(_field->textWidth() + 4);
    _height = height != 0 ? height : static_cast<int>(_field->textHeight() + 4);
    // At least 1 x 1, so empty text still gets a bitmap.
    auto bitmap = Core::createBitmap(std::max(1, _width), std::max(1, _height), true);
    const bool hardware = Core::get_renderMode() == RenderMode::HARDWARE;
    _source = bitmap;
    *_sourceRect = bitmap->rect();
    if (hardware) _region = atlas::Atlas::loadImageAsRegion(bitmap);
    // The bitmap path keeps a tinted copy in its buffer; the tile path draws the
    // source itself and needs none.
    blit = !hardware;
    // No source rectangle is given to Image.
    build(bitmap, nullptr, "");
    // The option's colour takes part in the first render already.
    _color = color;
    updateTextBuffer();
    set_color(color);
    x = px;
    y = py;
}

// _renders counts layouts.
void Text::updateTextBuffer() {
    ++_renders;
    _format.color = _color;
    if (!_richText) _field->setTextFormat(_format);
    else matchStyles();
    // Measures at the area width so wrapping follows it, then fits the field to the text plus 4 on
    // each side's measure.
    _field->setWidth(_width);
    textWidth = static_cast<int>(std::ceil(_field->textWidth() + 4));
    _field->setWidth(textWidth);
    textHeight = static_cast<int>(std::ceil(_field->textHeight() + 4));
    _field->setHeight(textHeight);
    // A non-resizable text keeps its area and the overflowing text is cut.
    if (resizable && (textWidth > _width || textHeight > _height)) {
        _width = std::max(_width, textWidth);
        _height = std::max(_height, textHeight);
    }
    // The bitmap only grows: it is replaced, keeping the larger of each side, when the area
    // exceeds it; otherwise it is cleared to 0.
    if (_width > _source->width() || _height > _source->height()) {
        _source = Core::createBitmap(std::max(_width, _source->width()), std::max(_height, _source->height()), true);
        *_sourceRect = _source->rect();
        if (blit) createBuffer();
        // The tile path drops the old region and loads one from the new bitmap.
        if (!blit) {
            if (_region) _region->destroy();
            _region = atlas::Atlas::loadImageAsRegion(_source);
        }
    } else {
        _source->fillRect(*_sourceRect, 0);
    }
    // The field takes the whole area before drawing, so alignment works across it.
    _field->setWidth(_width);
    _field->setHeight(_height);
    _field->drawInto(*_source);
    Image::updateBuffer();
}

// Shows the rich text with all tags stripped in the default format, then strips the spans one at a
// time from a working copy, so each match position equals the character position in the shown
// text. Example: "<b>Hi</b> x" matches at 0 with inner "Hi", formats 0 to 2, and leaves "Hi x".
// Tags with no style keep the default format, and _text ends as the stripped text.
void Text::matchStyles() {
    _text = *_richText;
    _field->setText(tag_re.replace(_text, "$2"));
    _field->setTextFormat(_format);
    while (tag_re.match(_text)) {
        const std::string name = tag_re.matched(1);
        const std::string inner = tag_re.matched(2);
        const std::size_t pos = tag_re.matchedPos(), len = tag_re.matchedLength();
        _text = _text.substr(0, pos) + inner + _text.substr(pos + len);
        if (auto it = _styles.find(name); it != _styles.end()) {
            _field->setTextFormat(it->second, static_cast<int>(pos), static_cast<int>(pos + inner.size()));
        }
    }
}

std::uint32_t Text::set_color(std::uint32_t value) {
    value &= 0xFFFFFFu;
    if (value == _color) return value;
    _color = value;
    // Only the bitmap path recolours here; on the tile path the colour waits for the next layout.
    if (blit) updateColorTransform();
    return _color;
}

void Text::updateColorTransform() {
    // Plain text tints through Image; rich text bakes the colour into its formats by laying out,
    // and keeps only alpha as a transform.
    if (!_richText) {
        Image::updateColorTransform();
        return;
    }
    if (_alpha == 1) {
        _tint = nullptr;
    } else {
        _tint = &_colorTransform;
        _colorTransform = platform::ColorTransform(1, 1, 1, _alpha);
    }
    // Lays out again only when the colour differs from the format's, which set_richText forces by
    // clearing the format colour.
    if (_format.color && *_format.color == _color) Image::updateBuffer();
    else updateTextBuffer();
}

const std::string& Text::set_text(const std::string& value) {
    // Rich text always goes on, since _text then holds the stripped text.
    if (value == _text && !_richText) return _text;
    _text = value;
    _field->setText(value);
    if (!_richText) updateTextBuffer();
    else updateColorTransform();
    return _text;
}

std::optional<std::string> Text::set_richText(std::optional<std::string> value) {
    if (value == _richText) return value;
    const bool wasPlain = !_richText;
    _richText = value;
    // An empty rich text clears the shown text.
    if (value && value->empty()) {
        _text.clear();
        _field->setText("");
    }
    // Plain to rich needs a layout, forced by clearing the colour; other changes lay out directly.
    if (wasPlain && value) {
        _format.color.reset();  // no colour equals it: lay the rich text out
        updateColorTransform();
    } else {
        updateTextBuffer();
    }
    return _richText;
}

std::string Text::set_font(const std::string& path) {
    if (path == font) return font;
    // Stores the resolved font name, not the path.
    font = fontName(path);
    _format.font = font;
    updateTextBuffer();
    return font;
}

int Text::set_size(int value) {
    if (value == size) return value;
    size = value;
    _format.size = value;
    updateTextBuffer();
    return value;
}

std::string Text::set_align(const std::string& value) {
    if (value == align) return value;
    align = value;
    _format.align = value;
    updateTextBuffer();
    return value;
}

int Text::set_leading(int value) {
    if (value == leading) return value;
    leading = value;
    _format.leading = value;
    updateTextBuffer();
    return value;
}

bool Text::set_wordWrap(bool value) {
    if (value == wordWrap) return value;
    wordWrap = value;
    _field->setWordWrap(value);
    updateTextBuffer();
    return value;
}

void Text::addStyle(const std::string& tagName, const StyleType& params) {
    _styles[tagName] = params;
    // Plain text takes styles only once rich text is set.
    if (_richText) updateTextBuffer();
}

void Text::destroy() {
    // Releases only the atlas region.
    if (_region) _region->destroy();
}

namespace {
int areaSide(int v, std::string_view name) {
    // From 0 up to the largest bitmap side; anything else is an invalid value.
    if (v < 0 || v > platform::BitmapData::MAX_SIDE) property_detail::invalidValue(name);
    return v;
}
} // namespace

// The plain and rich text write through their setters, which lay the text out again.
// The text area's size is stored, as setHeight does, and takes effect at the next
// layout: from 0 up to the largest bitmap side (a larger area could have no bitmap).
// The default format, a format record by its property names, is replaced and the
// text laid out again (its colour follows the text's colour). The field is read only:
// the text's own. The styles are a plain store, as addStyle keeps them: each a format
// record, used from the next layout. The picture the text is drawn into and its
// rectangle are read only: the layout sizes and draws them.
const PropertyTable& Text::propertyTable() const {
    static const PropertyTable table(Image::propertyTable(), {
        valueReadOnlyField("_source", &Text::_source),
        valueReadOnly("_sourceRect", &Text::get_clipRect),
        engine::field("resizable", &Text::resizable),
        engine::field("textWidth", &Text::textWidth),
        engine::field("textHeight", &Text::textHeight),
        property("size", &Text::propSize, &Text::set_size),
        property("leading", &Text::propLeading, &Text::set_leading),
        property("wordWrap", &Text::propWordWrap, &Text::set_wordWrap),
        valueProperty("text", &Text::get_text, &Text::set_text),
        // Reads as the plain text while the text is plain; null makes it plain.
        valueProperty("richText", &Text::get_richText, &Text::set_richText),
        valueProperty("font", &Text::propFont, &Text::set_font),
        valueProperty("align", &Text::propAlign, &Text::set_align),
        computed<Text>("_width", [](const Text& t) { return t._width; },
                       [](Text& t, int v) { t._width = areaSide(v, "_width"); }),
        computed<Text>("_height", [](const Text& t) { return t._height; },
                       [](Text& t, int v) { t._height = areaSide(v, "_height"); }),
        valueProperty("_text", &Text::get_text, &Text::set_text),
        computed<Text>("_richText", [](const Text& t) { return t._richText; },
                       [](Text& t, std::optional<std::string> v) { t.set_richText(std::move(v)); }),
        valueReadOnly("_field", &Text::fieldObject),
        computed<Text>("_format", [](const Text& t) { return formatToValue(t._format); },
                       [](Text& t, const FieldValue& v) {
                           // Replaces the whole format; its colour gives way to the text's colour
                           // at the layout.
                           t._format = formatFromValue(v, "_format");
                           t.updateTextBuffer();
                       }),
        [] {
            // Styles read and write as a map of tag names to format records.
            PropertyTable::Property p{"_styles", {}, {}, {}, {}};
            p.getValue = [](const Object& o) -> FieldValue {
                FieldMap styles;
                for (const auto& [tag, style] : static_cast<const Text&>(o)._styles)
                    styles.entries.emplace(tag, formatToValue(style));
                return styles;
            };
            p.setValue = [](Object& o, const FieldValue& v) {
                const auto* written = std::get_if<FieldMap>(&v);
                if (!written) property_detail::invalidValue("_styles");
                std::map<std::string, StyleType> styles;
                // The new map is built in full before it replaces the old one; no layout runs
                // until the next change.
                for (const auto& [tag, style] : written->entries) styles.emplace(tag, formatFromValue(style, "_styles"));
                static_cast<Text&>(o)._styles = std::move(styles);
            };
            return p;
        }(),
    });
    return table;
}

} // namespace engine::graphics
