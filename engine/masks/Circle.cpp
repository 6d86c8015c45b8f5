/*
 * Tests a circle against other circles, hit boxes, masks, solid grids and sloped grids; the
 * constructor registers the typed tests in its check table. The world centre is the owner position
 * plus the stored centre offset. Box tests share collideGridTile, and grid tests visit only the
 * cells under the bounding box through scanCells. set_radius keeps the squared radius, the
 * diameter and the owner's box in step.
 */
#include "engine/masks/Circle.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Entity.hpp"
#include "engine/Core.hpp"
#include "engine/masks/CellIndex.hpp"
#include "engine/masks/Grid.hpp"
#include "engine/masks/SlopedGrid.hpp"
#include "platform/Graphics.hpp"

namespace engine::masks {

namespace {
// Doubling in 64 bits and then saturating keeps a radius above half the int range from overflowing
// the diameter.
int diameter(int radius) { return saturateInt(2LL * radius); }
} // namespace

Circle::Circle(int radius, int x, int y) {
    static const CheckTable table = extendChecks({
        check(&Circle::collideCircle),
        check(&Circle::collideHitbox),
        check(&Circle::collideGrid),
        check(&Circle::collideSlopedGrid),
    });
    setChecks(table);
    set_radius(radius);
    // Set after set_radius, which turns the given left and top into the centre offset: x 10 with
    // radius 4 stores 14.
    _x = x + radius;
    _y = y + radius;
}

int Circle::set_radius(int value) {
    if (value == _radius) return _radius;
    _radius = value;
    // Squared in double, since the int product could overflow.
    _squaredRadius = static_cast<double>(value) * value;
    set_height(set_width(diameter(value)));
    // In a list, the list is updated; otherwise update() rewrites the owner's box.
    if (list)
        list->update();
    else if (parent)
        update();
    return _radius;
}

void Circle::update() {
    if (!parent) return;
    // The owner's origin is the negated box left and top: radius 4 with _x 10 gives originX -6.
    parent->originX = _radius - _x;
    parent->originY = _radius - _y;
    parent->width = parent->height = diameter(_radius);
    if (list) list->update();
}

void Circle::project(const math::Vector& axis, math::Projection& projection) const {
    // The axis is not read, because a circle projects the same way on every axis.
    projection.min = -_radius;
    projection.max = _radius;
}

bool Circle::collideGridTile(double boxCentreX, double boxCentreY, double halfWidth, double halfHeight,
                             double circleX, double circleY) const {
    const double dx = std::abs(circleX - boxCentreX);
    // The test rejects when the centre is too far on either axis and accepts when it lies within
    // the box's span on one axis; otherwise it measures to the nearest corner. With half sizes 8
    // and radius 4, dx = dy = 10 leaves a corner offset of (2, 2), and 8 <= 16 is a hit; dx = dy =
    // 11 gives 18 > 16, a miss.
    if (dx > halfWidth + _radius) return false;
    const double dy = std::abs(circleY - boxCentreY);
    if (dy > halfHeight + _radius) return false;
    if (dx <= halfWidth || dy <= halfHeight) return true;
    const double cornerX = dx - halfWidth, cornerY = dy - halfHeight;
    return cornerX * cornerX + cornerY * cornerY <= _squaredRadius;
}

bool Circle::collideBox(const platform::Rectangle& box) const {
    const double hw = box.width * 0.5, hh = box.height * 0.5;
    return collideGridTile(box.x + hw, box.y + hh, hw, hh, centreX(), centreY());
}

bool Circle::collideMask(Mask& other) {
    platform::Rectangle box;
    return ownerBox(other, box) && collideBox(box);
}

bool Circle::collideHitbox(Hitbox& other) { return collideBox(boxOf(other)); }

bool Circle::collideCircle(Circle& other) {
    const double dx = centreX() - other.centreX();
    const double dy = centreY() - other.centreY();
    const double reach = static_cast<double>(_radius) + other._radius;
    // The test is strict: radii 3 and 4 at distance 7 give 49 < 49, which is no collision.
    return dx * dx + dy * dy < reach * reach;
}

template <class G, class Test> bool Circle::scanCells(const G& grid, Test test) const {
    const double cx = centreX(), cy = centreY();
    const double gx = grid.get_x() + ownerX(grid), gy = grid.get_y() + ownerY(grid);
    const double rx = cx - gx, ry = cy - gy;
    const int tw = grid.get_tileWidth(), th = grid.get_tileHeight();
    // With tile width 16, rx 20 and radius 5, the columns run from floor(15/16) = 0 up to, but not
    // including, ceil(25/16) = 2, then are clamped to the grid.
    const int firstColumn = std::max(floorCell((rx - _radius) / tw), 0);
    const int firstRow = std::max(floorCell((ry - _radius) / th), 0);
    const int endColumn = std::min(ceilCell((rx + _radius) / tw), grid.columns);
    const int endRow = std::min(ceilCell((ry + _radius) / th), grid.rows);
    for (int row = firstRow; row < endRow; ++row) {
        const double cellTop = static_cast<double>(row) * th + gy;
        for (int column = firstColumn; column < endColumn; ++column)
            if (test(column, row, static_cast<double>(column) * tw + gx, cellTop)) return true;
    }
    return false;
}

bool Circle::collideGrid(Grid& grid) {
    const double hw = grid.get_tileWidth() * 0.5, hh = grid.get_tileHeight() * 0.5;
    const double cx = centreX(), cy = centreY();
    return scanCells(grid, [&](int column, int row, double cellLeft, double cellTop) {
        // getTileXY is checked first, so clear cells skip the geometry.
        return grid.getTileXY(column, row) && collideGridTile(cellLeft + hw, cellTop + hh, hw, hh, cx, cy);
    });
}

bool Circle::collideSlopedGrid(SlopedGrid& grid) {
    const double tw = grid.get_tileWidth(), th = grid.get_tileHeight();
    const double hw = tw * 0.5, hh = th * 0.5;
    const double cx = centreX(), cy = centreY();
    return scanCells(grid, [&](int column, int row, double cellLeft, double cellTop) {
        const SlopedTile& tile = grid.getTile(column, row);
        switch (tile.type) {
        case TileType::Solid: return collideGridTile(cellLeft + hw, cellTop + hh, hw, hh, cx, cy);
        case TileType::AboveSlope:
        case TileType::BelowSlope: break;
        default: return false;
        }
        // A centre inside the slope's solid part is already a hit. Otherwise the code tests the
        // slope line, which runs one tile across from the cell's left edge at yOffset.
        if (grid.collidePointInSlope(cellLeft, cellTop, cx, cy, tile)) return true;
        // Does the circle cross the slope line between the cell's sides?
        // Points P + t D for t in [0, 1] at distance r from the centre.
        const double dX = tw, dY = tile.slope * tw;
        const double fX = cellLeft - cx, fY = cellTop + tile.yOffset - cy;
        // This solves |F + tD|^2 = r^2 for t, where a negative discriminant means the line misses.
        // A root in [0, 1] is a crossing inside the cell, and t1 < 0 with t2 > 1 means the whole
        // segment lies inside the circle.
        const double a = dX * dX + dY * dY;
        const double b = 2 * (fX * dX + fY * dY);
        const double c = fX * fX + fY * fY - _squaredRadius;
        const double disc = b * b - 4 * a * c;
        if (disc < 0) return false;
        const double root = std::sqrt(disc);
        const double t1 = (-b - root) / (2 * a), t2 = (-b + root) / (2 * a);
        return (t1 >= 0 && t1 <= 1) || (t2 >= 0 && t2 <= 1) || (t1 < 0 && t2 > 1);
    });
}

void Circle::debugDraw(platform::Graphics& graphics, double scaleX, double scaleY) {
    if (!parent) return;
    // The radius is scaled by scaleX only.
    graphics.drawCircle((centreX() - Core::camera->x) * scaleX, (centreY() - Core::camera->y) * scaleY,
                        _radius * scaleX);
}

const PropertyTable& Circle::propertyTable() const {
    static const PropertyTable table(Hitbox::propertyTable(), {
        // The size is the diameter, kept by the radius setter: read only. The offset
        // (the centre's) is written as the rectangle writes it.
        derivedBox("width"), derivedBox("height"), derivedBox("_width"), derivedBox("_height"),
        property("radius", &Circle::get_radius, &Circle::set_radius),
        property("_radius", &Circle::get_radius, &Circle::set_radius),
        // Kept by the radius setter.
        readOnlyField("_squaredRadius", &Circle::_squaredRadius),
    });
    return table;
}

} // namespace engine::masks
