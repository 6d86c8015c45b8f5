/*
 * Builds level 35 from two teleport entries and six platform entries with the lower-left win rule,
 * then loads map 35 and starts at point 28, 2 rather than at the 31, 19 most levels here use.
 */
#include "game/levels/Level35.hpp"

#include "game/levels/LevelHooks.hpp"

#include <array>

namespace game {

namespace {

constexpr std::array<TeleportLink, 2> Teleports{{
    {23, 14, 75, 75},
    {2, 2, 600, 375},
}};

constexpr std::array<PlatformPath, 6> Paths{{
    {6, 5, true, 325, 150},
    {7, 5, true, 350, 175},
    {8, 5, true, 375, 200},
    {24, 5, true, 600, 425},
    {25, 5, true, 625, 450},
    {26, 5, true, 650, 475},
}};

} // namespace

Level35::Level35() : TabledLevel({.win = WinRule::LeftEdgeLow, .teleports = Teleports, .paths = Paths}) {}

void Level35::LevelData() {
    LevelTiles = LevelHooks::loadMap(35);
    StartPnt = platform::Point(28, 2);
    FadeOut = true;
}

} // namespace game
