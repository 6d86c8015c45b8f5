#pragma once
// One side of a view cone in world pixels, labelled "left" or "right".

#include <string>

#include "game/foundation/VectorModel.hpp"

namespace game {

class LineSideModel : public VectorModel {
    EF_CLASS(LineSideModel, "game.play.LineSideModel")
    LineSideModel(std::string collisionSide, double startX = 0, double startY = 0, double endX = 0, double endY = 0,
                  double velocityX = 0, double velocityY = 0)
        : VectorModel(startX, startY, endX, endY, velocityX, velocityY), CollisionSide(std::move(collisionSide)) {}

    std::string CollisionSide;

    const engine::PropertyTable& propertyTable() const override;
};

} // namespace game
