/*
 * Builds level 19 from a key, two teleports and six platform entries, then loads map 19.
 */
#include "game/levels/Level19.hpp"

#include "game/levels/LevelHooks.hpp"

#include <array>

namespace game {

namespace {

constexpr std::array<KeyLink, 1> Keys{{
    {23, 12, 22, 16},
}};

constexpr std::array<TeleportLink, 2> Teleports{{
    {2, 11, 425, 100},
    {16, 3, 75, 300},
}};

// In each run of three, both trailing values rise by 25 per column, as 275, 300, 325 with 150,
// 175, 200, so their gap stays at 125.
constexpr std::array<PlatformPath, 6> Paths{{
    {6, 14, true, 275, 150},
    {7, 14, true, 300, 175},
    {8, 14, true, 325, 200},
    {18, 14, true, 575, 450},
    {19, 14, true, 600, 475},
    {20, 14, true, 625, 500},
}};

} // namespace

Level19::Level19() : TabledLevel({.keys = Keys, .teleports = Teleports, .paths = Paths}) {}

void Level19::LevelData() {
    LevelTiles = LevelHooks::loadMap(19);
    StartPnt = platform::Point(31, 19);
    FadeOut = true;
}

} // namespace game
