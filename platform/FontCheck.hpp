#pragma once
// Judges what an open font face draws of the game's text, character by character.
// The letters, digits and signs of printable ASCII (U+0021 to U+007E) are judged
// together at a font file's first open (see Font): each is drawn alone, and counts as
// drawn when it leaves ink near its line (no further than the font's height above its
// ascent or below its descent). A character the font has no glyph for is drawn as the
// font's box (its glyph 0), and counts as drawn when that box is.
//
// A face whose hinting fails some character is judged again unhinted, and kept
// unhinted when that draws more. The face is left with the hinting of its verdict;
// its style is the caller's and must be plain (no underline) while it is judged.
// Needs SDL_ttf started; opens nothing and keeps nothing.

#include <string>

struct _TTF_Font;

namespace platform {

class FontCheck {
public:
    FontCheck() = delete;

    // What a face draws of printable ASCII.
    struct Verdict {
        // Non-empty when the face is refused: it has no glyph for any character, draws
        // none, or cannot draw a letter or digit (its text would lose letters from its
        // words and digits from its numbers with no mark where they were; a box, for
        // a character it has no glyph for, marks the place). The reason, worded to
        // follow "it".
        std::string refusal;
        // The signs it cannot draw (fails, or draws no ink near its line): text set in
        // it leaves them out, so that the rest of the text draws. ASCII, in code order.
        std::string leftOut;
        // The characters it has no glyph for, drawn as its box. ASCII, in code order.
        std::string boxed;
        // Why the first character not drawn failed (notLoaded, or SDL_ttf's reason);
        // empty when every one not drawn drew no ink. For the log.
        std::string error;
        // Its hinting failed and it draws more unhinted: it is to be drawn unhinted
        // (TTF_HINTING_NONE); `hintingError` says how hinted drawing failed.
        bool unhinted = false;
        std::string hintingError;
    };
    static Verdict judge(_TTF_Font* face);

    // Whether the face fails to load the character's glyph (or, for a character it
    // has no glyph for, its box), so that any line holding it fails to draw. For
    // characters beyond printable ASCII, judged as text first asks for them; such a
    // character that loads but draws nothing (a blank, a joiner) is taken as it is.
    static bool fails(_TTF_Font* face, char32_t c);

    // How the log words a glyph that does not load.
    static constexpr const char* notLoaded = "a glyph does not load";
};

} // namespace platform
