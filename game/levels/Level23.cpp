/*
 * Builds level 23 from its own key and platform tables plus two shared tables, then loads map 23.
 */
#include "game/levels/Level23.hpp"

#include "game/levels/LevelHooks.hpp"
#include "game/levels/SharedLinks.hpp"

#include <array>

namespace game {

namespace {

constexpr std::array<KeyLink, 1> Keys{{
    {14, 8, 21, 2},
}};

// Each run of four steps its trailing pair by 25 per column, as 675 to 750 with 75 to 150.
constexpr std::array<PlatformPath, 8> Paths{{
    {3, 14, true, 675, 75},
    {4, 14, true, 700, 100},
    {5, 14, true, 725, 125},
    {6, 14, true, 750, 150},
    {18, 18, true, 450, 125},
    {19, 18, true, 475, 150},
    {20, 18, true, 500, 175},
    {21, 18, true, 525, 200},
}};

} // namespace

// The shared teleports are also used by Level21, and the shared lock by Level15.
Level23::Level23()
    : TabledLevel({.keys = Keys,
                   .teleports = SharedLinks::UpperFloorTeleports,
                   .locks = SharedLinks::RightWallLock,
                   .paths = Paths}) {}

void Level23::LevelData() {
    LevelTiles = LevelHooks::loadMap(23);
    StartPnt = platform::Point(31, 19);
    FadeOut = true;
}

} // namespace game
