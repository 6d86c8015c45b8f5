#pragma once
// Level 32: a key, teleport doors, moving platforms; won at the exit door.

#include "game/levels/TabledLevel.hpp"

namespace game {

class Level32 : public TabledLevel {
public:
    Level32();
    void LevelData() override;
};

} // namespace game
