#pragma once
// Keeps one boss and enters it into, or takes it out of, a list of guards.

#include <memory>
#include <vector>

#include "engine/Object.hpp"
#include "platform/EventDispatcher.hpp"

namespace game {

class BossModel;
class EnemyModel;

class BossController : public platform::EventDispatcher, public engine::Object {
    EF_CLASS(BossController, "game.play.BossController")
    explicit BossController(std::shared_ptr<BossModel> model) : _model(std::move(model)) {}

    std::shared_ptr<BossModel> _model;

    // Appends the boss to the list.
    void addEnemies(std::vector<std::shared_ptr<EnemyModel>>& list) const;
    // Removes the boss from the list (when present).
    void removeEnemies(std::vector<std::shared_ptr<EnemyModel>>& list) const;

    const engine::PropertyTable& propertyTable() const override;
};

} // namespace game
