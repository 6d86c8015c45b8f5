#pragma once
// Level 16: story texts, a key, moving platforms; won at the exit door.

#include "game/levels/TabledLevel.hpp"

namespace game {

class Level16 : public TabledLevel {
public:
    Level16();
    void LevelData() override;
};

} // namespace game
