/*
 * Builds a menu line entity from a highlight box image and a text graphic, both added to the
 * entity's graphic list. UpdateText rebuilds the text and swaps the optional button glyph on each
 * call. UpdateHighLight moves the box's opacity by one step per call, and Reset returns it to
 * MinAlpha. Highlight is null when a truncated side is below 1, and every method that uses it
 * checks for that.
 */
#include "game/foundation/HighlightTextEntity.hpp"

#include "engine/PropertyTable.hpp"
#include "game/foundation/HelperMethods.hpp"

#include <cmath>

namespace game {

HighlightTextEntity::HighlightTextEntity(double width, double height, double minAlpha, const std::string& textId,
                                         const std::string& name, int multipleValue)
    : Name(name), TextId(textId), MulitpleValue(multipleValue), MinAlpha(minAlpha) {
    // The sizes are truncated, so 200.7 gives 200. The 5-pixel border shows a 3-pixel black band
    // inside a white box.
    Highlight = HelperMethods::createBoxGraphic(static_cast<int>(width), static_cast<int>(height), 0xFFFFFF, 1, 5, 0);
    if (Highlight) {
        Highlight->set_alpha(minAlpha);
        addGraphic(Highlight);
    }
    engine::graphics::TextOptions options;
    options.align = "left";
    options.font = "assets/Chunkfive.ttf";
    options.size = 18;
    options.color = 0;
    // The text box rounds the sizes up, so it can be a pixel larger than the highlight.
    TextContainter = std::make_shared<engine::graphics::Text>("", 0, 0, static_cast<int>(std::ceil(width)),
                                                              static_cast<int>(std::ceil(height)), options);
    addGraphic(TextContainter);
}

void HighlightTextEntity::UpdateText(const std::string& value, std::shared_ptr<engine::graphics::Image> buttonImage,
                                     bool showDots) {
    Value = value;
    // The old glyph is taken out of the graphic list before it is replaced, and only if it is
    // still attached.
    if (ButtonImage && hasGraphic(ButtonImage)) removeGraphic(ButtonImage);
    ButtonImage = std::move(buttonImage);
    const double boxWidth = Highlight ? Highlight->get_width() : 0;
    const double boxHeight = Highlight ? Highlight->get_height() : 0;
    if (showDots && Active) {
        int used = 0;
        if (ButtonImage) {
            TextContainter->set_text(Name);
            // The space used is the glyph's width plus the label's width, measured with the label
            // alone set as the text.
            used = static_cast<int>(ButtonImage->get_scaledWidth() + TextContainter->textWidth);
            addGraphic(ButtonImage);
            // The glyph sits flush against the right edge and is centred vertically, rounded half
            // up.
            ButtonImage->x = boxWidth - ButtonImage->get_scaledWidth();
            ButtonImage->y = std::floor((boxHeight - ButtonImage->get_scaledHeight()) * 0.5 + 0.5);
        } else {
            TextContainter->set_text(Name + Value);
            used = TextContainter->textWidth;
        }
        // Dots fill the remaining width at 5 pixels each: a 300-pixel box with 180 used gives 24
        // dots. A negative remainder gives none.
        int n = static_cast<int>(std::floor((boxWidth - used) / 5));
        std::string dots(n > 0 ? static_cast<std::size_t>(n) : 0, '.');
        TextContainter->set_text(ButtonImage ? Name + dots : Name + dots + Value);
    } else {
        TextContainter->set_align("center");
        TextContainter->set_text(Value);
    }
    // Centres the text vertically, then limits its height to the space left below its top.
    TextContainter->y = std::floor((boxHeight - TextContainter->textHeight) * 0.5 + 0.5);
    TextContainter->setHeight(static_cast<int>(boxHeight - TextContainter->y));
}

void HighlightTextEntity::Reset() {
    if (Highlight) Highlight->set_alpha(MinAlpha);
}

void HighlightTextEntity::UpdateHighLight() {
    if (!Highlight) return;
    double alpha = Highlight->get_alpha();
    // At or above 0.55 the step is -0.02, at or below 0 it is +0.02, and in between the last
    // direction is kept: 0.56 steps to 0.54.
    if (alpha >= 0.55) Direction = -0.02;
    else if (alpha <= 0) Direction = 0.02;
    Highlight->set_alpha(alpha + Direction);
}

const engine::PropertyTable& HighlightTextEntity::propertyTable() const {
    // Built once on first use and chained to CustomEntity's table, so base fields come first.
    static const engine::PropertyTable table(CustomEntity::propertyTable(), {
        engine::field("Direction", &HighlightTextEntity::Direction),
        engine::field("MulitpleValue", &HighlightTextEntity::MulitpleValue),
        engine::field("Active", &HighlightTextEntity::Active),
        engine::field("MinAlpha", &HighlightTextEntity::MinAlpha),
        engine::valueField("Name", &HighlightTextEntity::Name),
        engine::valueField("Value", &HighlightTextEntity::Value),
        engine::valueField("Text", &HighlightTextEntity::Text),
        engine::valueField("TextId", &HighlightTextEntity::TextId),
        engine::valueField("Loc", &HighlightTextEntity::Loc),
        engine::valueField("GoLeft", &HighlightTextEntity::GoLeft),
        engine::valueField("GoRight", &HighlightTextEntity::GoRight),
        engine::valueField("GoUp", &HighlightTextEntity::GoUp),
        engine::valueField("GoDown", &HighlightTextEntity::GoDown),
        // Shown in the graphic list: replaced only through UpdateText.
        engine::valueReadOnlyField("Highlight", &HighlightTextEntity::Highlight),
        engine::valueReadOnlyField("TextContainter", &HighlightTextEntity::TextContainter),
        engine::valueReadOnlyField("ButtonImage", &HighlightTextEntity::ButtonImage),
    });
    return table;
}

} // namespace game
