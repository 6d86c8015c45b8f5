// The saved record's members by name.

#include "game/foundation/SaveData.hpp"

#include "engine/PropertyTable.hpp"
#include "game/foundation/ComputedMember.hpp"
#include "platform/Serializer.hpp"

namespace game {

// SavedInfo, the open storage object, reads as a record of its name and its data (each
// stored value as the serializer's text of it), read only: Load opens it and Save
// writes through it.
const engine::PropertyTable& SaveData::propertyTable() const {
    using T = SaveData;
    static const engine::PropertyTable table(engine::Object::propertyTable(), {
        engine::field("MaxLevel", &T::MaxLevel),
        engine::field("LastLevel", &T::LastLevel),
        engine::valueField("Scores", &T::Scores),
        engine::valueField("Buttons", &T::Buttons),
        engine::valueField("ControllerType", &T::ControllerType),
        engine::valueField("MovementStick", &T::MovementStick),
        computedMember<T, engine::FieldValue>("SavedInfo", [](const T& s) -> engine::FieldValue {
            if (!s.SavedInfo) return {};
            engine::FieldMap data;
            for (const platform::SerialField& f : s.SavedInfo->data())
                data.entries.emplace(f.name, platform::Serializer::run(f.value));
            return engine::FieldMap{{"name", s.SavedInfo->name()}, {"data", data}};
        }),
    });
    return table;
}

} // namespace game
