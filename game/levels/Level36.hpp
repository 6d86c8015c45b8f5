#pragma once
// Level 36: story texts, teleport doors; won at the left edge.

#include "game/levels/TabledLevel.hpp"

namespace game {

class Level36 : public TabledLevel {
public:
    Level36();
    void LevelData() override;
};

} // namespace game
