#pragma once
// A TrueType/OpenType face at one pixel size, rendered with SDL_ttf into
// canvases. The caller initialises SDL_ttf (TTF_Init) before making fonts
// and keeps it alive while they exist. Move-only: owns its TTF_Font.

#include <cstdint>
#include <string>

#include "tools/assetgen/Canvas.hpp"

struct _TTF_Font;

namespace assetgen {

class Font {
public:
    enum class Align { Left, Center, Right };

    // Throws std::runtime_error naming the file when the face cannot be opened.
    Font(const std::string& path, int pixelSize, bool smooth = true);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    Font(Font&& other) noexcept;
    Font& operator=(Font&&) = delete;

    int lineHeight() const;
    int ascent() const;
    int textWidth(const std::string& text) const;

    // The text as an alpha mask: white pixels whose alpha is the coverage;
    // outline > 0 widens every stroke by that many pixels. Empty text gives a
    // single transparent pixel.
    Canvas mask(const std::string& text, int outline = 0) const;

    // Draws the text with its left edge (Left), centre (Center) or right edge
    // (Right) at x and its top at y, source-over.
    void draw(Canvas& canvas, int x, int y, const std::string& text, std::uint32_t argb,
              Align align = Align::Left) const;
    // The same with an outline of the given width and colour drawn beneath.
    void drawOutlined(Canvas& canvas, int x, int y, const std::string& text, std::uint32_t argb,
                      std::uint32_t outlineArgb, int outline, Align align = Align::Left) const;
    // Draws the text filled with a vertical gradient from top to bottom colour.
    void drawGradient(Canvas& canvas, int x, int y, const std::string& text, std::uint32_t top,
                      std::uint32_t bottom, Align align = Align::Left) const;

private:
    int alignedX(int x, int width, Align align) const;

    _TTF_Font* _font = nullptr;
    bool _smooth = true;
};

} // namespace assetgen
