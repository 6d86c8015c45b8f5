#pragma once
// Level 13: a key, teleport doors, a lock; won at the exit door.

#include "game/levels/TabledLevel.hpp"

namespace game {

class Level13 : public TabledLevel {
public:
    Level13();
    void LevelData() override;
};

} // namespace game
