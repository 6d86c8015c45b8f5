/*
 * Draws into an ARGB bitmap with alpha-blended primitives: lines, rectangles, gradients, ellipses,
 * rings, polygons, rounded rectangles, blits, outlines and glows. Most primitives pass each pixel
 * through blend, which drops points outside the bitmap and composites source over destination.
 * fill and the gradients go through the bitmap's fillRect instead, and copy and outline write
 * pixels with set.
 */
#include "tools/assetgen/Canvas.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tools/assetgen/Color.hpp"

namespace assetgen {

namespace {

// Source-over for straight colours: the result alpha is a plus the destination's remaining share
// b, and each channel is their weighted average. Example: alpha 128 over an opaque pixel gives a ≈
// 0.502, b ≈ 0.498 and outA = 1, so the result is opaque and nearly an even mix.
std::uint32_t over(std::uint32_t dst, std::uint32_t src) {
    const std::uint32_t sa = Color::alpha(src);
    if (sa == 255) return src;
    if (sa == 0) return dst;
    const std::uint32_t da = Color::alpha(dst);
    const double a = sa / 255.0;
    const double b = da / 255.0 * (1.0 - a);
    const double outA = a + b;
    if (outA <= 0.0) return 0;
    auto ch = [&](std::uint32_t s, std::uint32_t d) { return int((s * a + d * b) / outA + 0.5); };
    return Color::make(ch(Color::red(src), Color::red(dst)), ch(Color::green(src), Color::green(dst)),
                       ch(Color::blue(src), Color::blue(dst)), int(outA * 255.0 + 0.5));
}

} // namespace

Canvas::Canvas(int width, int height, std::uint32_t fill)
    : _bitmap(platform::BitmapData::create(width, height, true, fill)) {}

Canvas::Canvas(std::shared_ptr<platform::BitmapData> bitmap) : _bitmap(std::move(bitmap)) {}

void Canvas::blend(int x, int y, std::uint32_t argb) {
    // Points outside the bitmap are dropped here, so primitives that draw through blend may run
    // past the edges.
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    set(x, y, over(get(x, y), argb));
}

void Canvas::fill(int x, int y, int w, int h, std::uint32_t argb) {
    _bitmap->fillRect(platform::Rectangle(x, y, w, h), argb);
}

void Canvas::blendRect(int x, int y, int w, int h, std::uint32_t argb) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) blend(i, j, argb);
}

void Canvas::frame(int x, int y, int w, int h, std::uint32_t argb) {
    if (w <= 0 || h <= 0) return;
    hline(x, x + w - 1, y, argb);
    hline(x, x + w - 1, y + h - 1, argb);
    // For a height of at least 3, the side edges skip the top and bottom rows, so no corner is
    // blended twice.
    vline(x, y + 1, y + h - 2, argb);
    vline(x + w - 1, y + 1, y + h - 2, argb);
}

void Canvas::hline(int x0, int x1, int y, std::uint32_t argb) {
    if (x1 < x0) std::swap(x0, x1);
    for (int x = x0; x <= x1; ++x) blend(x, y, argb);
}

void Canvas::vline(int x, int y0, int y1, std::uint32_t argb) {
    if (y1 < y0) std::swap(y0, y1);
    for (int y = y0; y <= y1; ++y) blend(x, y, argb);
}

void Canvas::line(int x0, int y0, int x1, int y1, std::uint32_t argb) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    // Bresenham's line with one error term for all directions, with dy kept negative. Each step
    // moves in x, y or both, and the loop ends right after the end point is drawn.
    int err = dx + dy;
    for (;;) {
        blend(x0, y0, argb);
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

void Canvas::vgradient(int x, int y, int w, int h, std::uint32_t top, std::uint32_t bottom) {
    for (int j = 0; j < h; ++j) {
        // t runs from 0 on the first row to 1 on the last; with h = 5 it takes 0, 0.25, 0.5, 0.75
        // and 1. A single row takes the top colour.
        const double t = h > 1 ? double(j) / double(h - 1) : 0.0;
        fill(x, y + j, w, 1, Color::mix(top, bottom, t));
    }
}

void Canvas::hgradient(int x, int y, int w, int h, std::uint32_t left, std::uint32_t right) {
    for (int i = 0; i < w; ++i) {
        const double t = w > 1 ? double(i) / double(w - 1) : 0.0;
        fill(x + i, y, 1, h, Color::mix(left, right, t));
    }
}

void Canvas::ellipse(double cx, double cy, double rx, double ry, std::uint32_t argb) {
    if (rx <= 0 || ry <= 0) return;
    // The bounding box is rounded outward, and a pixel is drawn when its centre lies inside the
    // ellipse.
    const int x0 = int(std::floor(cx - rx)), x1 = int(std::ceil(cx + rx));
    const int y0 = int(std::floor(cy - ry)), y1 = int(std::ceil(cy + ry));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
            if (u * u + v * v <= 1.0) blend(x, y, argb);
        }
}

void Canvas::ring(double cx, double cy, double r, double thickness, std::uint32_t argb) {
    // The box is padded one pixel past the radius; a pixel is drawn when its centre's distance d
    // satisfies r - thickness < d ≤ r.
    const int x0 = int(std::floor(cx - r - 1)), x1 = int(std::ceil(cx + r + 1));
    const int y0 = int(std::floor(cy - r - 1)), y1 = int(std::ceil(cy + r + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (d <= r && d > r - thickness) blend(x, y, argb);
        }
}

void Canvas::polygon(const std::vector<double>& xy, std::uint32_t argb) {
    const std::size_t n = xy.size() / 2;
    if (n < 3) return;
    double minY = xy[1], maxY = xy[1];
    for (std::size_t i = 0; i < n; ++i) {
        minY = std::min(minY, xy[2 * i + 1]);
        maxY = std::max(maxY, xy[2 * i + 1]);
    }
    std::vector<double> xs;
    // A scanline fill sampled at each row's pixel centre: edge crossings are collected, sorted and
    // taken in pairs, which gives even-odd filling.
    for (int y = int(std::floor(minY)); y <= int(std::ceil(maxY)); ++y) {
        const double sy = y + 0.5;
        xs.clear();
        for (std::size_t i = 0; i < n; ++i) {
            const double ax = xy[2 * i], ay = xy[2 * i + 1];
            const double bx = xy[2 * ((i + 1) % n)], by = xy[2 * ((i + 1) % n) + 1];
            // The half-open test counts a vertex on the scanline once and never accepts a
            // horizontal edge, so by - ay is never zero here.
            if ((ay <= sy && by > sy) || (by <= sy && ay > sy)) xs.push_back(ax + (sy - ay) / (by - ay) * (bx - ax));
        }
        std::sort(xs.begin(), xs.end());
        // Fills the pixels whose centres lie between a pair of crossings: crossings at 2.3 and 5.6
        // draw pixels 2 through 5.
        for (std::size_t k = 0; k + 1 < xs.size(); k += 2)
            for (int x = int(std::ceil(xs[k] - 0.5)); x + 0.5 <= xs[k + 1]; ++x) blend(x, y, argb);
    }
}

void Canvas::roundRect(int x, int y, int w, int h, int r, std::uint32_t argb) {
    // The radius is clamped to between 0 and half the shorter side: w = 10, h = 6, r = 5 becomes
    // 3.
    r = std::max(0, std::min(r, std::min(w, h) / 2));
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            // Each pixel is measured from the nearest corner circle's centre, and pixels between
            // the corners map to themselves on that axis. Only the corner areas can be cut away,
            // and r = 0 fills every pixel.
            const int cx = i < r ? r : (i >= w - r ? w - r - 1 : i);
            const int cy = j < r ? r : (j >= h - r ? h - r - 1 : j);
            const double dx = i - cx, dy = j - cy;
            if (dx * dx + dy * dy <= (r - 0.25) * (r - 0.25) + 0.5 || r == 0) blend(x + i, y + j, argb);
        }
}

void Canvas::blit(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const std::uint32_t c = src.get(sx + i, sy + j);
            if (Color::alpha(c)) blend(dx + i, dy + j, c);
        }
}

void Canvas::copy(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy) {
    // Unlike blit, writes source pixels unchanged, alpha included, so a transparent source pixel
    // clears the destination pixel.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) set(dx + i, dy + j, src.get(sx + i, sy + j));
}

void Canvas::blitScaled(const Canvas& src, int dx, int dy, int factor) {
    for (int j = 0; j < src.height() * factor; ++j)
        for (int i = 0; i < src.width() * factor; ++i) {
            // Nearest-neighbour enlargement: with factor 3, destination offset (7, 4) reads source
            // pixel (2, 1).
            const std::uint32_t c = src.get(i / factor, j / factor);
            if (Color::alpha(c)) blend(dx + i, dy + j, c);
        }
}

void Canvas::outline(int x, int y, int w, int h, std::uint32_t argb) {
    // Marks first and paints afterwards, so newly painted pixels are never taken as neighbours.
    // Only fully transparent pixels inside the rectangle that have a 4-neighbour with alpha above
    // 127 are marked.
    std::vector<char> mark(std::size_t(w) * std::size_t(h), 0);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            if (Color::alpha(get(x + i, y + j)) != 0) continue;
            const bool near = (i > 0 && Color::alpha(get(x + i - 1, y + j)) > 127) ||
                              (i + 1 < w && Color::alpha(get(x + i + 1, y + j)) > 127) ||
                              (j > 0 && Color::alpha(get(x + i, y + j - 1)) > 127) ||
                              (j + 1 < h && Color::alpha(get(x + i, y + j + 1)) > 127);
            if (near) mark[std::size_t(j) * w + i] = 1;
        }
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (mark[std::size_t(j) * w + i]) set(x + i, y + j, argb);
}

void Canvas::glowFrom(const Canvas& mask, int radius, std::uint32_t argb, double strength) {
    const int w = std::min(width(), mask.width()), h = std::min(height(), mask.height());
    std::vector<double> a(std::size_t(w) * h), tmp(std::size_t(w) * h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) a[std::size_t(j) * w + i] = Color::alpha(mask.get(i, j)) / 255.0;
    // A box blur of width 2 x radius + 1 runs horizontally and then vertically, and this pair runs
    // twice. Samples beyond the edges count as zero while the divisor stays fixed, so the glow
    // fades near the borders; radius 2 gives norm 0.2.
    const double norm = 1.0 / (2 * radius + 1);
    for (int pass = 0; pass < 2; ++pass) {
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                double s = 0;
                for (int k = -radius; k <= radius; ++k) {
                    const int ii = i + k;
                    if (ii >= 0 && ii < w) s += a[std::size_t(j) * w + ii];
                }
                tmp[std::size_t(j) * w + i] = s * norm;
            }
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                double s = 0;
                for (int k = -radius; k <= radius; ++k) {
                    const int jj = j + k;
                    if (jj >= 0 && jj < h) s += tmp[std::size_t(jj) * w + i];
                }
                a[std::size_t(j) * w + i] = s * norm;
            }
    }
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            // strength scales the blurred alpha before it is clamped to 1, and the result scales
            // the colour's own alpha; pixels at or below 0.004 are left untouched.
            const double v = std::min(1.0, a[std::size_t(j) * w + i] * strength);
            if (v > 0.004) blend(i, j, Color::withAlpha(argb, int(Color::alpha(argb) * v + 0.5)));
        }
}

} // namespace assetgen
