#pragma once
// Software scan conversion of polygons with anti-aliased coverage: four
// sub-scanlines per pixel row, exact horizontal coverage along each. A shape
// whose edges lie on whole pixels covers its pixels exactly (coverage 1).

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/BitmapData.hpp"
#include "platform/Point.hpp"

namespace platform {

class Rasterizer {
public:
    enum class Rule { EVEN_ODD, NON_ZERO };

    // Adds a closed polygon (the last point joins the first).
    void addPolygon(const std::vector<Point>& points);
    void clear() { _edges.clear(); }
    bool empty() const { return _edges.empty(); }

    // Paints every covered pixel of the target (inside the optional clip):
    // paint(x, y) gives the straight ARGB colour at the pixel centre; its
    // alpha is scaled by the coverage, then the pixel is composited.
    void fill(BitmapData& target, Rule rule, const Rectangle* clip,
              const std::function<std::uint32_t(double, double)>& paint, const ColorTransform* colorTransform,
              BlendMode blend) const;

private:
    struct Edge {
        double x0, y0, x1, y1;
        int dir;
    };
    std::vector<Edge> _edges;
};

} // namespace platform
