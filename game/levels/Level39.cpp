/*
 * Builds level 39 from one past-era story text and the left-edge win rule, then loads map 39 with
 * era swapping switched off and FadeOut set.
 */
#include "game/levels/Level39.hpp"

#include "game/levels/LevelHooks.hpp"

#include <array>

namespace game {

namespace {

constexpr std::array<StoryText, 1> Texts{{
    {"It's time for me to disappear.",
     275, 185, 420, TextEra::Past, false},
}};

} // namespace

Level39::Level39() : TabledLevel({.win = WinRule::LeftEdge, .texts = Texts}) {}

void Level39::LevelData() {
    LevelTiles = LevelHooks::loadMap(39);
    StartPnt = platform::Point(31, 19);
    EnableEpochflip = false;
    FadeOut = true;
}

} // namespace game
