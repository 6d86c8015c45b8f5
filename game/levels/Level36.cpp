/*
 * Builds level 36 from two teleport entries, one present-era and one past-era story text and the
 * left-edge win rule, then loads map 36.
 */
#include "game/levels/Level36.hpp"

#include "game/levels/LevelHooks.hpp"

#include <array>

namespace game {

namespace {

constexpr std::array<TeleportLink, 2> Teleports{{
    {8, 6, 600, 75},
    {23, 2, 225, 175},
}};

// The two texts carry different eras and differ in their final flag.
constexpr std::array<StoryText, 2> Texts{{
    {"This is wrong...I shouldn't be here.",
     450, 15, 20, TextEra::Present, true},
    {"I'm almost out... I can feel it",
     75, 285, 20, TextEra::Past, false},
}};

} // namespace

Level36::Level36() : TabledLevel({.win = WinRule::LeftEdge, .teleports = Teleports, .texts = Texts}) {}

void Level36::LevelData() {
    LevelTiles = LevelHooks::loadMap(36);
    StartPnt = platform::Point(31, 19);
    FadeOut = true;
}

} // namespace game
