#pragma once
// Level 20: teleport doors, a lock; won at the exit door.

#include "game/levels/TabledLevel.hpp"

namespace game {

class Level20 : public TabledLevel {
public:
    Level20();
    void LevelData() override;
};

} // namespace game
