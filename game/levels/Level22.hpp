#pragma once
// Level 22: a key, teleport doors, a lock; won at the exit door.

#include "game/levels/TabledLevel.hpp"

namespace game {

class Level22 : public TabledLevel {
public:
    Level22();
    void LevelData() override;
};

} // namespace game
