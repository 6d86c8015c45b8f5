#pragma once
// The engine's text graphic: lays a string out with a platform text field,
// renders the field into a bitmap of its own and is then shown like an
// Image (one tile of its own tile sheet on the tile path). The field is laid
// out and drawn again only when the text or a setting changes; the bitmap
// grows when the text outgrows it and never shrinks.
//
// Rich text: "<name>text</name>" pairs select styles registered with
// addStyle; the tags are dropped from what is shown. Tagged text may not
// hold "(", "?", ":", "<", "/" or ")"; such a pair is shown as it stands.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/graphics/Image.hpp"
#include "platform/BitmapFilter.hpp"
#include "platform/RegExp.hpp"
#include "platform/TextField.hpp"
#include "platform/TextFormat.hpp"

namespace engine::graphics {

// A style is a text format; its unset properties leave the default in force.
using StyleType = platform::TextFormat;
using StyleValue = std::variant<double, bool, std::string>;

// Builds a style from named values. Throws std::invalid_argument with
// "\"name\" is not a TextFormat property" for a name that is not one.
StyleType styleFromTextOptions(const std::vector<std::pair<std::string, StyleValue>>& fields);

struct TextOptions {
    std::optional<std::string> font;      // asset path; Core::defaultFont when absent
    std::optional<int> size;              // pixels, 16
    std::optional<std::string> align;     // "left"
    std::optional<std::uint32_t> color;   // 0xRRGGBB, white
    std::optional<bool> resizable;        // true
    std::optional<bool> wordWrap;         // false
    std::optional<int> leading;           // 0
    std::optional<platform::FilterList> filters;
};

class Text : public Image {
    EF_CLASS(Text, "engine.graphics.Text")
public:
    // A width or height of 0 means: measure the text.
    explicit Text(const std::string& text, double x = 0, double y = 0, int width = 0, int height = 0,
                  const TextOptions& options = {});

    bool resizable = true;
    int textWidth = 0;
    int textHeight = 0;
    std::string font;
    int size = 0;
    std::string align;
    int leading = 0;
    bool wordWrap = false;

    const std::string& get_text() const { return _text; }
    const std::string& set_text(const std::string& value);
    const std::string& get_richText() const { return _richText ? *_richText : _text; }
    // An empty optional turns the text back to plain.
    std::optional<std::string> set_richText(std::optional<std::string> value);
    std::string set_font(const std::string& path);
    int set_size(int value);
    std::string set_align(const std::string& value);
    int set_leading(int value);
    bool set_wordWrap(bool value);
    void setHeight(int value) { _height = value; }
    int get_width() const override { return _width; }
    int get_height() const override { return _height; }
    std::uint32_t set_color(std::uint32_t value) override;
    void updateColorTransform() override;

    void addStyle(const std::string& tagName, const StyleType& params);
    void updateTextBuffer();
    void matchStyles();
    void destroy() override;

    const platform::TextField& field() const { return *_field; }
    const platform::TextFormat& format() const { return _format; }
    bool isRich() const { return _richText.has_value(); }
    // Times the field was laid out and drawn (for tests).
    int renders() const { return _renders; }

    const PropertyTable& propertyTable() const override;

    static platform::RegExp tag_re;

private:
    static std::string fontName(const std::string& path);
    int propSize() const { return size; }
    int propLeading() const { return leading; }
    bool propWordWrap() const { return wordWrap; }
    const std::string& propFont() const { return font; }
    const std::string& propAlign() const { return align; }
    const platform::TextField* fieldObject() const { return _field.get(); }

    int _width = 0;
    int _height = 0;
    std::string _text;
    std::optional<std::string> _richText;
    std::unique_ptr<platform::TextField> _field;
    platform::TextFormat _format;
    std::map<std::string, StyleType> _styles;
    int _renders = 0;
};

} // namespace engine::graphics
