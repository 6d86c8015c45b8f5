/*
 * Builds level 16 from a key, five platform entries and one past-era story text, then loads map 16
 * and starts at point 31, 19 in LevelData.
 */
#include "game/levels/Level16.hpp"

#include "game/levels/LevelHooks.hpp"

#include <array>

namespace game {

namespace {

constexpr std::array<KeyLink, 1> Keys{{
    {10, 19, 24, 3},
}};

constexpr std::array<PlatformPath, 5> Paths{{
    {8, 22, false, 550, 125},
    {9, 22, false, 550, 125},
    {10, 22, false, 550, 125},
    {11, 22, false, 550, 125},
    {12, 22, false, 550, 125},
}};

constexpr std::array<StoryText, 1> Texts{{
    {"They don't know about my family, I can hide the device at their house.",
     75, 185, 20, TextEra::Past, false},
}};

} // namespace

// Designated fields must appear in their declaration order, and fields left out keep their
// defaults.
Level16::Level16() : TabledLevel({.keys = Keys, .paths = Paths, .texts = Texts}) {}

void Level16::LevelData() {
    LevelTiles = LevelHooks::loadMap(16);
    StartPnt = platform::Point(31, 19);
    FadeOut = true;
}

} // namespace game
