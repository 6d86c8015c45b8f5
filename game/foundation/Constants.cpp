/*
 * Makes the default grid objects the map building asks for, and resets the pooled tiles between
 * plays of a level. The factories only create objects; they leave the pools and counters alone.
 */
#include "game/foundation/Constants.hpp"

#include "game/play/EnemyModel.hpp"
#include "game/tiles/CameraTile.hpp"
#include "game/tiles/PlatformTile.hpp"

namespace game {

std::shared_ptr<PlatformTile> Constants::AddPlat() { return std::make_shared<PlatformTile>(PlatformTile::NORMAL); }

std::shared_ptr<CameraTile> Constants::AddCamera() { return std::make_shared<CameraTile>(); }

// Unlike the other two factories, this one goes through EnemyModel::create rather than
// make_shared.
std::shared_ptr<EnemyModel> Constants::AddEnemy() { return EnemyModel::create(); }

void Constants::ResetTiles() {
    ResetTileNum();
    for (const auto& tile : PlatformTiles)
        if (tile) tile->Reset();
    for (const auto& camera : Cameras)
        if (camera) camera->Reset();
    for (const auto& guard : Enemies)
        if (guard) guard->Reset();
}

} // namespace game
