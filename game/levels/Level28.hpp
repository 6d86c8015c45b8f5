#pragma once
// Level 28: a key, teleport doors, moving platforms; won at the exit door.

#include "game/levels/TabledLevel.hpp"

namespace game {

class Level28 : public TabledLevel {
public:
    Level28();
    void LevelData() override;
};

} // namespace game
