#pragma once
// Level 33: a key, teleport doors; won at the exit door.

#include "game/levels/TabledLevel.hpp"

namespace game {

class Level33 : public TabledLevel {
public:
    Level33();
    void LevelData() override;
};

} // namespace game
