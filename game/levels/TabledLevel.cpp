/*
 * Sends each level hook either to the base level or to LevelHooks, depending on whether that
 * hook's table is empty. The win check picks its rule from the enum in the tables.
 */
#include "game/levels/TabledLevel.hpp"

#include "game/levels/LevelHooks.hpp"
#include "game/levels/WinRules.hpp"
#include "game/tiles/DoorTile.hpp"
#include "game/tiles/MovingPlatform.hpp"
#include "game/tiles/PlatformTile.hpp"

namespace game {

bool TabledLevel::checkWin() {
    switch (_tables.win) {
    case WinRule::ExitDoor: return BaseLevel::checkWin();
    case WinRule::RightEdge: return WinRules::rightEdge(*this);
    case WinRule::LeftEdge: return WinRules::leftEdge(*this);
    case WinRule::LeftEdgeLow: return WinRules::leftEdgeLow(*this);
    case WinRule::EndingKey: return WinRules::endingKey(*this);
    }
    // Reached only for a value outside the listed rules.
    return false;
}

// Replaces StoryTexts on each call, while addTexts appends to the level's AddedText.
void TabledLevel::AddText() { StoryTexts = LevelHooks::addTexts(*this, _tables.texts); }

void TabledLevel::SetRedKey(const std::shared_ptr<PlatformTile>& key, int column, int row) {
    // A non-empty table handles every key itself: an unlisted or null key stays unchanged instead
    // of falling back to the base version.
    if (_tables.keys.empty()) BaseLevel::SetRedKey(key, column, row);
    else if (key) LevelHooks::linkKey(*key, column, row, _tables.keys);
}

void TabledLevel::SetTeleportLocation(const std::shared_ptr<DoorTile>& door, int column, int row) {
    if (_tables.teleports.empty()) BaseLevel::SetTeleportLocation(door, column, row);
    else if (door) LevelHooks::linkTeleport(*door, column, row, _tables.teleports);
}

void TabledLevel::SetPickLocation(const std::shared_ptr<PlatformTile>& tile, int column, int row) {
    // There is no null check here because linkLock returns on a null tile.
    if (_tables.locks.empty()) BaseLevel::SetPickLocation(tile, column, row);
    else LevelHooks::linkLock(*this, tile, column, row, _tables.locks);
}

void TabledLevel::InitMovingPlat() {
    if (_tables.paths.empty()) BaseLevel::InitMovingPlat();
    else MovingPlatLoc = LevelHooks::platformCells(_tables.paths);
}

void TabledLevel::SetMovPath(const std::shared_ptr<MovingPlatform>& platform, int column, int row) {
    if (_tables.paths.empty()) BaseLevel::SetMovPath(platform, column, row);
    else if (platform) LevelHooks::setPath(*platform, column, row, _tables.paths);
}

} // namespace game
