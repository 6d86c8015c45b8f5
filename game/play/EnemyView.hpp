#pragma once
// A display sprite that draws nothing: on each "update" of its guard it hands
// the guard's controller the tracked player's point, (box x + w/2, box y + w/2)
// of the player's hit box (half the width on both axes: for the player, 8
// pixels above the box's middle).
//
// Ownership: the level's guard container holds it; it shares the guard, the
// controller and the tracked model until Delete, which (like destruction)
// removes its subscription.
//
// By name its guard is read only (the subscription is on that guard); the controller
// and the tracked model may be written.

#include <memory>

#include "engine/Object.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/Sprite.hpp"

namespace game {

class EnemyController;
class EnemyModel;
class TileModel;

class EnemyView : public platform::Sprite, public engine::Object {
    EF_CLASS(EnemyView, "game.play.EnemyView")
    EnemyView(std::shared_ptr<EnemyModel> model, std::shared_ptr<EnemyController> controller,
              std::shared_ptr<TileModel> trackedModel);
    ~EnemyView() override;

    std::shared_ptr<EnemyModel> _model;
    std::shared_ptr<EnemyController> _controller;
    std::shared_ptr<TileModel> TrackedModel;

    virtual void updateHandler(platform::Event& event);
    virtual void Delete();

    const engine::PropertyTable& propertyTable() const override;

private:
    platform::ListenerId _updateId = 0;
};

} // namespace game
