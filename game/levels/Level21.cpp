/*
 * Builds level 21 from the upper-floor teleport table alone, which Level23 also uses, then loads
 * map 21.
 */
#include "game/levels/Level21.hpp"

#include "game/levels/LevelHooks.hpp"
#include "game/levels/SharedLinks.hpp"

namespace game {

Level21::Level21() : TabledLevel({.teleports = SharedLinks::UpperFloorTeleports}) {}

void Level21::LevelData() {
    LevelTiles = LevelHooks::loadMap(21);
    StartPnt = platform::Point(31, 19);
    FadeOut = true;
}

} // namespace game
