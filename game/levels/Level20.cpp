/*
 * Builds level 20 from two teleport entries and one lock, then loads map 20 and sets FadeOut.
 */
#include "game/levels/Level20.hpp"

#include "game/levels/LevelHooks.hpp"

#include <array>

namespace game {

namespace {

constexpr std::array<TeleportLink, 2> Teleports{{
    {13, 4, 650, 125},
    {25, 4, 325, 125},
}};

constexpr std::array<LockCell, 1> Locks{{
    {20, 20},
}};

} // namespace

// Keys are left out and keep their default.
Level20::Level20() : TabledLevel({.teleports = Teleports, .locks = Locks}) {}

void Level20::LevelData() {
    LevelTiles = LevelHooks::loadMap(20);
    StartPnt = platform::Point(31, 19);
    FadeOut = true;
}

} // namespace game
