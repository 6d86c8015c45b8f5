#pragma once
// Level 37: story texts, a lock; won at the left edge.

#include "game/levels/TabledLevel.hpp"

namespace game {

class Level37 : public TabledLevel {
public:
    Level37();
    void LevelData() override;
};

} // namespace game
