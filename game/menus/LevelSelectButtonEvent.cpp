/*
 * Lists LevelNum by name as a writable member, on top of engine::Object's members.
 */
#include "game/menus/LevelSelectButtonEvent.hpp"

#include "engine/PropertyTable.hpp"

namespace game {

const engine::PropertyTable& LevelSelectButtonEvent::propertyTable() const {
    static const engine::PropertyTable table(engine::Object::propertyTable(), {
        engine::field("LevelNum", &LevelSelectButtonEvent::LevelNum),
    });
    return table;
}

} // namespace game
