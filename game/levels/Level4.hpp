#pragma once
// Level 4: story texts; starts in the past; won at the right edge; no era swap.

#include "game/levels/TabledLevel.hpp"

namespace game {

class Level4 : public TabledLevel {
public:
    Level4();
    void LevelData() override;
};

} // namespace game
