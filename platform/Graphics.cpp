/*
 * Records drawing calls as a list of commands and replays them in software into a bitmap. Each
 * call that changes the list takes a new version from a counter shared by all objects. Painter
 * walks a range of commands: path steps and shapes collect fill polygons and stroke polylines,
 * which are painted when the fill changes, tiles are drawn, or the range ends. Fills use the
 * even-odd rule and strokes the non-zero rule. vectorBounds gives the box a range covers without
 * painting anything.
 */
#include "platform/Graphics.hpp"

#include <algorithm>

#include "platform/Rasterizer.hpp"
#include "platform/Tilesheet.hpp"

namespace platform {

namespace {
// Versions are unique across objects, so a cache keyed by address never
// mistakes a new object for an old one.
std::uint64_t nextVersion() {
    // Pre-incremented from 0, so the first version handed out is 1 and no version is 0.
    static std::uint64_t counter = 0;
    return ++counter;
}
} // namespace

void Graphics::push(Command c) {
    _commands.push_back(std::move(c));
    // Every push gives a new version, even one that repeats the last command.
    _version = nextVersion();
}

void Graphics::clear() {
    // Clearing a list that is already empty keeps its version, so a cache of the empty drawing
    // stays valid.
    if (_commands.empty()) return;
    _commands.clear();
    _version = nextVersion();
}

// The color is masked to 24 bits because painting ORs the alpha into the top byte: 0xFF336699 is
// stored as 0x336699.
void Graphics::beginFill(std::uint32_t color, double alpha) { push(BeginFill{color & 0xFFFFFFu, alpha}); }

void Graphics::beginBitmapFill(std::shared_ptr<BitmapData> bitmap, const Matrix* matrix, bool repeat, bool smooth) {
    // The matrix is stored by value, so later changes to the caller's matrix do not reach the
    // command.
    push(BeginBitmapFill{std::move(bitmap), matrix ? *matrix : Matrix(), repeat, smooth});
}

void Graphics::endFill() { push(EndFill{}); }

void Graphics::lineStyle(double thickness, std::uint32_t color, double alpha, bool pixelHinting,
                         LineScaleMode scaleMode) {
    push(LineStyle{thickness, color & 0xFFFFFFu, alpha, pixelHinting, scaleMode});
}

void Graphics::moveTo(double x, double y) { push(MoveTo{x, y}); }
void Graphics::lineTo(double x, double y) { push(LineTo{x, y}); }
void Graphics::curveTo(double cx, double cy, double ax, double ay) { push(CurveTo{cx, cy, ax, ay}); }
void Graphics::drawRect(double x, double y, double w, double h) { push(DrawRect{x, y, w, h}); }

void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    // A negative ellipse height means the width is used for both: drawRoundRect(0, 0, 40, 20, 10,
    // -1) stores 10 by 10 corners.
    push(DrawRoundRect{x, y, w, h, ew, eh < 0 ? ew : eh});
}

// A circle is stored as the ellipse of its bounding box: centre (5, 5) with r 3 gives x 2, y 2,
// width 6, height 6.
void Graphics::drawCircle(double x, double y, double r) { push(DrawEllipse{x - r, y - r, 2 * r, 2 * r}); }
void Graphics::drawEllipse(double x, double y, double w, double h) { push(DrawEllipse{x, y, w, h}); }

void Graphics::drawTiles(std::shared_ptr<Tilesheet> sheet, const double* data, int count, bool smooth, int flags) {
    // Without a sheet, data or a positive count nothing is recorded. The doubles are copied, so
    // the caller's array need not outlive the call.
    if (!sheet || count <= 0 || !data) return;
    push(DrawTiles{std::move(sheet), std::vector<double>(data, data + count), smooth, flags, count});
}

} // namespace platform

// ---- Software rasterisation ----------------------------------------------

namespace platform {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Samples n points by rising angle, starting at the right-most point. n is three per pixel of the
// larger radius, kept between 32 and 360: width 40 gives rx 20 and n 60.
std::vector<Point> ellipsePoints(double x, double y, double w, double h) {
    const double rx = w / 2, ry = h / 2;
    const int n = std::clamp(static_cast<int>(std::ceil(std::max(std::fabs(rx), std::fabs(ry)) * 3)), 32, 360);
    std::vector<Point> pts;
    pts.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double t = 2 * kPi * i / n;
        pts.emplace_back(x + rx + rx * std::cos(t), y + ry + ry * std::sin(t));
    }
    return pts;
}

std::vector<Point> roundRectPoints(const Graphics::DrawRoundRect& r) {
    const double rx = std::min(std::fabs(r.ellipseWidth) / 2, std::fabs(r.width) / 2);
    const double ry = std::min(std::fabs(r.ellipseHeight) / 2, std::fabs(r.height) / 2);
    // Each radius is capped at half the rectangle so that opposite corners cannot overlap. A zero
    // radius on either axis leaves the plain four corners.
    if (rx <= 0 || ry <= 0) {
        return {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    }
    std::vector<Point> pts;
    // The corner centres run top-right, bottom-right, bottom-left, top-left. Each arc sweeps a
    // quarter turn from where the last one ended, so the 36 points trace one outline and the
    // straight edges lie between the arcs.
    const double cx[4] = {r.x + r.width - rx, r.x + r.width - rx, r.x + rx, r.x + rx};
    const double cy[4] = {r.y + ry, r.y + r.height - ry, r.y + r.height - ry, r.y + ry};
    const int steps = 8;
    for (int corner = 0; corner < 4; ++corner) {
        const double start = -kPi / 2 + corner * kPi / 2;
        for (int i = 0; i <= steps; ++i) {
            const double t = start + (kPi / 2) * i / steps;
            pts.emplace_back(cx[corner] + rx * std::cos(t), cy[corner] + ry * std::sin(t));
        }
    }
    return pts;
}

// Walks a command list and paints it into a bitmap.
class Painter {
public:
    // Target, colour transform and clip are held by reference or pointer and must outlive the
    // painter; the matrix is copied.
    Painter(BitmapData& target, const Matrix& m, const ColorTransform* ct, BlendMode blend, const Rectangle* clip,
            bool smoothing)
        : _target(target), _m(m), _ct(ct), _blend(blend), _clip(clip), _smoothing(smoothing) {}

    void run(const std::vector<Graphics::Command>& list, std::size_t begin, std::size_t end) {
        // Each command goes to the matching operator(). The final flush paints whatever is still
        // pending, so a range need not end with endFill.
        for (std::size_t i = begin; i < end && i < list.size(); ++i) std::visit(*this, list[i]);
        flush();
    }

    void operator()(const Graphics::BeginFill& f) {
        // Pending fills are painted with the old paint before it is replaced, since flush reads
        // _paint.
        flush();
        _paint = Paint{true, f.color, f.alpha, nullptr, {}, false, false};
    }
    void operator()(const Graphics::BeginBitmapFill& f) {
        flush();
        // A bitmap fill with a null bitmap turns filling off.
        _paint = Paint{f.bitmap != nullptr, 0, 1, f.bitmap, f.matrix, f.repeat, f.smooth};
    }
    void operator()(const Graphics::EndFill&) {
        flush();
        _paint.on = false;
    }
    void operator()(const Graphics::LineStyle& s) {
        // The open stroke keeps the style it started with; the new style applies from the next
        // segment.
        endStroke();
        _line = s;
    }
    void operator()(const Graphics::MoveTo& p) {
        // Ends the subpath and the stroke so that neither joins across the jump to the new pen
        // position.
        endSubpath();
        endStroke();
        _pen = Point(p.x, p.y);
    }
    void operator()(const Graphics::LineTo& p) { lineTo(Point(p.x, p.y)); }
    void operator()(const Graphics::CurveTo& c) {
        const Point p0 = _pen;
        const double len = std::hypot(c.controlX - p0.x, c.controlY - p0.y) +
                           std::hypot(c.anchorX - c.controlX, c.anchorY - c.controlY);
        // The quadratic curve is flattened into n segments, one per 3 pixels of its control
        // polygon, kept between 4 and 64: a 90-pixel polygon gives 30. Steps start at i = 1
        // because the pen already holds the start point.
        const int n = std::clamp(static_cast<int>(len / 3), 4, 64);
        for (int i = 1; i <= n; ++i) {
            const double t = static_cast<double>(i) / n, u = 1 - t;
            lineTo(Point(u * u * p0.x + 2 * u * t * c.controlX + t * t * c.anchorX,
                         u * u * p0.y + 2 * u * t * c.controlY + t * t * c.anchorY));
        }
    }
    void operator()(const Graphics::DrawRect& r) {
        shape({{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}});
    }
    void operator()(const Graphics::DrawRoundRect& r) { shape(roundRectPoints(r)); }
    void operator()(const Graphics::DrawEllipse& e) { shape(ellipsePoints(e.x, e.y, e.width, e.height)); }
    void operator()(const Graphics::DrawTiles& t) {
        // Flushes first so that what was drawn before the tiles lies beneath them.
        flush();
        const int stride = Tilesheet::stride(t.flags);
        const BitmapData& sheet = *t.sheet->bitmap();
        const BlendMode mode = (t.flags & Tilesheet::TILE_BLEND_ADD) ? BlendMode::ADD : _blend;
        Tilesheet::Placed placed{};
        // Steps one record of stride doubles at a time; a trailing partial record is ignored, and
        // a record place() rejects is skipped.
        for (int i = 0; i + stride <= t.count; i += stride) {
            if (!t.sheet->place(t.data.data() + i, t.flags, placed)) continue;
            Matrix m = placed.matrix;
            m.concat(_m);
            ColorTransform ct(placed.red, placed.green, placed.blue, placed.alpha);
            // Multipliers combine with the painter's transform, while the offsets are taken from
            // the painter's transform as they are.
            if (_ct) {
                ct.redMultiplier *= _ct->redMultiplier;
                ct.greenMultiplier *= _ct->greenMultiplier;
                ct.blueMultiplier *= _ct->blueMultiplier;
                ct.alphaMultiplier *= _ct->alphaMultiplier;
                ct.redOffset = _ct->redOffset;
                ct.greenOffset = _ct->greenOffset;
                ct.blueOffset = _ct->blueOffset;
                ct.alphaOffset = _ct->alphaOffset;
            }
            _target.drawArea(sheet, t.sheet->tileRect(placed.tile), m, &ct, mode, _clip, t.smooth || _smoothing);
        }
    }

private:
    // The current fill: a solid colour with alpha, or a bitmap with its matrix. With `on` false,
    // no fill polygons are kept.
    struct Paint {
        bool on = false;
        std::uint32_t color = 0;
        double alpha = 1;
        std::shared_ptr<BitmapData> bitmap;
        Matrix matrix;
        bool repeat = true;
        bool smooth = false;
    };
    // A polyline and the line style it was begun with.
    struct Stroke {
        std::vector<Point> points;
        Graphics::LineStyle style;
    };

    // NaN thickness means no line. The painter starts that way (see _line), so nothing is stroked
    // before a lineStyle command.
    bool lineOn() const { return !std::isnan(_line.thickness); }

    void lineTo(Point p) {
        // The first segment of a subpath or stroke starts at the pen, so both begin where the last
        // move or segment left off.
        if (_subpath.empty()) _subpath.push_back(_pen);
        _subpath.push_back(p);
        if (lineOn()) {
            if (_stroke.points.empty()) {
                _stroke.points.push_back(_pen);
                _stroke.style = _line;
            }
            _stroke.points.push_back(p);
        }
        _pen = p;
    }

    // A shape stands alone. The open subpath and stroke are ended first, its points become their
    // own fill polygon, and its outline is closed by repeating the first point.
    void shape(std::vector<Point> pts) {
        endSubpath();
        endStroke();
        if (_paint.on) _fills.push_back(pts);
        if (lineOn() && !pts.empty()) {
            pts.push_back(pts.front());
            _strokes.push_back(Stroke{std::move(pts), _line});
        }
    }

    void endSubpath() {
        // Fewer than three points enclose no area. A subpath drawn while no fill is on is dropped.
        if (_subpath.size() >= 3 && _paint.on) _fills.push_back(_subpath);
        _subpath.clear();
    }
    void endStroke() {
        if (_stroke.points.size() >= 2) _strokes.push_back(std::move(_stroke));
        _stroke = Stroke{};
    }

    Point map(const Point& p) const { return Point(_m.transformX(p.x, p.y), _m.transformY(p.x, p.y)); }

    // All polygons gathered under one fill go into a single even-odd pass, so overlapping shapes
    // cut holes in each other. Strokes are painted after the fill, on top of it.
    void flush() {
        endSubpath();
        endStroke();
        if (_paint.on && !_fills.empty()) fillPolygons();
        _fills.clear();
        for (const Stroke& s : _strokes) stroke(s);
        _strokes.clear();
    }

    void fillPolygons() {
        Rasterizer r;
        for (const auto& poly : _fills) {
            std::vector<Point> mapped;
            mapped.reserve(poly.size());
            for (const Point& p : poly) mapped.push_back(map(p));
            r.addPolygon(mapped);
        }
        if (_paint.bitmap) {
            Matrix toBitmap = _paint.matrix;
            toBitmap.concat(_m);
            // The inverse maps each target point back into bitmap coordinates; a matrix that
            // cannot be inverted paints nothing.
            if (!toBitmap.invert()) return;
            const BitmapData& bmp = *_paint.bitmap;
            const bool repeat = _paint.repeat, smooth = _paint.smooth || _smoothing;
            const double w = bmp.width(), h = bmp.height();
            if (w <= 0 || h <= 0) return;
            r.fill(_target, Rasterizer::Rule::EVEN_ODD, _clip, [&](double x, double y) {
                double u = toBitmap.transformX(x, y), v = toBitmap.transformY(x, y);
                // Repeat wraps coordinates into [0, w): u −3 with w 10 becomes 7. Otherwise
                // coordinates are clamped just inside the edge, so edge pixels stretch outward.
                if (repeat) {
                    u -= std::floor(u / w) * w;
                    v -= std::floor(v / h) * h;
                } else {
                    u = std::clamp(u, 0.0, w - 1e-9);
                    v = std::clamp(v, 0.0, h - 1e-9);
                }
                return bmp.sample(u, v, smooth);
            }, _ct, _blend);
            return;
        }
        // Alpha 0.5 becomes lround(127.5) = 128 in the top byte, above the 24-bit colour.
        const std::uint32_t argb = static_cast<std::uint32_t>(std::lround(std::clamp(_paint.alpha, 0.0, 1.0) * 255))
                                       << 24 | _paint.color;
        r.fill(_target, Rasterizer::Rule::EVEN_ODD, _clip, [argb](double, double) { return argb; }, _ct, _blend);
    }

    void stroke(const Stroke& s) {
        // A thickness of zero or less draws a 1-pixel line that never scales. NORMAL scales width
        // by the square root of the matrix's area factor: a scale of 2 on both axes gives √4 = 2
        // times the width.
        double width = s.style.thickness <= 0 ? 1.0 : s.style.thickness;
        if (s.style.scaleMode == LineScaleMode::NORMAL && s.style.thickness > 0) {
            width *= std::sqrt(std::fabs(_m.a * _m.d - _m.b * _m.c));
        }
        const double hw = width / 2;
        Rasterizer r;
        std::vector<Point> pts;
        for (const Point& p : s.points) pts.push_back(map(p));
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            const Point& p = pts[i];
            const Point& q = pts[i + 1];
            const double dx = q.x - p.x, dy = q.y - p.y, len = std::hypot(dx, dy);
            if (len == 0) continue;
            // Each segment becomes a quad offset by half the width along its unit normal;
            // zero-length segments are skipped so there is no division by zero.
            const double nx = -dy / len * hw, ny = dx / len * hw;
            r.addPolygon({{p.x + nx, p.y + ny}, {q.x + nx, q.y + ny}, {q.x - nx, q.y - ny}, {p.x - nx, p.y - ny}});
        }
        if (width > 2) {
            // Round joins and caps, wound the same way as the segment quads.
            for (const Point& p : pts) {
                auto circle = ellipsePoints(p.x - hw, p.y - hw, width, width);
                std::reverse(circle.begin(), circle.end());
                r.addPolygon(circle);
            }
        }
        const std::uint32_t argb =
            static_cast<std::uint32_t>(std::lround(std::clamp(s.style.alpha, 0.0, 1.0) * 255)) << 24 | s.style.color;
        r.fill(_target, Rasterizer::Rule::NON_ZERO, _clip, [argb](double, double) { return argb; }, _ct, _blend);
    }

    BitmapData& _target;
    Matrix _m;
    const ColorTransform* _ct;
    BlendMode _blend;
    const Rectangle* _clip;
    bool _smoothing;
    Paint _paint;
    // Starts with NaN thickness, so lines stay off until a LineStyle command.
    Graphics::LineStyle _line{std::numeric_limits<double>::quiet_NaN(), 0, 1, false, LineScaleMode::NORMAL};
    Point _pen;
    std::vector<Point> _subpath;
    Stroke _stroke;
    std::vector<std::vector<Point>> _fills;
    std::vector<Stroke> _strokes;
};

} // namespace

void Graphics::drawInto(BitmapData& target, const Matrix& matrix, const ColorTransform* colorTransform,
                        BlendMode blend, const Rectangle* clip, bool smoothing) const {
    drawRangeInto(0, _commands.size(), target, matrix, colorTransform, blend, clip, smoothing);
}

void Graphics::drawRangeInto(std::size_t begin, std::size_t end, BitmapData& target, const Matrix& matrix,
                             const ColorTransform* colorTransform, BlendMode blend, const Rectangle* clip,
                             bool smoothing) const {
    target.lock();
    Painter(target, matrix, colorTransform, blend, clip, smoothing).run(_commands, begin, end);
    target.unlock();
}

// Bounds the points the commands name, curve control points included, so the box can exceed the
// curve. It ignores fills and transforms and widens by half the widest line in the range plus 1.
// LineTo (0,0)–(10,0) at thickness 4 gives g 3 and the box (−3, −3, 16, 6). A range with no drawn
// point gives an empty Rectangle.
Rectangle Graphics::vectorBounds(std::size_t begin, std::size_t end) const {
    double l = 0, t = 0, r = 0, b = 0, line = 0;
    bool any = false;
    auto add = [&](double x, double y) {
        if (!any) { l = r = x; t = b = y; any = true; return; }
        l = std::min(l, x); r = std::max(r, x); t = std::min(t, y); b = std::max(b, y);
    };
    Point pen;
    for (std::size_t i = begin; i < end && i < _commands.size(); ++i) {
        const Command& c = _commands[i];
        if (auto* m = std::get_if<MoveTo>(&c)) pen = Point(m->x, m->y);
        else if (auto* l2 = std::get_if<LineTo>(&c)) { add(pen.x, pen.y); add(l2->x, l2->y); pen = Point(l2->x, l2->y); }
        else if (auto* cv = std::get_if<CurveTo>(&c)) {
            add(pen.x, pen.y); add(cv->controlX, cv->controlY); add(cv->anchorX, cv->anchorY);
            pen = Point(cv->anchorX, cv->anchorY);
        } else if (auto* rc = std::get_if<DrawRect>(&c)) { add(rc->x, rc->y); add(rc->x + rc->width, rc->y + rc->height); }
        else if (auto* rr = std::get_if<DrawRoundRect>(&c)) { add(rr->x, rr->y); add(rr->x + rr->width, rr->y + rr->height); }
        else if (auto* e = std::get_if<DrawEllipse>(&c)) { add(e->x, e->y); add(e->x + e->width, e->y + e->height); }
        else if (auto* s = std::get_if<LineStyle>(&c)) { if (!std::isnan(s->thickness)) line = std::max(line, std::max(1.0, s->thickness)); }
    }
    if (!any) return Rectangle();
    const double g = line / 2 + 1;
    return Rectangle(l - g, t - g, r - l + 2 * g, b - t + 2 * g);
}

} // namespace platform
