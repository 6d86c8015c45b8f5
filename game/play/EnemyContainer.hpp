#pragma once
// One guard of the level: its model, controller and view, kept together in
// the level's Enemies list. The map builder fills Controller and View.

#include <memory>

#include "game/play/EnemyController.hpp"
#include "game/play/EnemyModel.hpp"
#include "game/play/EnemyView.hpp"

namespace game {

struct EnemyContainer : engine::Object {
    EF_CLASS(EnemyContainer, "game.play.EnemyContainer")
    explicit EnemyContainer(std::shared_ptr<EnemyModel> model) : Model(std::move(model)) {}

    std::shared_ptr<EnemyModel> Model;
    std::shared_ptr<EnemyController> Controller;
    std::shared_ptr<EnemyView> View;

    const engine::PropertyTable& propertyTable() const override;
};

} // namespace game
