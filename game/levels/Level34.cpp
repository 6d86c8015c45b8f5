/*
 * Builds level 34 from a single key entry and nothing else, then loads map 34 and starts at point
 * 31, 19.
 */
#include "game/levels/Level34.hpp"

#include "game/levels/LevelHooks.hpp"

#include <array>

namespace game {

namespace {

constexpr std::array<KeyLink, 1> Keys{{
    {16, 3, 26, 18},
}};

} // namespace

Level34::Level34() : TabledLevel({.keys = Keys}) {}

void Level34::LevelData() {
    LevelTiles = LevelHooks::loadMap(34);
    StartPnt = platform::Point(31, 19);
    FadeOut = true;
}

} // namespace game
