/*
 * Level 7 setup: one past-era text shown at start, map 7, start cell (0, 19), swapping off and a
 * fade-out.
 */
#include "game/levels/Level7.hpp"

#include "game/levels/LevelHooks.hpp"

#include <array>

namespace game {

namespace {

constexpr std::array<StoryText, 1> Texts{{
    {"I'll get some aspirin\n        from work.",
     50, 333, 20, TextEra::Past, true},
}};

} // namespace

// No win rule is given, so the exit door wins.
Level7::Level7() : TabledLevel({.texts = Texts}) {}

void Level7::LevelData() {
    LevelTiles = LevelHooks::loadMap(7);
    StartPnt = platform::Point(0, 19);
    EnableEpochflip = false;
    FadeOut = true;
}

} // namespace game
