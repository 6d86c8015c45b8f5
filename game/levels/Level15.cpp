/*
 * Builds level 15 from its own key and platform tables and a shared lock table, then loads map 15
 * in LevelData.
 */
#include "game/levels/Level15.hpp"

#include "game/levels/LevelHooks.hpp"
#include "game/levels/SharedLinks.hpp"

#include <array>

namespace game {

namespace {

constexpr std::array<KeyLink, 1> Keys{{
    {23, 13, 3, 18},
}};

constexpr std::array<PlatformPath, 3> Paths{{
    {27, 21, false, 525, 375},
    {28, 21, false, 525, 375},
    {29, 21, false, 525, 375},
}};

} // namespace

// RightWallLock is also used by Level23, so editing it changes both levels.
Level15::Level15() : TabledLevel({.keys = Keys, .locks = SharedLinks::RightWallLock, .paths = Paths}) {}

void Level15::LevelData() {
    LevelTiles = LevelHooks::loadMap(15);
    StartPnt = platform::Point(31, 19);
    FadeOut = true;
}

} // namespace game
