#pragma once
// Level 11: story texts, a key, locks; won at the exit door.

#include "game/levels/TabledLevel.hpp"

namespace game {

class Level11 : public TabledLevel {
public:
    Level11();
    void LevelData() override;
};

} // namespace game
