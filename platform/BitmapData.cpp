#include "platform/BitmapData.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform {

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillColor)
    : _width(width), _height(height), _transparent(transparent) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        throw std::invalid_argument("Invalid BitmapData size.");
    }
    if (!transparent) fillColor |= 0xFF000000u;
    _pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fillColor);
}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return 0;
    return _pixels[static_cast<std::size_t>(y) * _width + x];
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    if (!_transparent) argb |= 0xFF000000u;
    _pixels[static_cast<std::size_t>(y) * _width + x] = argb;
    touch();
}

void BitmapData::setPixel(int x, int y, std::uint32_t rgb) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    auto& p = _pixels[static_cast<std::size_t>(y) * _width + x];
    p = (p & 0xFF000000u) | (rgb & 0xFFFFFFu);
    touch();
}

void BitmapData::fillRect(const Rectangle& r, std::uint32_t argb) {
    if (_disposed) return;
    if (!_transparent) argb |= 0xFF000000u;
    const int x0 = std::max(0, static_cast<int>(std::lround(r.x)));
    const int y0 = std::max(0, static_cast<int>(std::lround(r.y)));
    const int x1 = std::min(_width, static_cast<int>(std::lround(r.x + r.width)));
    const int y1 = std::min(_height, static_cast<int>(std::lround(r.y + r.height)));
    if (x0 >= x1 || y0 >= y1) return;
    for (int y = y0; y < y1; ++y) {
        std::fill_n(_pixels.begin() + static_cast<std::ptrdiff_t>(y) * _width + x0, x1 - x0, argb);
    }
    touch();
}

void BitmapData::lock() { ++_lockDepth; }

void BitmapData::unlock() {
    if (_lockDepth == 0) return;
    if (--_lockDepth == 0 && _dirtyWhileLocked) {
        _dirtyWhileLocked = false;
        ++_version;
    }
}

void BitmapData::touch() {
    if (_lockDepth > 0) _dirtyWhileLocked = true;
    else ++_version;
}

void BitmapData::dispose() {
    _pixels.clear();
    _pixels.shrink_to_fit();
    _width = 0;
    _height = 0;
    _disposed = true;
    touch();
}

} // namespace platform
