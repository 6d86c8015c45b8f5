#pragma once
// The boss: a guard of kind "Boss", 64 pixels in size. No level makes one.

#include <memory>

#include "game/play/EnemyModel.hpp"

namespace game {

class BossModel : public EnemyModel {
    EF_CLASS(BossModel, "game.play.BossModel")
    explicit BossModel(int size = 64, int mapColumn = 0, int mapRow = 0, int tileSheetColumn = 0,
                       int tileSheetRow = 0, int width = 64, int height = 64);
    // A started boss: constructed, then LoadSprite().
    static std::shared_ptr<BossModel> create();
};

} // namespace game
