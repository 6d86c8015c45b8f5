#pragma once
// Level 24: a key, moving platforms; won at the exit door.

#include "game/levels/TabledLevel.hpp"

namespace game {

class Level24 : public TabledLevel {
public:
    Level24();
    void LevelData() override;
};

} // namespace game
