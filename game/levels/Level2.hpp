#pragma once
// Level 2: story texts; won at the right edge; no era swap.

#include "game/levels/TabledLevel.hpp"

namespace game {

class Level2 : public TabledLevel {
public:
    Level2();
    void LevelData() override;
};

} // namespace game
