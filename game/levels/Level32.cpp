/*
 * Builds level 32 from a key, two teleport entries and two platform entries, then loads map 32.
 */
#include "game/levels/Level32.hpp"

#include "game/levels/LevelHooks.hpp"

#include <array>

namespace game {

namespace {

constexpr std::array<KeyLink, 1> Keys{{
    {29, 2, 9, 10},
}};

// Both entries share the first value 19 and the trailing value 500, and differ in the other two.
constexpr std::array<TeleportLink, 2> Teleports{{
    {19, 18, 500, 50},
    {19, 1, 500, 475},
}};

constexpr std::array<PlatformPath, 2> Paths{{
    {29, 12, false, 300, 125},
    {30, 12, false, 300, 125},
}};

} // namespace

Level32::Level32() : TabledLevel({.keys = Keys, .teleports = Teleports, .paths = Paths}) {}

void Level32::LevelData() {
    LevelTiles = LevelHooks::loadMap(32);
    StartPnt = platform::Point(31, 19);
    FadeOut = true;
}

} // namespace game
