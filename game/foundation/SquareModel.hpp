#pragma once
// Axis-aligned hit box: top-left corner (xPos, yPos) and size, in pixels.
// Built fresh by every hit-box query and filled by its creator.

namespace game {

struct SquareModel {
    double width = 0;
    double height = 0;
    double xPos = 0;
    double yPos = 0;
};

} // namespace game
