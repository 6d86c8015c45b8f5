#pragma once
// Level 31: moving platforms; won at the exit door.

#include "game/levels/TabledLevel.hpp"

namespace game {

class Level31 : public TabledLevel {
public:
    Level31();
    void LevelData() override;
};

} // namespace game
