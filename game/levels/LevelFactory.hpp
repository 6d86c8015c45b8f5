#pragma once
// Makes the level object of a level index: 0 gives Level1, 39 gives Level40.
// Each call makes a fresh object through BaseLevel::create, so the level's
// own hooks run (its map is loaded at once: a missing or malformed map throws
// the map loader's error).

#include "game/foundation/LevelCount.hpp"

#include <memory>

namespace game {

class BaseLevel;

// The new level of index 0..LevelCount - 1; null for any other index.
std::shared_ptr<BaseLevel> createLevel(int index);

} // namespace game
