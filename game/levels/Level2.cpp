/*
 * Builds level 2 from one past-era story text and the right-edge win rule, starting at point 0, 19
 * with era swapping switched off.
 */
#include "game/levels/Level2.hpp"

#include "game/levels/LevelHooks.hpp"

#include <array>

namespace game {

namespace {

constexpr std::array<StoryText, 1> Texts{{
    {"                    Almost done moving out,\njust need to clean up the attic of the old place.",
     195, 245, 20, TextEra::Past, true},
}};

} // namespace

Level2::Level2() : TabledLevel({.win = WinRule::RightEdge, .texts = Texts}) {}

void Level2::LevelData() {
    LevelTiles = LevelHooks::loadMap(2);
    StartPnt = platform::Point(0, 19);
    EnableEpochflip = false;
}

} // namespace game
