#pragma once
// Circular hit area: centre (xPos, yPos) and radius, in pixels; its three values
// are members by name.

#include "engine/Object.hpp"

namespace game {

struct CircleModel : engine::Object {
    EF_CLASS(CircleModel, "game.foundation.CircleModel")
    CircleModel() = default;
    CircleModel(double radius, double xPos, double yPos) : radius(radius), xPos(xPos), yPos(yPos) {}

    double radius = 0;
    double xPos = 0;
    double yPos = 0;

    const engine::PropertyTable& propertyTable() const override;
};

} // namespace game
