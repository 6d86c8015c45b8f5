#include "game/play/EnemyController.hpp"

#include "game/play/EnemyModel.hpp"

namespace game {

EnemyController::EnemyController(std::shared_ptr<EnemyModel> model) : _model(std::move(model)) {
    if (_model) _model->friction = 1.0;
}

void EnemyController::updatePoint(const platform::Point& point) {
    if (_model) _model->TrackPoint = point;
}

void EnemyController::Delete() { _model = nullptr; }

} // namespace game
