/*
 * Builds level 3 from one present-era story text and the right-edge win rule, starting at point 0,
 * 19 with era swapping switched off.
 */
#include "game/levels/Level3.hpp"

#include "game/levels/LevelHooks.hpp"

#include <array>

namespace game {

namespace {

constexpr std::array<StoryText, 1> Texts{{
    {"Wonder what's up there, most of it was my Dad's.",
     195, 64, 20, TextEra::Present, true},
}};

} // namespace

Level3::Level3() : TabledLevel({.win = WinRule::RightEdge, .texts = Texts}) {}

void Level3::LevelData() {
    LevelTiles = LevelHooks::loadMap(3);
    StartPnt = platform::Point(0, 19);
    EnableEpochflip = false;
}

} // namespace game
