#pragma once
// Level 18: a key, moving platforms; won at the exit door.

#include "game/levels/TabledLevel.hpp"

namespace game {

class Level18 : public TabledLevel {
public:
    Level18();
    void LevelData() override;
};

} // namespace game
