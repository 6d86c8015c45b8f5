/*
 * Builds convex polygon masks, keeps their edge normals and bounding box in step with the corners,
 * and runs separating-axis tests against boxes, other polygons, circles and grid cells. Corners
 * stay relative to the polygon's frame (owner position plus offset); each test adds that offset to
 * the projections instead of moving the corners. New corners go through updateAxes (generate,
 * deduplicate, update); a turn goes through rotate, which turns the axes in place, followed by
 * update. update either hands the box to a holding list or writes it into the owner.
 */
#include "engine/masks/Polygon.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/Entity.hpp"
#include "engine/Core.hpp"
#include "engine/masks/CellIndex.hpp"
#include "engine/masks/Circle.hpp"
#include "engine/masks/Grid.hpp"
#include "platform/Graphics.hpp"

namespace engine::masks {

namespace {
constexpr const char* TOO_FEW_SIDES = "The polygon needs at least 3 sides.";

// Nearest whole number, halves up.
int nearest(double v) { return floorCell(v + 0.5); }

// The interval of a box (world pixels) on an axis.
math::Projection boxProjection(const math::Vector& axis, const platform::Rectangle& box) {
    // A dot product splits into an x part and a y part, so the box's extremes are the smaller and
    // larger x term plus the smaller and larger y term; e.g. axis (0.6, 0.8) and box 0, 0, 10, 5
    // give 0 to 10.
    math::Projection p;
    const double a = box.x * axis.x, b = (box.x + box.width) * axis.x;
    const double c = box.y * axis.y, d = (box.y + box.height) * axis.y;
    p.min = std::min(a, b) + std::min(c, d);
    p.max = std::max(a, b) + std::max(c, d);
    return p;
}

// Moves an interval along its axis; callers pass the dot product of the axis with a frame offset.
void shift(math::Projection& p, double by) {
    p.min += by;
    p.max += by;
}
} // namespace

Polygon::Polygon(std::vector<platform::Point> points, std::optional<platform::Point> pivot) {
    // Built once, on the first construction, and shared by every polygon.
    static const CheckTable table = extendChecks({
        check(&Polygon::collideHitbox),
        check(&Polygon::collideGrid),
        check(&Polygon::collideCircle),
        check(&Polygon::collidePolygon),
    });
    setChecks(table);
    // Checked before anything is stored, so a refused polygon leaves no field half set.
    if (points.size() < 3) throw std::invalid_argument(TOO_FEW_SIDES);
    _points = std::move(points);
    origin = pivot.value_or(platform::Point(0, 0));
    // The axes and box are derived from the corners and the pivot, so this comes last.
    updateAxes();
}

std::shared_ptr<Polygon> Polygon::createPolygon(int sides, double radius, double angle) {
    if (sides < 3) throw std::invalid_argument(TOO_FEW_SIDES);
    const double step = 2 * std::numbers::pi / sides;
    std::vector<platform::Point> points;
    points.reserve(static_cast<std::size_t>(sides));
    for (int i = 0; i < sides; ++i) {
        // Starting at pi puts corner 0 at (0, radius); e.g. 4 sides and radius 100 give (0, 100),
        // (100, 0), (200, 100), (100, 200) before any turn.
        const double a = i * step + std::numbers::pi;
        points.emplace_back(std::cos(a) * radius + radius, std::sin(a) * radius + radius);
    }
    auto polygon = std::make_shared<Polygon>(std::move(points));
    // The pivot becomes the circle's centre, so set_angle turns the shape in place; an angle of 0
    // changes nothing because set_angle returns early at the current angle.
    polygon->origin.setTo(radius, radius);
    polygon->set_angle(angle);
    return polygon;
}

std::shared_ptr<Polygon> Polygon::createFromArray(const std::vector<double>& values) {
    std::vector<platform::Point> points;
    // Each pair becomes (second, first); e.g. {1, 2, 3} gives (2, 1) and (0, 3), which the
    // constructor refuses as fewer than 3 corners.
    for (std::size_t i = 0; i < values.size(); i += 2) {
        const double first = values[i];
        const double second = i + 1 < values.size() ? values[i + 1] : 0;
        points.emplace_back(second, first);
    }
    return std::make_shared<Polygon>(std::move(points));
}

// ---- Shape ---------------------------------------------------------------------------------

void Polygon::updateAxes() {
    // update() runs last so the box and the owner see the fresh corners and axes.
    generateAxes();
    removeDuplicateAxes();
    update();
}

void Polygon::generateAxes() {
    _axes.clear();
    const std::size_t n = _points.size();
    // prev starts at the last corner, so the closing edge (last to first) gives axis 0.
    for (std::size_t i = 0, prev = n - 1; i < n; prev = i++) {
        // The edge (dx, dy) turned to (dy, -dx); e.g. corners (0,0), (10,0), (10,10), (0,10) give
        // (-1,0), (0,-1), (1,0), (0,1).
        math::Vector axis(_points[i].y - _points[prev].y, -(_points[i].x - _points[prev].x));
        axis.normalize(1);
        _axes.push_back(axis);
    }
}

void Polygon::removeDuplicateAxes() {
    // Compares exactly, so only axes with bit-equal components count as repeats; the last of each
    // group is the one kept.
    auto repeated = [this](std::size_t i) {
        const math::Vector& a = _axes[i];
        for (std::size_t j = i + 1; j < _axes.size(); ++j) {
            const math::Vector& b = _axes[j];
            if ((b.x == a.x && b.y == a.y) || (b.x == -a.x && b.y == -a.y)) return true;
        }
        return false;
    };
    std::vector<math::Vector> kept;
    kept.reserve(_axes.size());
    for (std::size_t i = 0; i < _axes.size(); ++i)
        if (!repeated(i)) kept.push_back(_axes[i]);
    // Square example: the first two axes are opposites of later ones and go, leaving (1, 0) and
    // (0, 1).
    _axes.swap(kept);
}

void Polygon::update() {
    math::Projection p;
    // The box comes from the corners' extremes on the screen axes, rounded; e.g. x from -5 to 15
    // gives left -5 and width 20.
    project(horizontal, p);
    const int left = nearest(p.min);
    _width = nearest(p.max - p.min);
    project(vertical, p);
    const int top = nearest(p.min);
    _height = nearest(p.max - p.min);
    // A held polygon leaves the owner alone: the list recomputes its own bounds and writes those
    // instead.
    if (list) {
        list->update();
        return;
    }
    if (!parent) return;
    // The owner's origin is the negated top-left of the box: with _x 2 and left -5 it is 3.
    // Widening to long long before the sum and negation keeps them from overflowing int.
    parent->originX = saturateInt(-(static_cast<long long>(_x) + left));
    parent->originY = saturateInt(-(static_cast<long long>(_y) + top));
    parent->width = _width;
    parent->height = _height;
}

void Polygon::project(const math::Vector& axis, math::Projection& projection) const {
    // Seeded with corner 0 as both ends, so one comparison per later corner is enough.
    double min = _points[0].x * axis.x + _points[0].y * axis.y, max = min;
    for (std::size_t i = 1; i < _points.size(); ++i) {
        const double c = _points[i].x * axis.x + _points[i].y * axis.y;
        if (c < min)
            min = c;
        else if (c > max)
            max = c;
    }
    projection.min = min;
    projection.max = max;
}

void Polygon::rotate(double angle) {
    _angle += angle;
    // r is the turn in radians, shared by every corner and axis.
    const double r = angle * Core::RAD;
    for (auto& p : _points) {
        // Each corner goes to polar form about the pivot and comes back at angle t + r with the
        // same distance.
        const double dx = p.x - origin.x, dy = p.y - origin.y;
        const double t = std::atan2(dy, dx), d = std::sqrt(dy * dy + dx * dx);
        p.setTo(std::cos(t + r) * d + origin.x, std::sin(t + r) * d + origin.y);
    }
    for (auto& axis : _axes) {
        if (axis.x == 0 && axis.y == 0) continue; // a zero axis has no direction to turn
        const double t = std::atan2(axis.y, axis.x);
        // Axes are unit length, so the turned axis is simply the unit vector at the new angle.
        axis.setTo(std::cos(r + t), std::sin(r + t));
    }
}

const std::vector<platform::Point>& Polygon::set_points(std::vector<platform::Point> value) {
    if (value.size() < 3) throw std::invalid_argument(TOO_FEW_SIDES);
    _points = std::move(value);
    updateAxes();
    return _points;
}

double Polygon::set_angle(double value) {
    // An unchanged angle returns without turning or updating.
    if (value == _angle) return value;
    rotate(value - _angle);
    // rotate already added the difference; assigning the value exactly keeps repeated turns from
    // piling rounding into _angle.
    _angle = value;
    // The axes were turned in place by rotate, so only the box needs recomputing.
    update();
    return value;
}

// ---- Collisions ----------------------------------------------------------------------------

bool Polygon::collideBox(const platform::Rectangle& box) const {
    // The corners stay in their own frame; each projection is moved by the frame offset along the
    // axis instead.
    const double offX = frameX(), offY = frameY();
    auto separated = [&](const math::Vector& axis) {
        math::Projection first;
        project(axis, first);
        shift(first, axis.x * offX + axis.y * offY);
        return !first.overlaps(boxProjection(axis, box));
    };
    // The screen axes first: they separate most boxes at once.
    if (separated(vertical) || separated(horizontal)) return false;
    // Any one separating axis proves there is no overlap; with none found among the screen axes
    // and edge normals the shapes meet.
    for (const auto& axis : _axes)
        if (separated(axis)) return false;
    return true;
}

bool Polygon::collideMask(Mask& other) {
    platform::Rectangle box;
    // Short-circuit: without an owner for the other mask there is no box and no test.
    return ownerBox(other, box) && collideBox(box);
}

bool Polygon::collideHitbox(Hitbox& other) { return collideBox(boxOf(other)); }

bool Polygon::collidePolygon(Polygon& other) {
    // Only the offset between the two frames matters, so this polygon's interval alone is shifted.
    const double offX = frameX() - other.frameX(), offY = frameY() - other.frameY();
    auto separated = [&](const math::Vector& axis) {
        math::Projection first, second;
        project(axis, first);
        other.project(axis, second);
        shift(first, axis.x * offX + axis.y * offY);
        return !first.overlaps(second);
    };
    // Both polygons' normals are needed: for two convex shapes, a gap shows along some edge normal
    // of one of them.
    for (const auto& axis : _axes)
        if (separated(axis)) return false;
    for (const auto& axis : other._axes)
        if (separated(axis)) return false;
    return true;
}

bool Polygon::collideCircle(Circle& circle) {
    const double offX = frameX(), offY = frameY();
    // The circle's x and y are its box's top-left, so adding the radius gives its centre in world
    // pixels.
    const double cx = ownerX(circle) + circle.get_x() + circle.get_radius();
    const double cy = ownerY(circle) + circle.get_y() + circle.get_radius();
    // The radius is squared in double, so the distance test below needs no square root.
    const double r2 = static_cast<double>(circle.get_radius()) * circle.get_radius();
    const std::size_t n = _points.size();

    // Even-odd rule: the centre inside the polygon.
    int crossings = 0;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const platform::Point& a = _points[i];
        const platform::Point& b = _points[j];
        // The edge straddles the centre's row, which also keeps b.y - a.y from being zero in the
        // division; each crossing to the right of the centre flips inside and outside.
        if ((cy < a.y + offY) != (cy < b.y + offY)) {
            const double xc = (cy - a.y - offY) * (b.x - a.x) / (b.y - a.y) + a.x + offX;
            if (cx < xc) ++crossings;
        }
    }
    if (crossings % 2 == 1) return true;

    // Otherwise some edge within the radius of the centre.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const platform::Point& a = _points[i];
        const platform::Point& b = _points[j];
        const double lengthSquared = (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
        if (lengthSquared == 0) continue; // a point, not an edge: its neighbours' ends cover it
        // t places the centre's projection on the edge from a (0) to b (1); below 0 the nearest
        // point stays a, above 1 it is b. Example: a (0,0), b (10,0), centre (15,3): t is 1.5, q
        // is b, distance squared 34, within radius 6 (36).
        const double t = ((cy - a.y - offY) * (b.y - a.y) + (cx - a.x - offX) * (b.x - a.x)) / lengthSquared;
        platform::Point q = a;
        if (t > 1)
            q = b;
        else if (t >= 0)
            q.setTo(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y));
        const double dx = cx - (q.x + offX), dy = cy - (q.y + offY);
        if (dx * dx + dy * dy <= r2) return true;
    }
    return false;
}

bool Polygon::collideGrid(Grid& grid) {
    const int tw = grid.get_tileWidth(), th = grid.get_tileHeight();
    // A tile side of 0 or less would divide by zero below; such a grid never collides.
    if (tw <= 0 || th <= 0) return false;
    const double gridLeft = ownerX(grid) + grid.get_x(), gridTop = ownerY(grid) + grid.get_y();
    // Only the cells that reach the polygon's bounding box (touching counts).
    math::Projection across, down;
    project(horizontal, across);
    project(vertical, down);
    shift(across, frameX() - gridLeft);
    shift(down, frameY() - gridTop);
    // Touching cells count: with tw 10, a polygon starting at x 25 begins at column 2 and one
    // starting at 20 at column 1; starts left of the grid clamp to column 0.
    const int c0 = std::max(ceilCell(across.min / tw), 1) - 1;
    // The last column is the one holding the polygon's right end (20 gives column 2), capped at
    // the grid's last column.
    const int c1 = std::min(floorCell(across.max / tw), grid.columns - 1);
    const int r0 = std::max(ceilCell(down.min / th), 1) - 1;
    const int r1 = std::min(floorCell(down.max / th), grid.rows - 1);
    // Each solid cell is tested as a tile-sized box; the position is computed in double so large
    // indices cannot overflow.
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            if (grid.getTileXY(c, r) && collideBox(platform::Rectangle(gridLeft + double(c) * tw, gridTop + double(r) * th, tw, th)))
                return true;
    return false;
}

// ---- Drawing -------------------------------------------------------------------------------

void Polygon::debugDraw(platform::Graphics& graphics, double scaleX, double scaleY) {
    if (!parent) return;
    // Screen position: world frame minus camera; the scale applies after the offset.
    const double ox = frameX() - Core::camera->x, oy = frameY() - Core::camera->y;
    graphics.beginFill(0x0000FF, 0.3);
    // Starting at the last corner and drawing to each corner in turn closes the outline.
    graphics.moveTo((_points.back().x + ox) * scaleX, (_points.back().y + oy) * scaleY);
    for (const auto& p : _points) graphics.lineTo((p.x + ox) * scaleX, (p.y + oy) * scaleY);
    graphics.endFill();
    // The pivot, as a dot of radius 2, not scaled.
    graphics.drawCircle((origin.x + ox) * scaleX, (origin.y + oy) * scaleY, 2);
}

namespace {
// The corners through set_points; fewer than 3 are "Invalid value for field:".
PropertyTable::Property pointsByName(const char* name) {
    return computed<Polygon>(name, [](const Polygon& p) { return p.get_points(); },
                             [name](Polygon& p, std::vector<platform::Point> v) {
                                 // Refused here so the error names the field; set_points would
                                 // refuse it with the sides message.
                                 if (v.size() < 3) property_detail::invalidValue(name);
                                 p.set_points(std::move(v));
                             });
}
} // namespace

const PropertyTable& Polygon::propertyTable() const {
    // Built once and shared by every polygon; entries without a setter are read only, and the
    // placeholder entries report fixed empty values.
    static const PropertyTable table(Hitbox::propertyTable(), {
        // The size is the corners' bounds, which update() computes again: read only.
        derivedBox("width"), derivedBox("height"), derivedBox("_width"), derivedBox("_height"),
        property("angle", &Polygon::get_angle, &Polygon::set_angle),
        pointsByName("points"),
        valueField("origin", &Polygon::origin),
        // The angle turns the corners (its setter); the corners rebuild the axes and box.
        property("_angle", &Polygon::get_angle, &Polygon::set_angle),
        pointsByName("_points"),
        // The edge normals, as points: derived from the corners.
        computed<Polygon>("_axes", [](const Polygon& p) {
            // The axes are copied out as points; changing the copy does not reach the polygon.
            return std::vector<platform::Point>(p._axes.begin(), p._axes.end());
        }),
        // The grid test needs no scratch entity or box, nor the axis pass an index list:
        // these read null and an empty list.
        computed<Polygon>("_fakeEntity", [](const Polygon&) { return FieldValue{}; }),
        computed<Polygon>("_fakeTileHitbox", [](const Polygon&) { return FieldValue{}; }),
        computed<Polygon>("_indicesToRemove", [](const Polygon&) { return FieldList{}; }),
        // The tests keep their intervals in locals of their own.
        computed<Polygon>("firstProj", [](const Polygon&) { return FieldValue{}; }),
        computed<Polygon>("secondProj", [](const Polygon&) { return FieldValue{}; }),
        computed<Polygon>("vertical", [](const Polygon&) { return platform::Point(vertical); }),
        computed<Polygon>("horizontal", [](const Polygon&) { return platform::Point(horizontal); }),
    });
    return table;
}

} // namespace engine::masks
