#pragma once
// Level 34: a key; won at the exit door.

#include "game/levels/TabledLevel.hpp"

namespace game {

class Level34 : public TabledLevel {
public:
    Level34();
    void LevelData() override;
};

} // namespace game
