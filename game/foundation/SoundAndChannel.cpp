#include "game/foundation/SoundAndChannel.hpp"

#include "engine/PropertyTable.hpp"

namespace game {

// The channel is read only: it is the running sound the entry follows.
const engine::PropertyTable& SoundAndChannel::propertyTable() const {
    static const engine::PropertyTable table(engine::Object::propertyTable(), {
        engine::valueField("Name", &SoundAndChannel::Name),
        engine::valueReadOnlyField("ch", &SoundAndChannel::ch),
    });
    return table;
}

} // namespace game
