/*
 * Builds level 33 from one key and two teleport entries, with no platforms or locks, then loads
 * map 33 and sets FadeOut.
 */
#include "game/levels/Level33.hpp"

#include "game/levels/LevelHooks.hpp"

#include <array>

namespace game {

namespace {

constexpr std::array<KeyLink, 1> Keys{{
    {21, 3, 28, 9},
}};

constexpr std::array<TeleportLink, 2> Teleports{{
    {27, 15, 325, 75},
    {12, 2, 700, 400},
}};

} // namespace

Level33::Level33() : TabledLevel({.keys = Keys, .teleports = Teleports}) {}

void Level33::LevelData() {
    LevelTiles = LevelHooks::loadMap(33);
    StartPnt = platform::Point(31, 19);
    FadeOut = true;
}

} // namespace game
