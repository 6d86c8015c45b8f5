#pragma once
// The number of levels in the game: levels 1 to LevelCount, indexes 0 to LevelCount - 1.

namespace game {

inline constexpr int LevelCount = 40;

} // namespace game
