#pragma once
// A drawing surface for pixel art over a platform::BitmapData (straight
// ARGB). Coordinates are whole pixels, top-left origin; everything outside
// the bitmap is clipped. "set" and "fill" overwrite, "blend" composes the
// colour over what is there (source-over with straight alpha).
//
// Ownership: the canvas shares its bitmap (std::shared_ptr); copies of a
// canvas draw into the same pixels.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/BitmapData.hpp"

namespace assetgen {

class Canvas {
public:
    Canvas(int width, int height, std::uint32_t fill = 0);
    explicit Canvas(std::shared_ptr<platform::BitmapData> bitmap);

    int width() const { return _bitmap->width(); }
    int height() const { return _bitmap->height(); }
    platform::BitmapData& bitmap() { return *_bitmap; }
    const platform::BitmapData& bitmap() const { return *_bitmap; }
    std::shared_ptr<platform::BitmapData> shared() const { return _bitmap; }

    std::uint32_t get(int x, int y) const { return _bitmap->getPixel32(x, y); }
    void set(int x, int y, std::uint32_t argb) { _bitmap->setPixel32(x, y, argb); }
    void blend(int x, int y, std::uint32_t argb);

    void fill(int x, int y, int w, int h, std::uint32_t argb);
    void blendRect(int x, int y, int w, int h, std::uint32_t argb);
    void frame(int x, int y, int w, int h, std::uint32_t argb);
    void hline(int x0, int x1, int y, std::uint32_t argb);
    void vline(int x, int y0, int y1, std::uint32_t argb);
    // Bresenham line, both ends included, blended.
    void line(int x0, int y0, int x1, int y1, std::uint32_t argb);
    // Vertical gradient from top to bottom colour over the rectangle (overwrites).
    void vgradient(int x, int y, int w, int h, std::uint32_t top, std::uint32_t bottom);
    void hgradient(int x, int y, int w, int h, std::uint32_t left, std::uint32_t right);
    // Filled ellipse / disc centred at (cx, cy) in pixel-centre coordinates, blended.
    void ellipse(double cx, double cy, double rx, double ry, std::uint32_t argb);
    void disc(double cx, double cy, double r, std::uint32_t argb) { ellipse(cx, cy, r, r, argb); }
    // One-pixel ring of the disc of radius r.
    void ring(double cx, double cy, double r, double thickness, std::uint32_t argb);
    // Filled polygon (even-odd, sampled at pixel centres), blended.
    void polygon(const std::vector<double>& xy, std::uint32_t argb);
    // Rounded rectangle, filled, blended; r is the corner radius in pixels.
    void roundRect(int x, int y, int w, int h, int r, std::uint32_t argb);

    // Copies a rectangle of src to (dx, dy), source-over (transparent pixels keep the canvas).
    void blit(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy);
    void blit(const Canvas& src, int dx, int dy) { blit(src, 0, 0, src.width(), src.height(), dx, dy); }
    // Copies a rectangle of src to (dx, dy), replacing the pixels (alpha included).
    void copy(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy);
    // Copy of src scaled by a whole factor (nearest neighbour), source-over.
    void blitScaled(const Canvas& src, int dx, int dy, int factor);

    // Puts a one-pixel outline of the given colour around every opaque pixel
    // of the rectangle, on transparent neighbours only.
    void outline(int x, int y, int w, int h, std::uint32_t argb);
    // Box blur of the alpha channel only, radius r, colour set to argb (for glows and shadows).
    void glowFrom(const Canvas& mask, int radius, std::uint32_t argb, double strength);

private:
    std::shared_ptr<platform::BitmapData> _bitmap;
};

} // namespace assetgen
