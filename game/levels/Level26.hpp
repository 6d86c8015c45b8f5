#pragma once
// Level 26: a key, teleport doors; won at the exit door.

#include "game/levels/TabledLevel.hpp"

namespace game {

class Level26 : public TabledLevel {
public:
    Level26();
    void LevelData() override;
};

} // namespace game
