/*
 * Makes the boss an enemy of kind BOSS on the "Boss" tile sheet; create() builds one and loads its
 * sprite.
 */
#include "game/play/BossModel.hpp"

namespace game {

BossModel::BossModel(int size, int mapColumn, int mapRow, int tileSheetColumn_, int tileSheetRow_, int width_,
                     int height_)
    : EnemyModel(size, mapColumn, mapRow, tileSheetColumn_, tileSheetRow_, width_, height_) {
    EnemyType = BOSS;
    TileSheet = "Boss";
}

std::shared_ptr<BossModel> BossModel::create() {
    auto boss = std::make_shared<BossModel>();
    boss->LoadSprite();
    return boss;
}

} // namespace game
