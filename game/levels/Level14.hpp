#pragma once
// Level 14: teleport doors, a lock, moving platforms; won at the exit door.

#include "game/levels/TabledLevel.hpp"

namespace game {

class Level14 : public TabledLevel {
public:
    Level14();
    void LevelData() override;
};

} // namespace game
