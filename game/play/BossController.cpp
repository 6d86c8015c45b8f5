#include "game/play/BossController.hpp"

#include <algorithm>

#include "game/play/BossModel.hpp"

namespace game {

void BossController::addEnemies(std::vector<std::shared_ptr<EnemyModel>>& list) const { list.push_back(_model); }

void BossController::removeEnemies(std::vector<std::shared_ptr<EnemyModel>>& list) const {
    const auto it = std::find(list.begin(), list.end(), _model);
    if (it != list.end()) list.erase(it);
}

} // namespace game
