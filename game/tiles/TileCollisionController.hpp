#pragma once
// The level's geometry service, without state: on which side two boxes meet,
// whether a circle touches a box, and whether a point lies in a view cone.
// Boxes are top-left corner and size, y downwards; all in pixels. An engine
// object without members, so that the level gives its service by name.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/CircleModel.hpp"
#include "game/foundation/SquareModel.hpp"
#include "game/foundation/VectorModel.hpp"
#include "game/tiles/CustomLimits.hpp"

namespace game {

class LineOfViewModel;
class TileModel;

class TileCollisionController : public engine::Object {
    EF_CLASS(TileCollisionController, "game.tiles.TileCollisionController")
    using PlatformMap = std::vector<std::vector<std::int32_t>>;

    virtual ~TileCollisionController() = default;

    // "" when the boxes do not overlap (touching edges do not), otherwise the
    // side of b that a meets: "top", "bottom", "left" or "right".
    virtual std::string squareModelCollision(const SquareModel& a, const SquareModel& b) const;
    // Where the circle's centre lies around the box: "topLeft", "topMiddle",
    // "topRight", "leftMiddle", "rightMiddle" (also inside), "bottomLeft",
    // "bottomMiddle" or "bottomRight".
    virtual std::string DetermineSpot(const CircleModel& circle, const SquareModel& box) const;
    // The segment from the circle's centre to the box corner named by `spot`;
    // a zero segment for a middle spot.
    virtual std::unique_ptr<VectorModel> GetCornerCollisionPart(const CircleModel& circle, const SquareModel& box,
                                                                const std::string& spot) const;
    // Both centre distances strictly below half the box plus the radius.
    virtual bool SquareCollisionPart(const CircleModel& circle, const SquareModel& box) const;
    virtual bool checkCollisionCircleSquare(const CircleModel& circle, const SquareModel& box) const;
    // Centres closer than the sum of the radii.
    virtual bool checkCollisionCircle(const CircleModel& a, const CircleModel& b) const;
    // Whether the circle's centre lies inside the cone (within its reach, the
    // reach itself included, and between its edges); the radius is not used.
    virtual bool CollisionCircleLineOfView(const CircleModel& circle, const LineOfViewModel& cone) const;
    // Whether one corner of the box lies inside the cone.
    virtual bool CollisionSquarePointsLineOfView(const SquareModel& box, const LineOfViewModel& cone) const;
    // The object's motion in one step: from its position to position + velocity.
    virtual std::unique_ptr<VectorModel> getSpeedVector(const TileModel& model) const;
    // From the object's centre (position + half its size) to the box's centre.
    virtual std::unique_ptr<VectorModel> getCenterVector(const TileModel& model, const SquareModel& box) const;
    // Clamps the rectangle to the map's cells and returns it.
    virtual CustomLimits& setLimits(CustomLimits& limits, const PlatformMap& map) const;
};

} // namespace game
