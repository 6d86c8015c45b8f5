/*
 * Builds level 27 from a key, two teleport entries and three platform entries, then loads map 27.
 */
#include "game/levels/Level27.hpp"

#include "game/levels/LevelHooks.hpp"

#include <array>

namespace game {

namespace {

constexpr std::array<KeyLink, 1> Keys{{
    {28, 19, 1, 2},
}};

constexpr std::array<TeleportLink, 2> Teleports{{
    {10, 18, 700, 75},
    {27, 2, 275, 475},
}};

// The three entries share all but their first value, 6 to 8.
constexpr std::array<PlatformPath, 3> Paths{{
    {6, 21, false, 525, 150},
    {7, 21, false, 525, 150},
    {8, 21, false, 525, 150},
}};

} // namespace

Level27::Level27() : TabledLevel({.keys = Keys, .teleports = Teleports, .paths = Paths}) {}

void Level27::LevelData() {
    LevelTiles = LevelHooks::loadMap(27);
    StartPnt = platform::Point(31, 19);
    FadeOut = true;
}

} // namespace game
