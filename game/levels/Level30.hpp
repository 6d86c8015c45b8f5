#pragma once
// Level 30: a key, teleport doors; won at the exit door.

#include "game/levels/TabledLevel.hpp"

namespace game {

class Level30 : public TabledLevel {
public:
    Level30();
    void LevelData() override;
};

} // namespace game
