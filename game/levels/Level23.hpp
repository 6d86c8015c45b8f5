#pragma once
// Level 23: a key, teleport doors, a lock, moving platforms; won at the exit door.

#include "game/levels/TabledLevel.hpp"

namespace game {

class Level23 : public TabledLevel {
public:
    Level23();
    void LevelData() override;
};

} // namespace game
