#pragma once
// Level 19: a key, teleport doors, moving platforms; won at the exit door.

#include "game/levels/TabledLevel.hpp"

namespace game {

class Level19 : public TabledLevel {
public:
    Level19();
    void LevelData() override;
};

} // namespace game
