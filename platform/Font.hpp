#pragma once
// Font files and their names. A font file registered here answers to its
// family name (as the file reports it), and always to its path; text formats name
// fonts by either. The first file to register a family name keeps it: a later file
// of the same family answers to its path only (named once in the log), so that text
// set in a file is drawn from that file.
// A font file is read whole, once, by the bounded read every asset goes
// through (a regular file of at most AssetLibrary::MaxFileBytes: never a
// pipe or a device), and its faces are opened from those bytes, cached per
// file, pixel size and style for the run. What a file draws is judged once, at its
// first open, character by character (see FontCheck): a file refused then (or
// unreadable) is not read or opened again in the run, and opens no face at any size;
// a file accepted with signs it cannot draw has them left out of its text, and one
// whose hinting fails is drawn unhinted at every size, each named once in the log.
//
// While an asset library is installed (the game), only fonts registered
// through it open: a name that is not registered is not taken as a file, so
// that no font is read without the library's checks (inside the run-time
// tree). Without one (tools and tests that name font files), such a name is
// the font file's path. Needs no window; SDL_ttf is started on first use.

#include <optional>
#include <string>

struct _TTF_Font;

namespace platform {

class Font {
public:
    Font() = delete;

    // Reads and registers the font file at `path` (the caller has checked where
    // it lies) and returns the name text set in it is to use: its family name, or its
    // path when another file has that name. An empty string, after a trace given once
    // per file, when the file cannot be read, is not a font that opens, or is refused
    // by FontCheck (no glyph for any letter, digit or sign of printable ASCII, none of
    // them drawn, or a letter or digit not drawn): such a font would draw no text, or
    // words and numbers with characters silently missing.
    static std::string registerFont(const std::string& path);
    // The file of a registered name or registered file; without an asset library,
    // an unregistered name is taken as a path when it names a regular file.
    static std::optional<std::string> pathOf(const std::string& nameOrPath);
    // An open face (cached; do not close it), or null when the font is
    // missing, traced once per name. Styles are TTF_STYLE_* bits.
    static _TTF_Font* open(const std::string& nameOrPath, int pixelSize, int style);
    // Whether text drawn in a face from open() is to draw the character: false for one
    // its file cannot draw (judged at its first open for printable ASCII, at the first
    // question for any other character, named once in the log), which text leaves out;
    // true for blanks and controls, and for a face this registry did not open.
    static bool draws(_TTF_Font* face, char32_t c);
    // Closes every cached face (SDL_ttf stays started; the files read stay).
    static void closeAll();
};

} // namespace platform
