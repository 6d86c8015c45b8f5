/*
 * Builds level 22 from its own key, teleport and lock tables, with one entry each for the key and
 * lock and two for the teleports, then loads map 22.
 */
#include "game/levels/Level22.hpp"

#include "game/levels/LevelHooks.hpp"

#include <array>

namespace game {

namespace {

constexpr std::array<KeyLink, 1> Keys{{
    {15, 16, 26, 11},
}};

constexpr std::array<TeleportLink, 2> Teleports{{
    {14, 9, 675, 475},
    {26, 18, 375, 250},
}};

constexpr std::array<LockCell, 1> Locks{{
    {22, 10},
}};

} // namespace

Level22::Level22() : TabledLevel({.keys = Keys, .teleports = Teleports, .locks = Locks}) {}

void Level22::LevelData() {
    LevelTiles = LevelHooks::loadMap(22);
    StartPnt = platform::Point(31, 19);
    FadeOut = true;
}

} // namespace game
