#include "platform/FontCheck.hpp"

#include <SDL_ttf.h>

#include <memory>

namespace platform {

namespace {

constexpr Uint32 kFirst = 0x21, kLast = 0x7E; // printable ASCII but the blank

struct SurfaceFreer {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

bool isLetterOrDigit(Uint32 c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

void keepFirst(std::string& error, const std::string& reason) {
    if (error.empty()) error = reason;
}

bool hasInk(SDL_Surface* drawn) {
    std::unique_ptr<SDL_Surface, SurfaceFreer> converted;
    if (drawn->format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted.reset(SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0));
        if (!converted) return true; // nothing here to look at it with: the font is not the fault
        drawn = converted.get();
    }
    for (int y = 0; y < drawn->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(drawn->pixels) + y * drawn->pitch);
        for (int x = 0; x < drawn->w; ++x)
            if (row[x] >> 24) return true;
    }
    return false;
}

// Whether the character, drawn alone, leaves ink near the font's line: a glyph whose
// outlines lie more than a line's height above its ascent or below its descent draws
// in another line's place, or outside the text's box. (Ink just past them, such as an
// underscore hinted below the descent, still shows.) A glyph that fails to draw keeps
// why: that it does not load, or SDL_ttf's reason.
bool draws(TTF_Font* face, Uint32 c, std::string& error) {
    std::unique_ptr<SDL_Surface, SurfaceFreer> drawn(TTF_RenderGlyph32_Blended(face, c, SDL_Color{255, 255, 255, 255}));
    const std::string drawError = drawn ? "" : TTF_GetError();
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(face, c, &minX, &maxX, &minY, &maxY, &advance) != 0) {
        keepFirst(error, FontCheck::notLoaded); // SDL_ttf's own words would blame the line
        return false;
    }
    if (!drawn) {
        keepFirst(error, drawError);
        return false;
    }
    const int height = TTF_FontHeight(face);
    if (minY >= TTF_FontAscent(face) + height || maxY <= TTF_FontDescent(face) - height) return false;
    return hasInk(drawn.get());
}

// The verdict on the face as its hinting stands, and how many characters it cannot draw.
struct Tally {
    FontCheck::Verdict verdict;
    int notDrawn = 0;
};

Tally tally(TTF_Font* face) {
    Tally t;
    FontCheck::Verdict& v = t.verdict;
    bool mapsAny = false;
    for (Uint32 c = kFirst; c <= kLast && !mapsAny; ++c) mapsAny = TTF_GlyphIsProvided32(face, c) != 0;
    if (!mapsAny) {
        v.refusal = "has no glyph for any letter, digit or sign of the game's text";
        return t;
    }
    std::string lettersAndDigits;
    for (Uint32 c = kFirst; c <= kLast; ++c) {
        if (draws(face, c, v.error)) {
            if (!TTF_GlyphIsProvided32(face, c)) v.boxed.push_back(static_cast<char>(c));
            continue;
        }
        ++t.notDrawn;
        (isLetterOrDigit(c) ? lettersAndDigits : v.leftOut).push_back(static_cast<char>(c));
    }
    const std::string because = v.error.empty() ? "" : " (" + v.error + ")";
    if (t.notDrawn == static_cast<int>(kLast - kFirst + 1))
        v.refusal = "draws nothing for any letter, digit or sign of the game's text" + because;
    else if (!lettersAndDigits.empty())
        v.refusal = "cannot draw the letters or digits \"" + lettersAndDigits + "\" of the game's text" + because;
    return t;
}

} // namespace

FontCheck::Verdict FontCheck::judge(TTF_Font* face) {
    Tally hinted = tally(face);
    const int hinting = TTF_GetFontHinting(face);
    if (hinted.notDrawn == 0 || hinting == TTF_HINTING_NONE) return hinted.verdict;
    TTF_SetFontHinting(face, TTF_HINTING_NONE);
    Tally unhinted = tally(face);
    if (unhinted.notDrawn < hinted.notDrawn) {
        unhinted.verdict.unhinted = true;
        unhinted.verdict.hintingError = hinted.verdict.error;
        return unhinted.verdict;
    }
    TTF_SetFontHinting(face, hinting);
    return hinted.verdict;
}

bool FontCheck::fails(TTF_Font* face, char32_t c) {
    return TTF_GlyphMetrics32(face, static_cast<Uint32>(c), nullptr, nullptr, nullptr, nullptr, nullptr) != 0;
}

} // namespace platform
