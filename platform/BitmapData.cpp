/*
 * Implements the CPU bitmap's pixel work: bounds-checked pixel access, rectangle fills, copies,
 * matrix draws with sampling and blending, and colour transforms, all on the row-major
 * straight-ARGB vector. Each writing operation ends in touch(), which bumps the version or, while
 * locked, defers the bump to the last unlock(). Rectangle edges become pixel indices through
 * firstPixel, and copies or draws from a bitmap into itself first take a snapshot so reads see the
 * original pixels.
 */
#include "platform/BitmapData.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform {

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillColor)
    : _width(width), _height(height), _transparent(transparent) {
    // The size is checked before any allocation, so a zero, negative or oversized side throws
    // instead of creating an empty or huge vector.
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE) {
        throw std::invalid_argument("Invalid BitmapData size.");
    }
    // Opaque bitmaps force the alpha byte, so a fill of 0x00336699 is stored as 0xFF336699.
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
    // Only the low 24 bits change; an alpha of 0x80 stays 0x80.
    p = (p & 0xFF000000u) | (rgb & 0xFFFFFFu);
    touch();
}

void BitmapData::fillRect(const Rectangle& r, std::uint32_t argb) {
    if (_disposed) return;
    if (!_transparent) argb |= 0xFF000000u;
    // With r.x = 0.5 and width 2 the span is firstPixel(0.5) = 0 to firstPixel(2.5) = 2, so pixels
    // 0 and 1, whose centres 0.5 and 1.5 lie in [0.5, 2.5).
    const int x0 = std::max(0, firstPixel(r.x));
    const int y0 = std::max(0, firstPixel(r.y));
    const int x1 = std::min(_width, firstPixel(r.x + r.width));
    const int y1 = std::min(_height, firstPixel(r.y + r.height));
    // An empty span after clipping returns without a version bump.
    if (x0 >= x1 || y0 >= y1) return;
    for (int y = y0; y < y1; ++y) {
        std::fill_n(_pixels.begin() + static_cast<std::ptrdiff_t>(y) * _width + x0, x1 - x0, argb);
    }
    touch();
}

int BitmapData::firstPixel(double a) {
    // ceil(a - 0.5) is the first integer x with x + 0.5 >= a; the clamp keeps very large or
    // infinite edges within int range.
    const double e = std::ceil(a - 0.5);
    return static_cast<int>(std::clamp(e, -1.0e9, 1.0e9));
}

void BitmapData::copyPixels(const BitmapData& source, const Rectangle& sourceRect, const Point& destPoint,
                            bool mergeAlpha) {
    if (_disposed || source._disposed) return;
    if (&source == this) {
        // The snapshot lets overlapping source and destination areas read the pixels as they were
        // before the copy started.
        const BitmapData copy(*this);
        copyPixels(copy, sourceRect, destPoint, mergeAlpha);
        return;
    }
    int sx = firstPixel(sourceRect.x), sy = firstPixel(sourceRect.y);
    int w = firstPixel(sourceRect.x + sourceRect.width) - sx;
    int h = firstPixel(sourceRect.y + sourceRect.height) - sy;
    int dx = firstPixel(destPoint.x), dy = firstPixel(destPoint.y);
    // Clip against the source, then against this bitmap.
    if (sx < 0) { dx -= sx; w += sx; sx = 0; }
    if (sy < 0) { dy -= sy; h += sy; sy = 0; }
    w = std::min(w, source._width - sx);
    h = std::min(h, source._height - sy);
    if (dx < 0) { sx -= dx; w += dx; dx = 0; }
    if (dy < 0) { sy -= dy; h += dy; dy = 0; }
    w = std::min(w, _width - dx);
    h = std::min(h, _height - dy);
    // Negative or zero sizes from either clip, or a source rectangle with right below left, copy
    // nothing.
    if (w <= 0 || h <= 0) return;
    for (int row = 0; row < h; ++row) {
        const std::uint32_t* from = source._pixels.data() + static_cast<std::size_t>(sy + row) * source._width + sx;
        std::uint32_t* to = _pixels.data() + static_cast<std::size_t>(dy + row) * _width + dx;
        for (int col = 0; col < w; ++col) {
            // Without mergeAlpha the source replaces the pixel, alpha included; the alpha byte is
            // then forced again for opaque targets.
            std::uint32_t v = mergeAlpha ? blend(to[col], from[col], BlendMode::NORMAL) : from[col];
            if (!_transparent) v |= 0xFF000000u;
            to[col] = v;
        }
    }
    touch();
}

namespace {
// The mode's colour of one channel from source s over destination d (0..255),
// before the source's alpha and the destination's coverage are applied.
std::uint32_t mixChannel(BlendMode mode, std::uint32_t s, std::uint32_t d) {
    // Multiply below the middle, screen above it, both doubled.
    const auto hardMix = [](std::uint32_t by, std::uint32_t other) {
        // For by = 64 and other = 200 this gives (25600 + 127) / 255 = 100.
        return by < 128 ? (2 * by * other + 127) / 255 : 255 - (2 * (255 - by) * (255 - other) + 127) / 255;
    };
    switch (mode) {
    case BlendMode::ADD: return std::min<std::uint32_t>(255, s + d);
    case BlendMode::SUBTRACT: return d > s ? d - s : 0;
    case BlendMode::MULTIPLY: return (s * d + 127) / 255;
    case BlendMode::SCREEN: return s + d - (s * d + 127) / 255;
    case BlendMode::LIGHTEN: return std::max(s, d);
    case BlendMode::DARKEN: return std::min(s, d);
    case BlendMode::DIFFERENCE: return s > d ? s - d : d - s;
    case BlendMode::INVERT: return 255 - d;
    // Overlay picks multiply or screen by the destination channel, hard light by the source
    // channel.
    case BlendMode::OVERLAY: return hardMix(d, s);
    case BlendMode::HARDLIGHT: return hardMix(s, d);
    // Modes without a case here take the source colour unchanged.
    default: return s;
    }
}
} // namespace

std::uint32_t BitmapData::mix(std::uint32_t dst, std::uint32_t src, BlendMode mode) {
    const std::uint32_t sa = src >> 24;
    const std::uint32_t da = dst >> 24;
    // ALPHA and ERASE change only the destination's alpha, by the source's.
    if (mode == BlendMode::ALPHA) return ((da * sa + 127) / 255) << 24 | (dst & 0xFFFFFF);
    if (mode == BlendMode::ERASE) return ((da * (255 - sa) + 127) / 255) << 24 | (dst & 0xFFFFFF);
    // A fully transparent source leaves the destination unchanged in every remaining mode.
    if (sa == 0) return dst;
    std::uint32_t s[3] = {(src >> 16) & 0xFF, (src >> 8) & 0xFF, src & 0xFF};
    const std::uint32_t d[3] = {(dst >> 16) & 0xFF, (dst >> 8) & 0xFF, dst & 0xFF};
    if (mode != BlendMode::NORMAL && mode != BlendMode::LAYER) {
        // Where the destination is transparent there is nothing to mix with.
        for (int i = 0; i < 3; ++i) s[i] = (s[i] * (255 - da) + mixChannel(mode, s[i], d[i]) * da + 127) / 255;
    } else if (sa == 255) {
        return src;
    }
    // The mixed colour laid over the destination with the source's alpha.
    const std::uint32_t a = sa * 255 + da * (255 - sa);
    // Both alphas 0 reach here only in mixing modes and give transparent black.
    if (a == 0) return 0;
    std::uint32_t out = ((a + 127) / 255) << 24;
    for (int i = 0; i < 3; ++i) {
        // Each colour is weighted by its contribution to the alpha; adding a / 2 rounds the
        // division.
        const std::uint32_t c = (s[i] * sa * 255 + d[i] * da * (255 - sa) + a / 2) / a;
        out |= std::min<std::uint32_t>(c, 255) << (16 - 8 * i);
    }
    return out;
}

std::uint32_t BitmapData::sample(double u, double v, bool smoothing) const {
    if (_disposed) return 0;
    if (!smoothing) {
        const double fx = std::floor(u), fy = std::floor(v);
        // Nearest sampling floors the coordinates; points left of or above the bitmap, and past
        // its far edges, read 0.
        if (fx < 0 || fy < 0 || fx >= _width || fy >= _height) return 0;
        return _pixels[static_cast<std::size_t>(fy) * _width + static_cast<std::size_t>(fx)];
    }
    // Bilinear between pixel centres, clamped to the edge, mixed in
    // premultiplied form so transparent neighbours bring no dark fringe.
    const double px = std::clamp(u - 0.5, 0.0, static_cast<double>(_width - 1));
    const double py = std::clamp(v - 0.5, 0.0, static_cast<double>(_height - 1));
    const int x0 = static_cast<int>(px), y0 = static_cast<int>(py);
    const int x1 = std::min(x0 + 1, _width - 1), y1 = std::min(y0 + 1, _height - 1);
    const double tx = px - x0, ty = py - y0;
    const std::uint32_t q[4] = {getPixel32(x0, y0), getPixel32(x1, y0), getPixel32(x0, y1), getPixel32(x1, y1)};
    const double w[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
    double acc[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        // Colours are summed weighted by their alpha, so a transparent neighbour adds nothing to
        // the colour sums.
        const double a = (q[i] >> 24) * w[i];
        acc[0] += a;
        acc[1] += ((q[i] >> 16) & 0xFF) * a;
        acc[2] += ((q[i] >> 8) & 0xFF) * a;
        acc[3] += (q[i] & 0xFF) * a;
    }
    // All four neighbours transparent gives 0, which also avoids dividing by zero.
    if (acc[0] <= 0) return 0;
    // Dividing by the summed alpha turns the premultiplied sums back into straight colour.
    auto ch = [&](double c) { return static_cast<std::uint32_t>(std::clamp(std::lround(c / acc[0]), 0L, 255L)); };
    const auto alpha = static_cast<std::uint32_t>(std::clamp(std::lround(acc[0]), 0L, 255L));
    return alpha << 24 | ch(acc[1]) << 16 | ch(acc[2]) << 8 | ch(acc[3]);
}

void BitmapData::draw(const BitmapData& source, const Matrix* matrix, const ColorTransform* colorTransform,
                      BlendMode mode, const Rectangle* clipRect, bool smoothing) {
    // A null matrix draws with the identity, over the whole source.
    drawArea(source, source.rect(), matrix ? *matrix : Matrix(), colorTransform, mode, clipRect, smoothing);
}

void BitmapData::drawArea(const BitmapData& source, const Rectangle& area, const Matrix& m,
                          const ColorTransform* colorTransform, BlendMode mode, const Rectangle* clipRect,
                          bool smoothing) {
    if (_disposed || source._disposed) return;
    if (&source == this) {
        const BitmapData copy(*this);
        drawArea(copy, area, m, colorTransform, mode, clipRect, smoothing);
        return;
    }
    Matrix inv = m;
    // A matrix that cannot be inverted, such as a scale of 0, draws nothing, since destination
    // centres cannot be mapped back.
    if (!inv.invert()) return;
    const double ax0 = std::max(0.0, area.x), ay0 = std::max(0.0, area.y);
    const double ax1 = std::min<double>(source._width, area.right());
    const double ay1 = std::min<double>(source._height, area.bottom());
    if (ax0 >= ax1 || ay0 >= ay1) return;
    // The transformed corners of the area give the destination's bounding box, which the loops
    // below cover.
    const double xs[4] = {m.transformX(ax0, ay0), m.transformX(ax1, ay0), m.transformX(ax0, ay1),
                          m.transformX(ax1, ay1)};
    const double ys[4] = {m.transformY(ax0, ay0), m.transformY(ax1, ay0), m.transformY(ax0, ay1),
                          m.transformY(ax1, ay1)};
    double left = *std::min_element(xs, xs + 4), right = *std::max_element(xs, xs + 4);
    double top = *std::min_element(ys, ys + 4), bottom = *std::max_element(ys, ys + 4);
    if (clipRect) {
        left = std::max(left, clipRect->x);
        top = std::max(top, clipRect->y);
        right = std::min(right, clipRect->right());
        bottom = std::min(bottom, clipRect->bottom());
    }
    const int x0 = std::max(0, firstPixel(left)), x1 = std::min(_width, firstPixel(right));
    const int y0 = std::max(0, firstPixel(top)), y1 = std::min(_height, firstPixel(bottom));
    if (x0 >= x1 || y0 >= y1) return;
    const bool tint = colorTransform && !colorTransform->isIdentity();
    // With translation (3, -2), destination pixel (5, 4) reads source pixel (2, 6); the limits on
    // tx and ty keep the int conversion in range.
    if (!referenceCode && !tint && !smoothing && m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 &&
        m.tx == std::floor(m.tx) && m.ty == std::floor(m.ty) && std::abs(m.tx) < 1e9 && std::abs(m.ty) < 1e9) {
        // A whole-pixel offset: each pixel centre falls in the source pixel at the same
        // offset, so that pixel is read straight (the tests below are the ones above).
        const int tx = static_cast<int>(m.tx), ty = static_cast<int>(m.ty);
        for (int y = y0; y < y1; ++y) {
            // v is the destination row's centre in source coordinates; rows whose centre lies
            // outside the area are skipped.
            const double v = y + 0.5 - ty;
            if (v < ay0 || v >= ay1) continue;
            const std::uint32_t* from = source._pixels.data() + static_cast<std::size_t>(y - ty) * source._width;
            // The columns whose centres fall in the area: a run, found from its ends.
            int first = x0, last = x1;
            while (first < last && (first + 0.5 - tx < ax0 || first + 0.5 - tx >= ax1)) ++first;
            while (last > first && (last - 0.5 - tx < ax0 || last - 0.5 - tx >= ax1)) --last;
            for (int x = first; x < last; ++x) blendPixel(x, y, from[x - tx], mode);
        }
        // blendPixel does not bump the version, so one touch() marks the whole draw.
        touch();
        return;
    }
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const double cx = x + 0.5, cy = y + 0.5;
            const double u = inv.transformX(cx, cy), v = inv.transformY(cx, cy);
            // Centres mapping outside the clipped area are skipped, so rotated draws leave the
            // corners of their bounding box untouched.
            if (u < ax0 || v < ay0 || u >= ax1 || v >= ay1) continue;
            std::uint32_t p = source.sample(u, v, smoothing);
            // The colour transform applies to the sampled pixel before it is blended.
            if (tint) p = colorTransform->apply(p);
            blendPixel(x, y, p, mode);
        }
    }
    touch();
}

void BitmapData::colorTransform(const Rectangle& r, const ColorTransform& transform) {
    if (_disposed) return;
    const int x0 = std::max(0, firstPixel(r.x)), x1 = std::min(_width, firstPixel(r.x + r.width));
    const int y0 = std::max(0, firstPixel(r.y)), y1 = std::min(_height, firstPixel(r.y + r.height));
    if (x0 >= x1 || y0 >= y1) return;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            auto& p = _pixels[static_cast<std::size_t>(y) * _width + x];
            p = transform.apply(p);
            // Opaque bitmaps keep alpha 0xFF whatever the transform does to alpha.
            if (!_transparent) p |= 0xFF000000u;
        }
    }
    touch();
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
    auto copy = std::make_shared<BitmapData>(*this);
    // The clone starts unlocked and clean, so a lock held on the original never delays the clone's
    // version bumps; the version itself is copied.
    copy->_lockDepth = 0;
    copy->_dirtyWhileLocked = false;
    return copy;
}

void BitmapData::lock() { ++_lockDepth; }

void BitmapData::unlock() {
    // An unlock without a matching lock is ignored, so the depth never goes below 0.
    if (_lockDepth == 0) return;
    // Nested locks bump once: lock, lock, ten writes, unlock, unlock gives one new version, and
    // none if nothing was written.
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
    // shrink_to_fit asks the vector to release its memory, not only its size.
    _pixels.shrink_to_fit();
    _width = 0;
    _height = 0;
    _disposed = true;
    // The bump shows renderers that the pixels changed; with width and height 0 later pixel writes
    // fall outside and do nothing.
    touch();
}

} // namespace platform
