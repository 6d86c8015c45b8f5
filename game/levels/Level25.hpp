#pragma once
// Level 25: a key, teleport doors, moving platforms; won at the exit door.

#include "game/levels/TabledLevel.hpp"

namespace game {

class Level25 : public TabledLevel {
public:
    Level25();
    void LevelData() override;
};

} // namespace game
