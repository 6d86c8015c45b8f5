/*
 * Level 13 hands TabledLevel one key link, two teleport links and one lock, with no story text and
 * the default win rule; LevelData loads map 13.
 */
#include "game/levels/Level13.hpp"

#include "game/levels/LevelHooks.hpp"

#include <array>

namespace game {

namespace {

constexpr std::array<KeyLink, 1> Keys{{
    {13, 4, 3, 15},
}};

constexpr std::array<TeleportLink, 2> Teleports{{
    {3, 3, 650, 475},
    {25, 18, 100, 100},
}};

constexpr std::array<LockCell, 1> Locks{{
    {23, 4},
}};

} // namespace

Level13::Level13() : TabledLevel({.keys = Keys, .teleports = Teleports, .locks = Locks}) {}

void Level13::LevelData() {
    LevelTiles = LevelHooks::loadMap(13);
    StartPnt = platform::Point(0, 8);
    FadeOut = true;
}

} // namespace game
