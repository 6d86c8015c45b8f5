#pragma once
// Font files and their names. A font file registered here answers to its
// family name (as the file reports it); text formats name fonts by it.
// Opened faces are cached per file, pixel size and style for the run.
// Needs no window; SDL_ttf is started on first use.

#include <optional>
#include <string>

struct _TTF_Font;

namespace platform {

class Font {
public:
    Font() = delete;

    // Registers the font file at `path` and returns its name; an empty
    // string (and a trace) when the file is not a font that opens.
    static std::string registerFont(const std::string& path);
    // The file of a registered name; a name that is not registered but names
    // a readable font file is taken as a path.
    static std::optional<std::string> pathOf(const std::string& nameOrPath);
    // An open face (cached; do not close it), or null when the font is
    // missing. Styles are TTF_STYLE_* bits.
    static _TTF_Font* open(const std::string& nameOrPath, int pixelSize, int style);
    // Closes every cached face (SDL_ttf stays started).
    static void closeAll();
};

} // namespace platform
