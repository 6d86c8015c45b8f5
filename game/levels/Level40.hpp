#pragma once
// Level 40: story texts; ends the story; no era swap.

#include "game/levels/TabledLevel.hpp"

namespace game {

class Level40 : public TabledLevel {
public:
    Level40();
    void LevelData() override;
};

} // namespace game
