/*
 * Level 10 hands TabledLevel one present-era story text and no win rule, so TabledLevel's default
 * applies; LevelData loads map 10 and sets the start point.
 */
#include "game/levels/Level10.hpp"

#include "game/levels/LevelHooks.hpp"

#include <array>

namespace game {

namespace {

constexpr std::array<StoryText, 1> Texts{{
    {"They'll fire me if I'm caught on the cameras...",
     145, 170, 20, TextEra::Present, true},
}};

} // namespace

Level10::Level10() : TabledLevel({.texts = Texts}) {}

void Level10::LevelData() {
    LevelTiles = LevelHooks::loadMap(10);
    StartPnt = platform::Point(0, 4);
    FadeOut = true;
}

} // namespace game
