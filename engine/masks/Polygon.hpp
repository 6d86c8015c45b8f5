#pragma once
// The convex polygon mask: corners relative to the owner's position (plus
// the mask's offset), turnable about a pivot `origin` by an angle in
// degrees. Collisions follow the separating-axis rule on the edges' unit
// normals (and, against boxes, the two screen axes); shapes that only touch
// collide. A circle is tested by the even-odd rule and the distance to each
// edge; a grid cell by cell as boxes.
//
// Attached, the owner's hit box becomes the polygon's bounding box. Angles
// are in degrees and turn by angle * (pi / -180) radians, so a positive
// angle turns counter-clockwise on screen.

#include <memory>
#include <optional>
#include <vector>

#include "engine/masks/Hitbox.hpp"
#include "engine/math/Projection.hpp"
#include "engine/math/Vector.hpp"
#include "platform/Point.hpp"

namespace engine::masks {

class Circle;
class Grid;

class Polygon : public Hitbox {
    EF_CLASS(Polygon, "engine.masks.Polygon")
public:
    static inline const math::Vector vertical{0, 1};
    static inline const math::Vector horizontal{1, 0};

    // Throws std::invalid_argument "The polygon needs at least 3 sides."
    // for fewer than 3 points. The origin defaults to (0, 0).
    explicit Polygon(std::vector<platform::Point> points, std::optional<platform::Point> origin = std::nullopt);

    // A regular polygon on the circle of centre (radius, radius), its first
    // corner at (0, radius), turned by `angle` degrees about that centre
    // (the origin). Throws as the constructor for sides < 3.
    static std::shared_ptr<Polygon> createPolygon(int sides = 3, double radius = 100.0, double angle = 0.0);
    // Corners from values read in pairs, y first then x (a missing last
    // value is 0).
    static std::shared_ptr<Polygon> createFromArray(const std::vector<double>& values);

    // Pivot of rotation, in the frame of the points.
    platform::Point origin;

    // The corners' interval on the axis (no offset).
    void project(const math::Vector& axis, math::Projection& projection) const override;
    // Recomputes the box from the corners and copies it into the owner, or
    // updates the holding list.
    void update() override;
    // Filled outline and a dot at the origin; nothing without an owner.
    void debugDraw(platform::Graphics& graphics, double scaleX, double scaleY) override;
    // Against a plain mask (its owner's hit box); false when it has no owner.
    bool collideMask(Mask& other) override;
    // Against a rectangle mask's own box.
    bool collideHitbox(Hitbox& other) override;

    // Rebuilds the axes from the corners, then update().
    void updateAxes();
    // Drops every axis that is equal or opposite to a later one, so each
    // direction is tested once.
    void removeDuplicateAxes();
    // One unit normal per edge; axis i belongs to the edge ending at corner
    // i. A zero-length edge gives (0, 0).
    void generateAxes();
    // Turns corners and axes by `angle` degrees about `origin` and adds it
    // to the angle. Neither the axes are rebuilt nor the box updated.
    void rotate(double angle);

    // Replaces the corners and rebuilds the axes and box. Throws as the
    // constructor for fewer than 3 points and keeps the old corners then.
    const std::vector<platform::Point>& set_points(std::vector<platform::Point> value);
    const std::vector<platform::Point>& get_points() const { return _points; }
    const std::vector<math::Vector>& get_axes() const { return _axes; }
    // Turns the polygon to `value` degrees (from its current angle) and
    // updates the box.
    double set_angle(double value);
    double get_angle() const { return _angle; }

    virtual bool collidePolygon(Polygon& other);
    virtual bool collideCircle(Circle& circle);
    // Any solid cell that this polygon overlaps or touches.
    virtual bool collideGrid(Grid& grid);

    const PropertyTable& propertyTable() const override;

private:
    // World position of the corners' frame: owner position plus offset.
    double frameX() const { return ownerX(*this) + _x; }
    double frameY() const { return ownerY(*this) + _y; }
    // The separating-axis test against a box in world pixels.
    bool collideBox(const platform::Rectangle& box) const;

    double _angle = 0;
    std::vector<platform::Point> _points;
    std::vector<math::Vector> _axes;
};

} // namespace engine::masks
