/*
 * Types out TotalText on a Text graphic, one character every second frame once TimeDelay has run
 * out. A "\I" token shows as five spaces, and SpecialGraphic is added over that gap when typing
 * reaches it. update drives the fade, the delay and updateText each frame. characters() caches the
 * text split into UTF-8 sequences, and charAt and Finish read it. updateButton places the glyph,
 * using glyphMiddleY's layout of the text up to the token.
 */
#include "game/foundation/TypingText.hpp"

#include "engine/PropertyTable.hpp"
#include "platform/GlowFilter.hpp"
#include "platform/Utf8.hpp"

#include <algorithm>

namespace game {

namespace {

// Measurement also swaps the token for these spaces, so sizes match what is shown.
const std::string kToken = "\\I";
const std::string kTokenShown = "     ";

std::string shownText(std::string text) {
    // The search resumes after the inserted spaces: "a\Ib" becomes "a     b".
    for (std::size_t at = text.find(kToken); at != std::string::npos; at = text.find(kToken, at + kTokenShown.size()))
        text.replace(at, kToken.size(), kTokenShown);
    return text;
}

// The font, size and alignment of every typing text.
engine::graphics::TextOptions layoutOptions() {
    engine::graphics::TextOptions options;
    options.size = 19;
    options.font = std::string("assets/Chunkfive") + ".ttf";
    options.align = "left";
    return options;
}

} // namespace

// The text starts empty, with TotalFrames at 0; typing shows it only from update onward.
TypingText::TypingText(const std::string& text, int glowColor, int textWidth, int color) {
    platform::FilterList filters{std::make_shared<platform::GlowFilter>(static_cast<std::uint32_t>(glowColor), 1, 5, 5,
                                                                        2, 2, false, false)};
    engine::graphics::TextOptions options = layoutOptions();
    options.color = static_cast<std::uint32_t>(color);
    options.filters = filters;
    CurrentText = std::make_shared<engine::graphics::Text>("", 0, 0, textWidth, 50, options);
    TotalText = text;
    set_graphic(CurrentText);
    TotalFrames = 0;
    set_layer(8);
}

const std::vector<std::string>& TypingText::characters() const {
    // The cache is rebuilt whenever TotalText differs from the copy it was built from.
    if (_charactersOf != TotalText) {
        _characters.clear();
        for (std::size_t at = 0; at < TotalText.size();) {
            const std::size_t len = platform::utf8::sequenceLength(TotalText, at);
            _characters.push_back(TotalText.substr(at, len));
            at += len;
        }
        _charactersOf = TotalText;
    }
    return _characters;
}

std::string TypingText::charAt(int i) const {
    const auto& chars = characters();
    // Out-of-range indexes, such as -1 before anything is typed, yield empty text, so updateText's
    // lookups need no bounds checks.
    if (i < 0 || i >= static_cast<int>(chars.size())) return {};
    return chars[static_cast<std::size_t>(i)];
}

void TypingText::update() {
    CustomEntity::update();
    if (Fading == 1) {
        // From alpha 1 it drops to 0.7, 0.4 and 0.1, and a fourth step takes it to zero or below,
        // so the next frame clears Fading.
        if (CurrentText->get_alpha() > 0) CurrentText->set_alpha(CurrentText->get_alpha() - 0.3);
        else Fading = 0;
    }
    // The fade still runs during the delay, but TotalFrames and typing wait.
    if (TimeDelay > 0) {
        --TimeDelay;
        return;
    }
    ++TotalFrames;
    updateText();
}

void TypingText::updateText() {
    // TotalFrames is 1 on the first typing frame, so the first character shows on the second.
    if (TotalFrames % 2 == 0) ++CurrentChar;
    bool token = charAt(CurrentChar - 1) == "\\" && charAt(CurrentChar) == "I";
    // The backslash was just revealed: jumping two past it shows "\I" and the next character at
    // once, so a lone backslash is never drawn ("a\Ib": 2 becomes 4).
    if (token) {
        CurrentChar += 2;
        if (SpecialGraphic) addGraphic(SpecialGraphic);
        addedSpecial = true;
    } else {
        while (charAt(CurrentChar - 1) == " ") ++CurrentChar;
    }
    const auto& chars = characters();
    std::string shown;
    for (int i = 0; i < std::min(CurrentChar, static_cast<int>(chars.size())); ++i)
        shown += chars[static_cast<std::size_t>(i)];
    // CurrentChar can run past the end, so the shown prefix is clamped and Finished stays true.
    if (CurrentChar >= static_cast<int>(chars.size())) Finished = true;
    CurrentText->set_text(shownText(shown));
}

void TypingText::Finish() {
    // Marks every character shown and redraws; an extra step from an even TotalFrames is absorbed
    // by the clamp.
    CurrentChar = static_cast<int>(characters().size());
    updateText();
}

platform::Point TypingText::typedSize() const {
    // Measured with the shared font, size and alignment only, in an unsized field.
    const engine::graphics::Text whole(shownText(TotalText), 0, 0, 0, 0, layoutOptions());
    return {static_cast<double>(whole.textWidth), static_cast<double>(whole.textHeight)};
}

void TypingText::Show() {
    Fading = 0;
    CurrentText->set_alpha(1);
}

void TypingText::updateButton(std::shared_ptr<engine::Graphic> glyph) {
    if (SpecialGraphic) removeGraphic(SpecialGraphic);
    // A null glyph falls back to DefaultSpecialGraphic; if that is null too, no glyph is placed.
    SpecialGraphic = glyph ? std::move(glyph) : DefaultSpecialGraphic;
    if (!SpecialGraphic) return;
    double w = 0;
    double h = 0;
    // Only an Image reports a size; any other graphic keeps 0×0, so its corner sits on the point.
    if (auto image = std::dynamic_pointer_cast<engine::graphics::Image>(SpecialGraphic)) {
        w = image->get_scaledWidth();
        h = image->get_scaledHeight();
    }
    SpecialGraphic->x = Center.x - w / 2;
    SpecialGraphic->y = glyphMiddleY() - h / 2;
    // The glyph is re-added only if the token has been typed; otherwise updateText adds it when
    // typing reaches the token.
    if (addedSpecial) addGraphic(SpecialGraphic);
}

double TypingText::glyphMiddleY() const {
    const std::size_t at = TotalText.find(kToken);
    if (at == std::string::npos) return Center.y;
    // The text up to the token: its last line is the token's.
    const engine::graphics::Text upTo(shownText(TotalText.substr(0, at + kToken.size())), 0, 0, 0, 0,
                                      layoutOptions());
    const platform::Rectangle line = upTo.field().lineBounds(upTo.field().numLines() - 1);
    // An empty last line (height 0) falls back to Center.y, as text with no token does.
    return line.height > 0 ? line.y + line.height / 2 : Center.y;
}

const engine::PropertyTable& TypingText::propertyTable() const {
    static const engine::PropertyTable table(CustomEntity::propertyTable(), {
        engine::field("CurrentChar", &TypingText::CurrentChar),
        engine::field("TotalFrames", &TypingText::TotalFrames),
        engine::field("TimeDelay", &TypingText::TimeDelay),
        engine::field("Fading", &TypingText::Fading),
        engine::field("PastEnabled", &TypingText::PastEnabled),
        engine::field("PresentEnabled", &TypingText::PresentEnabled),
        engine::field("Finished", &TypingText::Finished),
        engine::property("TextWidth", &TypingText::get_TextWidth, &TypingText::set_TextWidth),
        engine::valueField("TotalText", &TypingText::TotalText),
        engine::valueField("ButtonType", &TypingText::ButtonType),
        engine::valueField("DefaultSpecialGraphic", &TypingText::DefaultSpecialGraphic),
        engine::valueField("Center", &TypingText::Center),
        engine::field("addedSpecial", &TypingText::addedSpecial),
        // Shown in the graphic list: replaced only through updateButton.
        engine::valueReadOnlyField("CurrentText", &TypingText::CurrentText),
        engine::valueReadOnlyField("SpecialGraphic", &TypingText::SpecialGraphic),
    });
    return table;
}

} // namespace game
