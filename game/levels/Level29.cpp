/*
 * Builds level 29 from one key and two teleport entries, with no locks or platforms, then loads
 * map 29 and starts at point 31, 19.
 */
#include "game/levels/Level29.hpp"

#include "game/levels/LevelHooks.hpp"

#include <array>

namespace game {

namespace {

constexpr std::array<KeyLink, 1> Keys{{
    {28, 3, 13, 18},
}};

constexpr std::array<TeleportLink, 2> Teleports{{
    {6, 2, 525, 350},
    {21, 13, 175, 75},
}};

} // namespace

Level29::Level29() : TabledLevel({.keys = Keys, .teleports = Teleports}) {}

void Level29::LevelData() {
    LevelTiles = LevelHooks::loadMap(29);
    StartPnt = platform::Point(31, 19);
    FadeOut = true;
}

} // namespace game
