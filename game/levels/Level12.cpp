/*
 * Level 12 hands TabledLevel two teleport links, one lock and two story texts, and is won at the
 * right edge; LevelData loads map 12.
 */
#include "game/levels/Level12.hpp"

#include "game/levels/LevelHooks.hpp"

#include <array>

namespace game {

namespace {

constexpr std::array<TeleportLink, 2> Teleports{{
    {17, 8, 450, 450},
    {17, 17, 450, 225},
}};

constexpr std::array<LockCell, 1> Locks{{
    {8, 19},
}};

// Both texts share the same position and size values and differ only in era and in the last flag.
constexpr std::array<StoryText, 2> Texts{{
    {"It's magnificent how this company is making advances on travelling",
     105, 315, 20, TextEra::Present, true},
    {"Look at this junk...they're wasting time on teleportation in this age.",
     105, 315, 20, TextEra::Past, false},
}};

} // namespace

Level12::Level12()
    : TabledLevel({.win = WinRule::RightEdge, .teleports = Teleports, .locks = Locks, .texts = Texts}) {}

void Level12::LevelData() {
    LevelTiles = LevelHooks::loadMap(12);
    StartPnt = platform::Point(0, 19);
    FadeOut = true;
}

} // namespace game
