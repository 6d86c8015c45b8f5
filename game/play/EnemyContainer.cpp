#include "game/play/EnemyContainer.hpp"

#include "engine/PropertyTable.hpp"

namespace game {

// Read only: the level added the guard to its scene with these three, and its
// collisions and teardown go through them.
const engine::PropertyTable& EnemyContainer::propertyTable() const {
    static const engine::PropertyTable table(engine::Object::propertyTable(), {
        engine::valueReadOnlyField("Model", &EnemyContainer::Model),
        engine::valueReadOnlyField("Controller", &EnemyContainer::Controller),
        engine::valueReadOnlyField("View", &EnemyContainer::View),
    });
    return table;
}

} // namespace game
