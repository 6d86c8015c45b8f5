#pragma once
// Level 5: story texts; starts in the past; won at the right edge; no era swap.

#include "game/levels/TabledLevel.hpp"

namespace game {

class Level5 : public TabledLevel {
public:
    Level5();
    void LevelData() override;
};

} // namespace game
