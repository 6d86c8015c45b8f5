#pragma once
// Level 27: a key, teleport doors, moving platforms; won at the exit door.

#include "game/levels/TabledLevel.hpp"

namespace game {

class Level27 : public TabledLevel {
public:
    Level27();
    void LevelData() override;
};

} // namespace game
