/*
 * Builds level 4 from one past-era story text and the right-edge win rule, then loads map 4,
 * starting at point 0, 19 in the past with era swapping switched off.
 */
#include "game/levels/Level4.hpp"

#include "game/levels/LevelHooks.hpp"

#include <array>

namespace game {

namespace {

constexpr std::array<StoryText, 1> Texts{{
    {"Today's the day.  It's time to take back what's mine.",
     185, 64, 20, TextEra::Past, true},
}};

} // namespace

Level4::Level4() : TabledLevel({.win = WinRule::RightEdge, .texts = Texts}) {}

void Level4::LevelData() {
    LevelTiles = LevelHooks::loadMap(4);
    StartPnt = platform::Point(0, 19);
    StartInPresent = false;
    EnableEpochflip = false;
}

} // namespace game
