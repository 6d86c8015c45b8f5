#pragma once
// The circle mask: a circle of integer radius whose centre sits at an
// integer offset from the owner's position. Attached, the owner's hit box
// becomes the circle's bounding box.
//
// The inherited `_x` and `_y` hold the centre's offset and `_width`,
// `_height` the diameter; get_x() and get_y() answer the bounding box's left
// and top. Writing x or y stores the centre offset: after x = 10 on a circle
// of radius 4, x reads 6.
//
// Boxes and grid cells collide when the circle touches them; two circles
// must overlap. A missing owner on either side counts as position (0, 0),
// except that a plain mask without an owner never collides.

#include "engine/masks/Hitbox.hpp"

namespace engine::masks {

class Grid;
class SlopedGrid;

class Circle : public Hitbox {
    EF_CLASS(Circle, "engine.masks.Circle")
public:
    // x and y place the bounding box's left and top relative to the owner.
    explicit Circle(int radius = 1, int x = 0, int y = 0);

    // [-radius, radius] on any axis: the circle about its own centre.
    void project(const math::Vector& axis, math::Projection& projection) const override;
    // Copies the bounding box into the owner, then updates the holding list.
    void update() override;
    // One circle in the caller's line style; nothing without an owner.
    void debugDraw(platform::Graphics& graphics, double scaleX, double scaleY) override;
    bool collideMask(Mask& other) override;
    int get_y() const override { return _y - _radius; }
    int get_x() const override { return _x - _radius; }
    bool collideHitbox(Hitbox& other) override;

    // A value equal to the radius changes nothing; otherwise the diameter,
    // the owner's box (or the list's bounds) follow.
    virtual int set_radius(int value);
    int get_radius() const { return _radius; }
    // Any solid cell (or solid part of a slope cell) under the circle.
    virtual bool collideSlopedGrid(SlopedGrid& grid);
    virtual bool collideGrid(Grid& grid);
    // The circle-box test of this radius for a box given by its centre and
    // half sizes and a circle centre; touching counts.
    bool collideGridTile(double boxCentreX, double boxCentreY, double halfWidth, double halfHeight, double circleX,
                         double circleY) const;
    virtual bool collideCircle(Circle& other);

    const PropertyTable& propertyTable() const override;

private:
    // The circle-box test against a box in world pixels.
    bool collideBox(const platform::Rectangle& box) const;
    double centreX() const { return ownerX(*this) + _x; }
    double centreY() const { return ownerY(*this) + _y; }
    // Calls test(column, row, cellLeft, cellTop) for the grid's cells under
    // the circle's bounding box until one answers true.
    template <class G, class Test> bool scanCells(const G& grid, Test test) const;

    int _radius = 0;
    double _squaredRadius = 0; // _radius * _radius, exact for every int radius
};

} // namespace engine::masks
