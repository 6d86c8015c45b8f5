/*
 * Registers the four bounds as writable members by name on top of engine::Object's table, which is
 * built once and shared by every instance.
 */
#include "game/tiles/CustomLimits.hpp"

#include "engine/PropertyTable.hpp"

namespace game {

const engine::PropertyTable& CustomLimits::propertyTable() const {
    static const engine::PropertyTable table(engine::Object::propertyTable(), {
        engine::field("Top", &CustomLimits::Top),
        engine::field("Bottom", &CustomLimits::Bottom),
        engine::field("Right", &CustomLimits::Right),
        engine::field("Left", &CustomLimits::Left),
    });
    return table;
}

} // namespace game
