#pragma once
// A pixel bitmap on the CPU: straight (non-premultiplied) 32-bit ARGB,
// row-major, top-left origin. An opaque bitmap (transparent == false) keeps
// every alpha byte at 0xFF. Every change of the pixels bumps version(), so a
// renderer uploads a bitmap again only when it changed.
//
// Ownership: shared (std::shared_ptr<BitmapData>); dispose() frees the pixels
// early, after which the bitmap is 0 by 0 and every operation is a no-op.
//
// Fractional positions: a destination pixel is written when its centre
// (x + 0.5, y + 0.5) lies inside the area drawn. For fillRect and copyPixels
// an edge at e therefore falls on pixel ceil(e - 0.5) (0.5 goes down to 0,
// 0.6 up to 1); draw() maps each covered pixel centre back through the
// matrix and reads the source pixel it falls in (nearest), or the four
// around it (smoothing). An unscaled draw at a whole-pixel translation
// copies texel for texel.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/BlendMode.hpp"
#include "platform/ColorTransform.hpp"
#include "platform/Matrix.hpp"
#include "platform/Point.hpp"
#include "platform/Rectangle.hpp"

namespace platform {

class BitmapData {
public:
    // When set, the pixel work that has a fast path (normal blending, draws at a
    // whole-pixel offset, the glow and shadow filters) runs its plain reference code instead: the same
    // bytes, several times slower. For the tests that hold the two to one result
    // and the benchmarks that compare them.
    static inline bool referenceCode = false;
    // The largest width or height of a bitmap, in pixels.
    static constexpr int MAX_SIDE = 16384;

    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillColor = 0xFFFFFFFF);
    virtual ~BitmapData() = default;

    static std::shared_ptr<BitmapData> create(int width, int height, bool transparent = true,
                                              std::uint32_t fillColor = 0xFFFFFFFF) {
        return std::make_shared<BitmapData>(width, height, transparent, fillColor);
    }

    int width() const { return _width; }
    int height() const { return _height; }
    bool transparent() const { return _transparent; }
    Rectangle rect() const { return Rectangle(0, 0, _width, _height); }
    bool disposed() const { return _disposed; }

    // Pixel access; reads outside the bitmap give 0, writes outside are ignored.
    std::uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, std::uint32_t argb);
    // Colour without alpha (0xRRGGBB).
    std::uint32_t getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }
    // Keeps the pixel's alpha.
    void setPixel(int x, int y, std::uint32_t rgb);

    // Fills the rectangle (clipped to the bitmap; fractional edges rounded
    // to the nearest pixel boundary) with the colour, no blending.
    void fillRect(const Rectangle& r, std::uint32_t argb);

    // Copies the source rectangle to destPoint. Without mergeAlpha the
    // pixels are replaced (alpha included); with it they are laid over the
    // destination. The source may be this bitmap.
    void copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                    bool mergeAlpha = false);

    // Draws the source through the matrix (source pixels to these pixels),
    // with an optional colour transform, blend mode and clip rectangle (in
    // these pixels). The source may be this bitmap.
    void draw(const BitmapData& source, const Matrix* matrix = nullptr, const ColorTransform* colorTransform = nullptr,
              BlendMode blend = BlendMode::NORMAL, const Rectangle* clipRect = nullptr, bool smoothing = false);

    // draw() restricted to the area of the source (in source pixels); the
    // matrix still maps source pixels to these pixels. Tile sheets use it.
    void drawArea(const BitmapData& source, const Rectangle& area, const Matrix& matrix,
                  const ColorTransform* colorTransform, BlendMode blend, const Rectangle* clipRect, bool smoothing);

    // Applies the colour transform to every pixel of the rectangle.
    void colorTransform(const Rectangle& r, const ColorTransform& transform);

    std::shared_ptr<BitmapData> clone() const;

    // Composites one straight-alpha source pixel onto a destination pixel:
    // the mode mixes the two colours (BlendMode.hpp gives the formulas), the
    // mix stands where the destination is opaque and the source's own colour
    // where it is transparent, and the result is laid over the destination
    // with the source's alpha. ALPHA and ERASE change the destination's alpha only.
    static std::uint32_t blend(std::uint32_t dst, std::uint32_t src, BlendMode mode = BlendMode::NORMAL) {
        // The common cases of normal blending, exactly as the mixing below gives them:
        // a transparent source leaves the destination, an opaque source or a
        // transparent destination takes the source.
        if ((mode == BlendMode::NORMAL || mode == BlendMode::LAYER) && !referenceCode) {
            const std::uint32_t sa = src >> 24;
            if (sa == 0) return dst;
            if (sa == 255 || (dst >> 24) == 0) return src;
        }
        return mix(dst, src, mode);
    }
    // Reads the source as draw() does: nearest pixel of (u, v), or the
    // bilinear mix of the four around it with smoothing; outside gives 0.
    std::uint32_t sample(double u, double v, bool smoothing) const;
    // Composites a pixel into this bitmap (no version bump; callers touch()).
    void blendPixel(int x, int y, std::uint32_t src, BlendMode mode) {
        auto& p = _pixels[static_cast<std::size_t>(y) * _width + x];
        p = blend(p, src, mode);
        if (!_transparent) p |= 0xFF000000u;
    }
    // The integer pixel span [first, last) whose centres lie in [a, b).
    static int firstPixel(double a);

    // Batched writes: lock() defers the version bump until the matching unlock().
    void lock();
    void unlock();

    void dispose();

    // Raw pixels for the platform's own drawing code and renderers.
    const std::uint32_t* data() const { return _pixels.data(); }
    std::uint32_t* mutableData() { touch(); return _pixels.data(); }
    std::uint64_t version() const { return _version; }
    // Marks the pixels changed (bumps the version unless locked).
    void touch();

protected:
    // blend() for the cases that mix.
    static std::uint32_t mix(std::uint32_t dst, std::uint32_t src, BlendMode mode);

    int _width;
    int _height;
    bool _transparent;
    bool _disposed = false;
    int _lockDepth = 0;
    bool _dirtyWhileLocked = false;
    std::uint64_t _version = 1;
    std::vector<std::uint32_t> _pixels;
};

} // namespace platform
