/*
 * Turns polygons into anti-aliased pixels in two steps. addPolygon stores each non-horizontal side
 * as a top-to-bottom edge with a direction, and edges from several calls add up until clear().
 * fill then scans each pixel row inside the edges' bounds, the target and the clip. It samples
 * four sub-scanlines per row, sorts where edges cross each one, and sums the covered length per
 * pixel in one row buffer. That coverage then scales the alpha of the painted colour.
 */
#include "platform/Rasterizer.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Each sub-scanline adds at most 1/4 coverage to a pixel.
constexpr int kSubScanlines = 4;

// Adds the span's coverage to the row's pixels from bx0 on, and widens [touchedFrom,
// touchedTo) (indices into acc) to hold every pixel it reaches.
void addSpan(std::vector<float>& acc, int bx0, double xa, double xb, float weight, int& touchedFrom, int& touchedTo) {
    // A span is clamped to the buffer's columns [bx0, bx0 + size); one lying wholly outside
    // becomes empty and is dropped.
    const double lo = bx0, hi = bx0 + static_cast<double>(acc.size());
    xa = std::clamp(xa, lo, hi);
    xb = std::clamp(xb, lo, hi);
    if (xb <= xa) return;
    const int ia = static_cast<int>(std::floor(xa)), ib = static_cast<int>(std::floor(xb));
    touchedFrom = std::min(touchedFrom, ia - bx0);
    // When xb was clamped to hi, ib is one past the last column; capping keeps touchedTo inside
    // acc.
    touchedTo = std::max(touchedTo, std::min(ib - bx0 + 1, static_cast<int>(acc.size())));
    // Example: xa 2.25 and xb 2.75 fall in the same pixel, which gets 0.5 * weight = 0.125.
    if (ia == ib) {
        acc[static_cast<std::size_t>(ia - bx0)] += static_cast<float>((xb - xa) * weight);
        return;
    }
    // Example: xa 2.25 and xb 5.5 give pixel 2 0.75 * weight, pixels 3 and 4 the full weight, and
    // pixel 5 0.5 * weight.
    acc[static_cast<std::size_t>(ia - bx0)] += static_cast<float>((ia + 1 - xa) * weight);
    for (int i = ia + 1; i < ib; ++i) acc[static_cast<std::size_t>(i - bx0)] += weight;
    // The guard covers ib lying one past the buffer after clamping.
    if (ib - bx0 < static_cast<int>(acc.size())) acc[static_cast<std::size_t>(ib - bx0)] += static_cast<float>((xb - ib) * weight);
}
} // namespace

void Rasterizer::addPolygon(const std::vector<Point>& points) {
    const std::size_t n = points.size();
    if (n < 3) return;
    for (std::size_t i = 0; i < n; ++i) {
        const Point& p = points[i];
        const Point& q = points[(i + 1) % n];
        // A horizontal side crosses no sub-scanline. A side is skipped when the sum of its
        // coordinates is not finite, which includes any NaN or infinity.
        if (p.y == q.y || !std::isfinite(p.x + p.y + q.x + q.y)) continue;
        // Edges are stored with y0 < y1. dir is +1 for a side going down and -1 for one going up,
        // and the non-zero rule counts these.
        if (p.y < q.y) _edges.push_back({p.x, p.y, q.x, q.y, 1});
        else _edges.push_back({q.x, q.y, p.x, p.y, -1});
    }
}

void Rasterizer::fill(BitmapData& target, Rule rule, const Rectangle* clip,
                      const std::function<std::uint32_t(double, double)>& paint,
                      const ColorTransform* colorTransform, BlendMode blend) const {
    if (_edges.empty() || target.disposed()) return;
    double left = _edges[0].x0, right = left, top = _edges[0].y0, bottom = _edges[0].y1;
    for (const Edge& e : _edges) {
        left = std::min({left, e.x0, e.x1});
        right = std::max({right, e.x0, e.x1});
        top = std::min(top, e.y0);
        bottom = std::max(bottom, e.y1);
    }
    // The box rounds outward and is then limited to the target: left 2.3 and right 7.1 give
    // columns 2 to 8, exclusive.
    int x0 = std::max(0, static_cast<int>(std::floor(left)));
    int x1 = std::min(target.width(), static_cast<int>(std::ceil(right)));
    int y0 = std::max(0, static_cast<int>(std::floor(top)));
    int y1 = std::min(target.height(), static_cast<int>(std::ceil(bottom)));
    if (clip) {
        x0 = std::max(x0, BitmapData::firstPixel(clip->x));
        y0 = std::max(y0, BitmapData::firstPixel(clip->y));
        x1 = std::min(x1, BitmapData::firstPixel(clip->right()));
        y1 = std::min(y1, BitmapData::firstPixel(clip->bottom()));
    }
    if (x0 >= x1 || y0 >= y1) return;
    const bool tint = colorTransform && !colorTransform->isIdentity();
    // acc holds one float per column of the box and is reused for every row.
    std::vector<float> acc(static_cast<std::size_t>(x1 - x0));
    std::vector<std::pair<double, int>> crossings;
    const float weight = 1.0f / kSubScanlines;
    // The pixels of acc the row's spans reached: only they are painted and cleared, so
    // the work of a row is its spans', not the polygons' bounding box's.
    int touchedFrom = 0, touchedTo = 0;
    for (int y = y0; y < y1; ++y) {
        if (touchedFrom < touchedTo) std::fill(acc.begin() + touchedFrom, acc.begin() + touchedTo, 0.0f);
        // This empty range (from = size, to = 0) lets addSpan's min and max widen it.
        touchedFrom = static_cast<int>(acc.size());
        touchedTo = 0;
        bool any = false;
        for (int k = 0; k < kSubScanlines; ++k) {
            // Samples lie at y + 0.125, 0.375, 0.625 and 0.875.
            const double sy = y + (k + 0.5) / kSubScanlines;
            crossings.clear();
            for (const Edge& e : _edges) {
                // Each edge is half-open in y, so a vertex shared by two edges is crossed once,
                // not twice.
                if (sy < e.y0 || sy >= e.y1) continue;
                const double t = (sy - e.y0) / (e.y1 - e.y0);
                crossings.emplace_back(e.x0 + (e.x1 - e.x0) * t, e.dir);
            }
            if (crossings.size() < 2) continue;
            std::sort(crossings.begin(), crossings.end());
            int winding = 0;
            for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
                winding += crossings[i].second;
                // Under even-odd, the inside lies between crossings 0 and 1, 2 and 3, and so on,
                // that is for even i. Under non-zero, the winding summed up to crossing i decides.
                const bool inside = rule == Rule::EVEN_ODD ? ((i + 1) % 2 == 1) : winding != 0;
                if (inside) {
                    addSpan(acc, x0, crossings[i].first, crossings[i + 1].first, weight, touchedFrom, touchedTo);
                    any = true;
                }
            }
        }
        if (!any) continue;
        for (int x = x0 + touchedFrom; x < x0 + touchedTo; ++x) {
            // Overlapping spans under non-zero, or rounding in the float sums, can add up past 1.
            const float cov = std::min(1.0f, acc[static_cast<std::size_t>(x - x0)]);
            if (cov <= 0.0f) continue;
            std::uint32_t p = paint(x + 0.5, y + 0.5);
            // Example: alpha 255 at coverage 0.5 gives lround(127.5) = 128.
            const auto a = static_cast<std::uint32_t>(std::lround((p >> 24) * static_cast<double>(cov)));
            p = (p & 0xFFFFFFu) | (a << 24);
            if (tint) p = colorTransform->apply(p);
            target.blendPixel(x, y, p, blend);
        }
    }
    target.touch();
}

} // namespace platform
