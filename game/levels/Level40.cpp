/*
 * Builds level 40 from two story texts tagged for both eras and the ending-key win rule, then
 * loads map 40.
 */
#include "game/levels/Level40.hpp"

#include "game/levels/LevelHooks.hpp"

#include <array>

namespace game {

namespace {

constexpr std::array<StoryText, 2> Texts{{
    {"Thank you for playing.  This game started off as a 3 day project for the\n"
     "Torvenfest 2014 and we kept working on it to make a more-or-less full\n"
     "game out of the original concept.",
     25, 105, 0, TextEra::Both, true},
    {"Press Pause To Select Level",
     25, 305, 500, TextEra::Both, true},
}};

} // namespace

Level40::Level40() : TabledLevel({.win = WinRule::EndingKey, .texts = Texts}) {}

// Besides switching era swapping off, this is the only level here that sets Mirror and
// AllowBothTiles.
void Level40::LevelData() {
    LevelTiles = LevelHooks::loadMap(40);
    StartPnt = platform::Point(31, 19);
    EnableEpochflip = false;
    Mirror = true;
    AllowBothTiles = true;
    FadeOut = true;
}

} // namespace game
