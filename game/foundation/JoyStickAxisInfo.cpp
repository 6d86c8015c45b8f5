/*
 * Stores one axis binding: a type name and up to three axis indices. It is saved as a custom
 * record holding type, X, Y and Z in that order and read back the same way. LastChange starts at
 * AxisX and is not saved.
 */
#include "game/foundation/JoyStickAxisInfo.hpp"

#include "engine/PropertyTable.hpp"
#include "game/foundation/SerialItems.hpp"

namespace game {

JoyStickAxisInfo::JoyStickAxisInfo(std::string axisType, int axisX, int axisY, int axisZ)
    : AxisType(std::move(axisType)), AxisX(axisX), AxisY(axisY), AxisZ(axisZ), LastChange(axisX) {}

platform::SerialValue JoyStickAxisInfo::serialize() const {
    return platform::SerialCustom{"JoyStickAxisInfo", {AxisType, AxisX, AxisY, AxisZ}};
}

// Returns null for a non-record value, another class name or any malformed item. All four items
// are read before malformed is checked once.
std::shared_ptr<JoyStickAxisInfo> JoyStickAxisInfo::unserialize(const platform::SerialValue& value) {
    const auto* record = value.as<platform::SerialCustom>();
    if (!record || record->className != "JoyStickAxisInfo") return nullptr;
    SerialItems items(*record);
    std::string type = items.text(0);
    int x = items.integer(1);
    int y = items.integer(2);
    int z = items.integer(3);
    if (items.malformed()) return nullptr;
    return std::make_shared<JoyStickAxisInfo>(std::move(type), x, y, z);
}

bool JoyStickAxisInfo::isValid() const {
    // Every axis must lie between -1 and MaxAxis. "Single" also needs X at 0 or above, "Double"
    // accepts -1 axes, and any other type is invalid.
    auto inRange = [](int axis) { return axis >= -1 && axis <= MaxAxis; };
    if (!inRange(AxisX) || !inRange(AxisY) || !inRange(AxisZ)) return false;
    if (AxisType == "Single") return AxisX >= 0;
    return AxisType == "Double";
}

const engine::PropertyTable& JoyStickAxisInfo::propertyTable() const {
    static const engine::PropertyTable table(engine::Object::propertyTable(), {
        engine::valueField("AxisType", &JoyStickAxisInfo::AxisType),
        engine::field("AxisX", &JoyStickAxisInfo::AxisX),
        engine::field("AxisY", &JoyStickAxisInfo::AxisY),
        engine::field("AxisZ", &JoyStickAxisInfo::AxisZ),
        engine::field("LastChange", &JoyStickAxisInfo::LastChange),
    });
    return table;
}

} // namespace game
