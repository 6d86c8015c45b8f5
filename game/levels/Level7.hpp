#pragma once
// Level 7: story texts; won at the exit door; no era swap.

#include "game/levels/TabledLevel.hpp"

namespace game {

class Level7 : public TabledLevel {
public:
    Level7();
    void LevelData() override;
};

} // namespace game
