/*
 * Builds level 18 from one key and thirteen platform entries, then loads map 18.
 */
#include "game/levels/Level18.hpp"

#include "game/levels/LevelHooks.hpp"

#include <array>

namespace game {

namespace {

constexpr std::array<KeyLink, 1> Keys{{
    {29, 9, 15, 3},
}};

// Entries come in runs of consecutive first values that share every other field, such as 6, 7 and
// 8 with 6, false, 300, 150, so a new member of a run copies the rest.
constexpr std::array<PlatformPath, 13> Paths{{
    {6, 6, false, 300, 150},
    {7, 6, false, 300, 150},
    {8, 6, false, 300, 150},
    {11, 11, false, 275, 150},
    {12, 11, false, 275, 150},
    {11, 16, false, 500, 400},
    {12, 16, false, 500, 400},
    {16, 16, false, 400, 275},
    {17, 16, false, 400, 275},
    {21, 11, false, 275, 150},
    {22, 11, false, 275, 150},
    {26, 6, false, 275, 150},
    {27, 6, false, 275, 150},
}};

} // namespace

Level18::Level18() : TabledLevel({.keys = Keys, .paths = Paths}) {}

void Level18::LevelData() {
    LevelTiles = LevelHooks::loadMap(18);
    StartPnt = platform::Point(31, 19);
    FadeOut = true;
}

} // namespace game
