/*
 * Level 5 setup: won at the right edge, one past-era text shown from the start, and play starting
 * at cell (0, 19) in the past with swapping off.
 */
#include "game/levels/Level5.hpp"

#include "game/levels/LevelHooks.hpp"

#include <array>

namespace game {

namespace {

constexpr std::array<StoryText, 1> Texts{{
    {"The device isn't even\nfinished yet and\nthey've already\nstolen it from me.",
     575, 255, 20, TextEra::Past, true},
}};

} // namespace

Level5::Level5() : TabledLevel({.win = WinRule::RightEdge, .texts = Texts}) {}

void Level5::LevelData() {
    LevelTiles = LevelHooks::loadMap(5);
    StartPnt = platform::Point(0, 19);
    StartInPresent = false;
    EnableEpochflip = false;
    FadeOut = true;
}

} // namespace game
