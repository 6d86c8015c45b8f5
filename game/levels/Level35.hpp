#pragma once
// Level 35: teleport doors, moving platforms; won at the lower left edge.

#include "game/levels/TabledLevel.hpp"

namespace game {

class Level35 : public TabledLevel {
public:
    Level35();
    void LevelData() override;
};

} // namespace game
