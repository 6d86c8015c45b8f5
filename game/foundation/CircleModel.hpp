#pragma once
// Circular hit area: centre (xPos, yPos) and radius, in pixels.

namespace game {

struct CircleModel {
    double radius = 0;
    double xPos = 0;
    double yPos = 0;
};

} // namespace game
