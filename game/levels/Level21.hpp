#pragma once
// Level 21: teleport doors; won at the exit door.

#include "game/levels/TabledLevel.hpp"

namespace game {

class Level21 : public TabledLevel {
public:
    Level21();
    void LevelData() override;
};

} // namespace game
