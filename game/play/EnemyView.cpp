/*
 * Subscribes to its guard's update event. On each update it turns the tracked model's hit box into
 * a point and passes it to the controller. Delete and the destructor remove that subscription and
 * drop every shared pointer.
 */
#include "game/play/EnemyView.hpp"

#include "engine/PropertyTable.hpp"
#include "game/play/EnemyController.hpp"
#include "game/play/EnemyModel.hpp"

namespace game {

EnemyView::EnemyView(std::shared_ptr<EnemyModel> model, std::shared_ptr<EnemyController> controller,
                     std::shared_ptr<TileModel> trackedModel)
    : _model(std::move(model)), _controller(std::move(controller)), TrackedModel(std::move(trackedModel)) {
    // Without a guard no listener is added and _updateId stays 0, which Delete uses to skip the
    // removal.
    if (_model)
        _updateId = _model->addEventListener(EntityWrapper::UPDATE, [this](platform::Event& e) { updateHandler(e); });
}

// The qualified call always runs this class's Delete.
EnemyView::~EnemyView() { EnemyView::Delete(); }

void EnemyView::updateHandler(platform::Event&) {
    // A view whose controller or target was cleared ignores later updates.
    if (!_controller || !TrackedModel) return;
    const SquareModel box = TrackedModel->GetHitBox();
    // A box at (100, 200), 17 wide, gives the point (108.5, 208.5).
    _controller->updatePoint(platform::Point(box.xPos + box.width / 2, box.yPos + box.width / 2));
}

void EnemyView::Delete() {
    if (_model && _updateId) _model->removeEventListener(EntityWrapper::UPDATE, _updateId);
    _updateId = 0;
    _model = nullptr;
    _controller = nullptr;
    TrackedModel = nullptr;
}

const engine::PropertyTable& EnemyView::propertyTable() const {
    static const engine::PropertyTable table(engine::Object::propertyTable(), {
        engine::valueReadOnlyField("_model", &EnemyView::_model),
        engine::valueField("_controller", &EnemyView::_controller),
        engine::valueField("TrackedModel", &EnemyView::TrackedModel),
    });
    return table;
}

} // namespace game
