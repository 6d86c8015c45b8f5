/*
 * Connects the player model and the keyboard to the player controller: the constructor subscribes
 * to the model's update event and, when a stage is given, to its key events. Each handler forwards
 * to the controller while one is held. Delete undoes every subscription it made.
 */
#include "game/play/MainCharacterView.hpp"

#include "engine/PropertyTable.hpp"
#include "game/play/MainCharacterController.hpp"
#include "game/play/MainCharacterModel.hpp"
#include "platform/KeyboardEvent.hpp"

namespace game {

MainCharacterView::MainCharacterView(std::shared_ptr<MainCharacterModel> model,
                                     std::shared_ptr<MainCharacterController> controller,
                                     platform::EventDispatcher* stage)
    : _model(std::move(model)), _controller(std::move(controller)), _stage(stage) {
    // An id stays 0 when its subscription was not made, and Delete relies on 0 to skip removal.
    if (_model)
        _updateId = _model->addEventListener(EntityWrapper::UPDATE, [this](platform::Event& e) { updateHandler(e); });
    if (_stage) {
        _keyDownId = _stage->addEventListener(platform::KeyboardEvent::KEY_DOWN,
                                              [this](platform::Event& e) { keyDownHandler(e); });
        _keyUpId = _stage->addEventListener(platform::KeyboardEvent::KEY_UP,
                                            [this](platform::Event& e) { keyUpHandler(e); });
    }
}

// The lambdas capture this, so their subscriptions must be removed before the view is freed.
MainCharacterView::~MainCharacterView() { MainCharacterView::Delete(); }

void MainCharacterView::updateHandler(platform::Event&) {
    if (_controller) _controller->processUpdate();
}

void MainCharacterView::keyDownHandler(platform::Event& event) {
    if (!_controller) return;
    // Events that are not keyboard events are dropped.
    if (auto* key = dynamic_cast<platform::KeyboardEvent*>(&event)) _controller->processKeyDown(*key);
}

void MainCharacterView::keyUpHandler(platform::Event& event) {
    if (!_controller) return;
    if (auto* key = dynamic_cast<platform::KeyboardEvent*>(&event)) _controller->processKeyUp(*key);
}

void MainCharacterView::Delete() {
    if (_model && _updateId) _model->removeEventListener(EntityWrapper::UPDATE, _updateId);
    if (_stage) {
        if (_keyDownId) _stage->removeEventListener(_keyDownId);
        if (_keyUpId) _stage->removeEventListener(_keyUpId);
    }
    // Zeroed so a later Delete, such as the destructor's after an explicit one, removes nothing
    // twice.
    _updateId = _keyDownId = _keyUpId = 0;
    _model = nullptr;
    _controller = nullptr;
    _stage = nullptr;
}

// Read only: the view's subscriptions are on the model and the stage, and it feeds
// the controller.
const engine::PropertyTable& MainCharacterView::propertyTable() const {
    static const engine::PropertyTable table(engine::Object::propertyTable(), {
        engine::valueReadOnlyField("_model", &MainCharacterView::_model),
        engine::valueReadOnlyField("_controller", &MainCharacterView::_controller),
        engine::valueReadOnlyField("_stage", &MainCharacterView::_stage),
    });
    return table;
}

} // namespace game
