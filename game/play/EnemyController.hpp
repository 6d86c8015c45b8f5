#pragma once
// Stores the point a guard chases in the guard. Ownership: the level's guard
// container holds it; it shares the guard until Delete.

#include <memory>

#include "engine/Object.hpp"
#include "platform/Point.hpp"

namespace game {

class EnemyModel;

class EnemyController : public engine::Object {
    EF_CLASS(EnemyController, "game.play.EnemyController")
    // Sets the guard's friction to 1 (no damping in its motion step).
    explicit EnemyController(std::shared_ptr<EnemyModel> model);
    virtual ~EnemyController() = default;
    EnemyController(const EnemyController&) = delete;
    EnemyController& operator=(const EnemyController&) = delete;

    std::shared_ptr<EnemyModel> _model;

    // The guard's TrackPoint = point.
    virtual void updatePoint(const platform::Point& point);
    virtual void Delete();

    const engine::PropertyTable& propertyTable() const override;
};

} // namespace game
