/*
 * Builds level 30 from one key and two teleport entries, then loads map 30, starts at point 31, 19
 * and sets FadeOut.
 */
#include "game/levels/Level30.hpp"

#include "game/levels/LevelHooks.hpp"

#include <array>

namespace game {

namespace {

constexpr std::array<KeyLink, 1> Keys{{
    {28, 2, 2, 13},
}};

constexpr std::array<TeleportLink, 2> Teleports{{
    {2, 2, 75, 450},
    {2, 18, 75, 75},
}};

} // namespace

Level30::Level30() : TabledLevel({.keys = Keys, .teleports = Teleports}) {}

void Level30::LevelData() {
    LevelTiles = LevelHooks::loadMap(30);
    StartPnt = platform::Point(31, 19);
    FadeOut = true;
}

} // namespace game
