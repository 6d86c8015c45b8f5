/*
 * Level 11 hands TabledLevel one key link, two lock cells and two story texts, one for each era,
 * with no win rule given; LevelData loads map 11.
 */
#include "game/levels/Level11.hpp"

#include "game/levels/LevelHooks.hpp"

#include <array>

namespace game {

namespace {

constexpr std::array<KeyLink, 1> Keys{{
    {13, 11, 15, 18},
}};

constexpr std::array<LockCell, 2> Locks{{
    {6, 19},
    {22, 11},
}};

// The second line is indented by the four spaces written into the string after the newline.
constexpr std::array<StoryText, 2> Texts{{
    {"I could try shutting them\n    off for a few seconds.",
     230, 155, 20, TextEra::Present, true},
    {"Good thing I know how to lockpick.",
     50, 565, 20, TextEra::Past, false},
}};

} // namespace

Level11::Level11() : TabledLevel({.keys = Keys, .locks = Locks, .texts = Texts}) {}

void Level11::LevelData() {
    LevelTiles = LevelHooks::loadMap(11);
    StartPnt = platform::Point(31, 19);
    FadeOut = true;
}

} // namespace game
