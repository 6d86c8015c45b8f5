#pragma once
// Level 9: story texts, a key; won at the exit door.

#include "game/levels/TabledLevel.hpp"

namespace game {

class Level9 : public TabledLevel {
public:
    Level9();
    void LevelData() override;
};

} // namespace game
