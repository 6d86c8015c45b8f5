/*
 * Builds level 28 from four platform entries plus the key and teleport tables shared with Level26,
 * then loads map 28.
 */
#include "game/levels/Level28.hpp"

#include "game/levels/LevelHooks.hpp"
#include "game/levels/SharedLinks.hpp"

#include <array>

namespace game {

namespace {

// Two runs of two: 8 and 9 with 525, 375, and 22 and 23 with 325, 225.
constexpr std::array<PlatformPath, 4> Paths{{
    {8, 21, false, 525, 375},
    {9, 21, false, 525, 375},
    {22, 13, false, 325, 225},
    {23, 13, false, 325, 225},
}};

} // namespace

Level28::Level28()
    : TabledLevel({.keys = SharedLinks::LowerHallKey,
                   .teleports = SharedLinks::GroundFloorTeleports,
                   .paths = Paths}) {}

void Level28::LevelData() {
    LevelTiles = LevelHooks::loadMap(28);
    StartPnt = platform::Point(31, 19);
    FadeOut = true;
}

} // namespace game
