/*
 * Builds level 31 from platform entries alone, with no key or teleports, then loads map 31.
 */
#include "game/levels/Level31.hpp"

#include "game/levels/LevelHooks.hpp"

#include <array>

namespace game {

namespace {

// Most entries come in pairs that share all but their first value; only 5 and 6 on 7 are flagged
// true, and their trailing values step by 25.
constexpr std::array<PlatformPath, 12> Paths{{
    {1, 12, false, 400, 300},
    {2, 12, false, 400, 300},
    {5, 7, true, 225, 125},
    {6, 7, true, 250, 150},
    {1, 3, false, 175, 75},
    {2, 3, false, 175, 75},
    {13, 7, false, 300, 175},
    {14, 7, false, 300, 175},
    {22, 11, false, 375, 275},
    {23, 11, false, 375, 275},
    {26, 11, false, 375, 275},
    {27, 11, false, 375, 275},
}};

} // namespace

Level31::Level31() : TabledLevel({.paths = Paths}) {}

void Level31::LevelData() {
    LevelTiles = LevelHooks::loadMap(31);
    StartPnt = platform::Point(31, 19);
    FadeOut = true;
}

} // namespace game
