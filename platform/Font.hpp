#pragma once
// Font files and their names. A font file registered here answers to its
// family name (as the file reports it); text formats name fonts by it.
// A font file is read whole, once, by the bounded read every asset goes
// through (a regular file of at most AssetLibrary::MaxFileBytes: never a
// pipe or a device), and its faces are opened from those bytes, cached per
// file, pixel size and style for the run. Whether a file draws is judged once, at
// its first open: a file refused then (or unreadable) is not read or opened again in
// the run, and opens no face at any size.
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
    // it lies) and returns its name; an empty string, after a trace given once per
    // file, when the file cannot be read, is not a font that opens, has no glyph for
    // any letter, digit or sign (printable ASCII), or cannot draw them (a line of them
    // all fails, or draws no pixel): such a font could draw no text.
    static std::string registerFont(const std::string& path);
    // The file of a registered name or registered file; without an asset library,
    // an unregistered name is taken as a path when it names a regular file.
    static std::optional<std::string> pathOf(const std::string& nameOrPath);
    // An open face (cached; do not close it), or null when the font is
    // missing, traced once per name. Styles are TTF_STYLE_* bits.
    static _TTF_Font* open(const std::string& nameOrPath, int pixelSize, int style);
    // Closes every cached face (SDL_ttf stays started; the files read stay).
    static void closeAll();
};

} // namespace platform
