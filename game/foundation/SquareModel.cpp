/*
 * Lists the hit box's four values by name, each read and written directly on its field, after the
 * base object's members.
 */
#include "game/foundation/SquareModel.hpp"

#include "engine/PropertyTable.hpp"

namespace game {

const engine::PropertyTable& SquareModel::propertyTable() const {
    static const engine::PropertyTable table(engine::Object::propertyTable(), {
        engine::field("width", &SquareModel::width),
        engine::field("height", &SquareModel::height),
        engine::field("xPos", &SquareModel::xPos),
        engine::field("yPos", &SquareModel::yPos),
    });
    return table;
}

} // namespace game
