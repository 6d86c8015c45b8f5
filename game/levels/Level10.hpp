#pragma once
// Level 10: story texts; won at the exit door.

#include "game/levels/TabledLevel.hpp"

namespace game {

class Level10 : public TabledLevel {
public:
    Level10();
    void LevelData() override;
};

} // namespace game
