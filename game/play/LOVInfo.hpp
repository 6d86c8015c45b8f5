#pragma once
// One sub-cone of a view cone as the cone's picture needs it: its two edges
// from the apex, the segment joining their ends, the shorter edge length and
// the edge angles brought into [0, 360) degrees.

#include <memory>

#include "game/foundation/VectorModel.hpp"

namespace game {

class LOVInfo {
public:
    LOVInfo(std::unique_ptr<VectorModel> left, std::unique_ptr<VectorModel> right, std::unique_ptr<VectorModel> connect);

    std::unique_ptr<VectorModel> Left;
    std::unique_ptr<VectorModel> Right;
    std::unique_ptr<VectorModel> Connect;  // kept, not used by the picture
    double LeftM = 0;       // min(Left.m, Right.m); a NaN Left.m wins
    double LeftAngle = 0;   // degrees in [0, 360)
    double RightAngle = 0;
};

} // namespace game
