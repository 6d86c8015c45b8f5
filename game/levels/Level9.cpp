/*
 * Level 9 setup: map 9, start cell (0, 19), fade-out and an exit-door win, with a key at (28, 10)
 * opening the door at (4, 3) and one text per era at the same spot.
 */
#include "game/levels/Level9.hpp"

#include "game/levels/LevelHooks.hpp"

#include <array>

namespace game {

namespace {

constexpr std::array<KeyLink, 1> Keys{{
    {28, 10, 4, 3},
}};

constexpr std::array<StoryText, 2> Texts{{
    {"Where am I going?",
     445, 170, 20, TextEra::Present, true},
    {"How do I get out of here?",
     445, 170, 20, TextEra::Past, false},
}};

} // namespace

Level9::Level9() : TabledLevel({.keys = Keys, .texts = Texts}) {}

void Level9::LevelData() {
    LevelTiles = LevelHooks::loadMap(9);
    StartPnt = platform::Point(0, 19);
    FadeOut = true;
}

} // namespace game
