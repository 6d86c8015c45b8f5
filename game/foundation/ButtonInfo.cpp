/*
 * Lists a pad action's Name as a value and its Changed and Remove flags as plain fields, by name.
 */
#include "game/foundation/ButtonInfo.hpp"

#include "engine/PropertyTable.hpp"

namespace game {

const engine::PropertyTable& ButtonInfo::propertyTable() const {
    static const engine::PropertyTable table(engine::Object::propertyTable(), {
        engine::valueField("Name", &ButtonInfo::Name),
        engine::field("Changed", &ButtonInfo::Changed),
        engine::field("Remove", &ButtonInfo::Remove),
    });
    return table;
}

} // namespace game
