#pragma once
// Level 15: a key, a lock, moving platforms; won at the exit door.

#include "game/levels/TabledLevel.hpp"

namespace game {

class Level15 : public TabledLevel {
public:
    Level15();
    void LevelData() override;
};

} // namespace game
