/*
 * Builds level 24 from one key and three platform entries, then loads map 24.
 */
#include "game/levels/Level24.hpp"

#include "game/levels/LevelHooks.hpp"

#include <array>

namespace game {

namespace {

constexpr std::array<KeyLink, 1> Keys{{
    {12, 13, 27, 7},
}};

// The three entries differ only in their first value, 23 to 25.
constexpr std::array<PlatformPath, 3> Paths{{
    {23, 10, false, 475, 250},
    {24, 10, false, 475, 250},
    {25, 10, false, 475, 250},
}};

} // namespace

Level24::Level24() : TabledLevel({.keys = Keys, .paths = Paths}) {}

void Level24::LevelData() {
    LevelTiles = LevelHooks::loadMap(24);
    StartPnt = platform::Point(31, 19);
    FadeOut = true;
}

} // namespace game
