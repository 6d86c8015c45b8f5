#pragma once
// One sub-cone of a view cone as the cone's picture needs it: its two edges
// from the apex, the segment joining their ends, the shorter edge length and
// the edge angles brought into [0, 360) degrees. By name the edges may be written
// (the derived values follow them, read only).

#include <memory>

#include "game/foundation/VectorModel.hpp"

namespace game {

class LOVInfo : public engine::Object {
    EF_CLASS(LOVInfo, "game.play.LOVInfo")
    LOVInfo(std::shared_ptr<VectorModel> left, std::shared_ptr<VectorModel> right, std::shared_ptr<VectorModel> connect);

    std::shared_ptr<VectorModel> Left;
    std::shared_ptr<VectorModel> Right;
    std::shared_ptr<VectorModel> Connect;  // kept, not used by the picture
    double LeftM = 0;       // min(Left.m, Right.m); a NaN Left.m wins
    double LeftAngle = 0;   // degrees in [0, 360)
    double RightAngle = 0;

    const engine::PropertyTable& propertyTable() const override;

private:
    // LeftM, LeftAngle and RightAngle from the edges.
    void _derive();
};

} // namespace game
