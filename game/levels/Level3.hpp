#pragma once
// Level 3: story texts; won at the right edge; no era swap.

#include "game/levels/TabledLevel.hpp"

namespace game {

class Level3 : public TabledLevel {
public:
    Level3();
    void LevelData() override;
};

} // namespace game
