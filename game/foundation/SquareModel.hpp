#pragma once
// Axis-aligned hit box: top-left corner (xPos, yPos) and size, in pixels.
// Built fresh by every hit-box query and filled by its creator; its four values
// are members by name.

#include "engine/Object.hpp"

namespace game {

struct SquareModel : engine::Object {
    EF_CLASS(SquareModel, "game.foundation.SquareModel")
    SquareModel() = default;
    SquareModel(double width, double height, double xPos, double yPos)
        : width(width), height(height), xPos(xPos), yPos(yPos) {}

    double width = 0;
    double height = 0;
    double xPos = 0;
    double yPos = 0;

    const engine::PropertyTable& propertyTable() const override;
};

} // namespace game
