/*
 * Builds level 26 only from shared tables, the key table it shares with Level28 and the
 * ground-floor teleports, then loads map 26.
 */
#include "game/levels/Level26.hpp"

#include "game/levels/LevelHooks.hpp"
#include "game/levels/SharedLinks.hpp"

namespace game {

Level26::Level26()
    : TabledLevel({.keys = SharedLinks::LowerHallKey, .teleports = SharedLinks::GroundFloorTeleports}) {}

void Level26::LevelData() {
    LevelTiles = LevelHooks::loadMap(26);
    StartPnt = platform::Point(31, 19);
    FadeOut = true;
}

} // namespace game
