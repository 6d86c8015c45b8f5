#pragma once
// A text that types itself out: one character every second step once its delay has
// run out, a run of spaces together with the character after it. Characters are
// whole UTF-8 sequences: "é" or "’" never shows half typed. The token "\I"
// (backslash, capital I) shows as five spaces; once it is typed, a key or button glyph
// is drawn centred across Center.x and on the middle of the token's line (relative to
// the entity), so that it sits on the line whatever the font's line height. Layer 8.

#include "engine/graphics/Text.hpp"
#include "game/foundation/CustomEntity.hpp"
#include "platform/Point.hpp"

#include <memory>
#include <string>
#include <vector>

namespace game {

class TypingText : public CustomEntity {
    EF_CLASS(TypingText, "game.foundation.TypingText")
public:
    // Colours 0xRRGGBB; textWidth in pixels.
    explicit TypingText(const std::string& text, int glowColor = 0, int textWidth = 100, int color = 0xFFFFFF);

    std::string TotalText;
    // Characters (not bytes) of TotalText revealed so far (keeps growing after the end).
    int CurrentChar = 0;
    std::shared_ptr<engine::graphics::Text> CurrentText;
    // Steps counted since the delay ran out.
    int TotalFrames = 0;
    // Steps still to wait before typing starts.
    int TimeDelay = 0;
    // 0 idle, 1 fading out, 2 fading in (which does nothing).
    int Fading = 0;
    bool PastEnabled = false;
    bool PresentEnabled = false;
    bool Finished = false;
    // The glyph used for the token now, and the keyboard one.
    std::shared_ptr<engine::Graphic> SpecialGraphic;
    std::shared_ptr<engine::Graphic> DefaultSpecialGraphic;
    // The controller action whose button replaces the glyph when a pad is used.
    std::string ButtonType;
    // Where the glyph goes: x its centre; y its centre only in a text without the
    // token (with the token, the glyph is centred on the token's line).
    platform::Point Center;
    bool addedSpecial = false;

    virtual void updateText();
    virtual void Finish();
    virtual void Show();
    virtual void fadeIn() { Fading = 2; }
    virtual void fadeOut() { Fading = 1; }
    // The width and height in pixels of the whole text laid out as it shows once
    // typed (the glyph token as its spaces), without the glow around it.
    platform::Point typedSize() const;
    // Changes nothing; returns the width.
    virtual double set_TextWidth(double) { return get_TextWidth(); }
    virtual double get_TextWidth() const { return CurrentText->get_width(); }
    // Swaps the glyph; null means the keyboard glyph.
    virtual void updateButton(std::shared_ptr<engine::Graphic> glyph);

    void update() override;

    const engine::PropertyTable& propertyTable() const override;

private:
    // The glyph's vertical centre: the middle of the token's line as laid out.
    double glyphMiddleY() const;
    // The character at i as a string; empty outside the text.
    std::string charAt(int i) const;
    // TotalText split into its characters, redone when TotalText changes.
    const std::vector<std::string>& characters() const;

    mutable std::vector<std::string> _characters;
    mutable std::string _charactersOf;
};

} // namespace game
