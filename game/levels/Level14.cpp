/*
 * Level 14 hands TabledLevel two teleport links, one lock and seven platform paths, with the
 * default win rule; LevelData loads map 14.
 */
#include "game/levels/Level14.hpp"

#include "game/levels/LevelHooks.hpp"

#include <array>

namespace game {

namespace {

constexpr std::array<TeleportLink, 2> Teleports{{
    {6, 13, 650, 325},
    {25, 12, 175, 350},
}};

constexpr std::array<LockCell, 1> Locks{{
    {4, 19},
}};

// The entries beginning 12,16 and 13,16 share their values, as do 27,16 and 28,16; the three
// beginning with 9 in second place are flagged true, and their last two values rise by 25 per
// step.
constexpr std::array<PlatformPath, 7> Paths{{
    {12, 16, false, 500, 400},
    {13, 16, false, 500, 400},
    {12, 9, true, 475, 150},
    {13, 9, true, 500, 175},
    {14, 9, true, 525, 200},
    {27, 16, false, 400, 225},
    {28, 16, false, 400, 225},
}};

} // namespace

Level14::Level14() : TabledLevel({.teleports = Teleports, .locks = Locks, .paths = Paths}) {}

void Level14::LevelData() {
    LevelTiles = LevelHooks::loadMap(14);
    StartPnt = platform::Point(31, 19);
    FadeOut = true;
}

} // namespace game
