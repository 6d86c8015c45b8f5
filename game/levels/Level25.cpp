/*
 * Builds level 25 from its own key and two platform entries plus the ground-floor teleport table,
 * which Level26 and Level28 also use, then loads map 25.
 */
#include "game/levels/Level25.hpp"

#include "game/levels/LevelHooks.hpp"
#include "game/levels/SharedLinks.hpp"

#include <array>

namespace game {

namespace {

constexpr std::array<KeyLink, 1> Keys{{
    {12, 16, 3, 5},
}};

constexpr std::array<PlatformPath, 2> Paths{{
    {24, 10, false, 300, 250},
    {25, 10, false, 300, 250},
}};

} // namespace

Level25::Level25() : TabledLevel({.keys = Keys, .teleports = SharedLinks::GroundFloorTeleports, .paths = Paths}) {}

void Level25::LevelData() {
    LevelTiles = LevelHooks::loadMap(25);
    StartPnt = platform::Point(31, 19);
    FadeOut = true;
}

} // namespace game
