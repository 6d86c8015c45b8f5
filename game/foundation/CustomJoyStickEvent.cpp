/*
 * Lists the event's Action, Up and Direction by name, on top of the base Object members, so a
 * controller action can be read field by field.
 */
#include "game/foundation/CustomJoyStickEvent.hpp"

#include "engine/PropertyTable.hpp"

namespace game {

const engine::PropertyTable& CustomJoyStickEvent::propertyTable() const {
    static const engine::PropertyTable table(engine::Object::propertyTable(), {
        engine::valueField("Action", &CustomJoyStickEvent::Action),
        engine::field("Up", &CustomJoyStickEvent::Up),
        engine::valueField("Direction", &CustomJoyStickEvent::Direction),
    });
    return table;
}

} // namespace game
