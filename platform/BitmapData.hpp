#pragma once
// A pixel bitmap on the CPU: straight (non-premultiplied) 32-bit ARGB,
// row-major, top-left origin. An opaque bitmap (transparent == false) keeps
// every alpha byte at 0xFF. Every change of the pixels bumps version(), so a
// renderer uploads a bitmap again only when it changed.
//
// Ownership: shared (std::shared_ptr<BitmapData>); dispose() frees the pixels
// early, after which the bitmap is 0 by 0 and every operation is a no-op.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Rectangle.hpp"

namespace platform {

class BitmapData {
public:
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
