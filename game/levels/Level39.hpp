#pragma once
// Level 39: story texts; won at the left edge; no era swap.

#include "game/levels/TabledLevel.hpp"

namespace game {

class Level39 : public TabledLevel {
public:
    Level39();
    void LevelData() override;
};

} // namespace game
