#pragma once
// Level 17: a key, locks; won at the exit door.

#include "game/levels/TabledLevel.hpp"

namespace game {

class Level17 : public TabledLevel {
public:
    Level17();
    void LevelData() override;
};

} // namespace game
