/*
 * Writes the chased point into a shared guard model. Both methods that touch the model check it
 * first, so after Delete clears it, updatePoint does nothing.
 */
#include "game/play/EnemyController.hpp"

#include "engine/PropertyTable.hpp"
#include "game/play/EnemyModel.hpp"

namespace game {

EnemyController::EnemyController(std::shared_ptr<EnemyModel> model) : _model(std::move(model)) {
    if (_model) _model->friction = 1.0;
}

void EnemyController::updatePoint(const platform::Point& point) {
    if (_model) _model->TrackPoint = point;
}

// Dropping the pointer ends this controller's share in the guard.
void EnemyController::Delete() { _model = nullptr; }

const engine::PropertyTable& EnemyController::propertyTable() const {
    static const engine::PropertyTable table(engine::Object::propertyTable(), {
        engine::valueField("_model", &EnemyController::_model),
    });
    return table;
}

} // namespace game
