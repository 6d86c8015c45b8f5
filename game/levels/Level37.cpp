/*
 * Builds level 37 from one lock, one past-era story text and the left-edge win rule, then loads
 * map 37.
 */
#include "game/levels/Level37.hpp"

#include "game/levels/LevelHooks.hpp"

#include <array>

namespace game {

namespace {

constexpr std::array<LockCell, 1> Locks{{
    {15, 7},
}};

constexpr std::array<StoryText, 1> Texts{{
    {"They don\u2019t know about my family, I can hide the device at their house.",
     75, 285, 20, TextEra::Past, false},
}};

} // namespace

Level37::Level37() : TabledLevel({.win = WinRule::LeftEdge, .locks = Locks, .texts = Texts}) {}

// FadeOut is not set here, so it keeps the value the base gives it.
void Level37::LevelData() {
    LevelTiles = LevelHooks::loadMap(37);
    StartPnt = platform::Point(31, 19);
}

} // namespace game
