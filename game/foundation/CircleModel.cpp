/*
 * Exposes the circle's radius and centre as three plain fields by name, in a table built once and
 * shared by every instance.
 */
#include "game/foundation/CircleModel.hpp"

#include "engine/PropertyTable.hpp"

namespace game {

const engine::PropertyTable& CircleModel::propertyTable() const {
    static const engine::PropertyTable table(engine::Object::propertyTable(), {
        engine::field("radius", &CircleModel::radius),
        engine::field("xPos", &CircleModel::xPos),
        engine::field("yPos", &CircleModel::yPos),
    });
    return table;
}

} // namespace game
