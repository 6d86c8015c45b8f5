#pragma once
// Level 1: the title card and the movement hint, two mirrored players; won at
// the right edge; no era swap.

#include "game/levels/TabledLevel.hpp"

namespace game {

class Level1 : public TabledLevel {
public:
    Level1();
    void LevelData() override;
    // Shows the title card in front of the characters and the movement hint,
    // which fades in over the first 200 steps. Neither follows the era.
    void AddText() override;
};

} // namespace game
