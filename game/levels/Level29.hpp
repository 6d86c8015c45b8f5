#pragma once
// Level 29: a key, teleport doors; won at the exit door.

#include "game/levels/TabledLevel.hpp"

namespace game {

class Level29 : public TabledLevel {
public:
    Level29();
    void LevelData() override;
};

} // namespace game
