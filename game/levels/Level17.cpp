/*
 * Builds level 17 from one key and two locks, then loads map 17.
 */
#include "game/levels/Level17.hpp"

#include "game/levels/LevelHooks.hpp"

#include <array>

namespace game {

namespace {

constexpr std::array<KeyLink, 1> Keys{{
    {14, 12, 27, 11},
}};

constexpr std::array<LockCell, 2> Locks{{
    {11, 12},
    {17, 12},
}};

} // namespace

// Paths and teleports are left out, so they keep their defaults.
Level17::Level17() : TabledLevel({.keys = Keys, .locks = Locks}) {}

void Level17::LevelData() {
    LevelTiles = LevelHooks::loadMap(17);
    StartPnt = platform::Point(31, 19);
    FadeOut = true;
}

} // namespace game
