#pragma once
// Level 12: story texts, teleport doors, a lock; won at the right edge.

#include "game/levels/TabledLevel.hpp"

namespace game {

class Level12 : public TabledLevel {
public:
    Level12();
    void LevelData() override;
};

} // namespace game
