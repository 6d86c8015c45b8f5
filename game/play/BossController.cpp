/*
 * Enters the controller's one boss into a caller's enemy list or takes it out, and publishes the
 * boss pointer as a property beside the base object's.
 */
#include "game/play/BossController.hpp"

#include <algorithm>

#include "engine/PropertyTable.hpp"
#include "game/play/BossModel.hpp"

namespace game {

void BossController::addEnemies(std::vector<std::shared_ptr<EnemyModel>>& list) const { list.push_back(_model); }

void BossController::removeEnemies(std::vector<std::shared_ptr<EnemyModel>>& list) const {
    // Only the first match is erased, so a boss added twice stays in once.
    const auto it = std::find(list.begin(), list.end(), _model);
    if (it != list.end()) list.erase(it);
}

const engine::PropertyTable& BossController::propertyTable() const {
    static const engine::PropertyTable table(engine::Object::propertyTable(), {
        engine::valueField("_model", &BossController::_model),
    });
    return table;
}

} // namespace game
