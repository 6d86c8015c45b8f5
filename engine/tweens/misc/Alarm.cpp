/*
 * Registers the alarm's elapsed, duration and remaining time by name as read-only entries after
 * the tween's own, so they can be read but not written.
 */
#include "engine/tweens/misc/Alarm.hpp"

#include "engine/PropertyTable.hpp"

namespace engine::tweens::misc {

const PropertyTable& Alarm::propertyTable() const {
    static const PropertyTable table(Tween::propertyTable(), {
        readOnly("elapsed", &Alarm::get_elapsed),
        readOnly("duration", &Alarm::get_duration),
        readOnly("remaining", &Alarm::get_remaining),
    });
    return table;
}

} // namespace engine::tweens::misc
