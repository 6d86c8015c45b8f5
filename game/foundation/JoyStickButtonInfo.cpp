/*
 * Builds, copies, stores and checks single bindings. Copies go through DeepCopy, which gives each
 * copy its own axis record, so editing one binding's axes leaves the source alone. serialize and
 * unserialize mirror each other field by field, in the order Name, isAxis, AxisInfo, ButtonNum.
 * The validity checks combine the action name list with the axis record's own isValid.
 */
#include "game/foundation/JoyStickButtonInfo.hpp"

#include "engine/Graphic.hpp"
#include "engine/PropertyTable.hpp"
#include "game/foundation/SerialItems.hpp"

#include <algorithm>

namespace game {

JoyStickButtonInfo::JoyStickButtonInfo(std::string name, bool axis, std::shared_ptr<JoyStickAxisInfo> axisInfo,
                                       int buttonNum)
    : Name(std::move(name)), isAxis(axis), AxisInfo(std::move(axisInfo)), ButtonNum(buttonNum) {}

void JoyStickButtonInfo::DeepCopy(const JoyStickButtonInfo& other) {
    Name = other.Name;
    isAxis = other.isAxis;
    ButtonNum = other.ButtonNum;
    ButtonImage = other.ButtonImage;
    // A null axis record stays null; otherwise its four stored fields go into a new record, so the
    // two bindings never share one.
    AxisInfo = other.AxisInfo ? std::make_shared<JoyStickAxisInfo>(other.AxisInfo->AxisType, other.AxisInfo->AxisX,
                                                                   other.AxisInfo->AxisY, other.AxisInfo->AxisZ)
                              : nullptr;
}

std::shared_ptr<JoyStickButtonInfo> JoyStickButtonInfo::copyOf(const JoyStickButtonInfo* other) {
    // Starts from an unbound placeholder so that a null source still yields a usable binding.
    auto copy = std::make_shared<JoyStickButtonInfo>("Empty", false, nullptr, 0);
    if (other) copy->DeepCopy(*other);
    return copy;
}

platform::SerialValue JoyStickButtonInfo::serialize() const {
    return platform::SerialCustom{"JoyStickButtonInfo",
                                  {Name, isAxis, AxisInfo ? AxisInfo->serialize() : platform::SerialValue(),
                                   ButtonNum}};
}

std::shared_ptr<JoyStickButtonInfo> JoyStickButtonInfo::unserialize(const platform::SerialValue& value) {
    const auto* record = value.as<platform::SerialCustom>();
    if (!record || record->className != "JoyStickButtonInfo") return nullptr;
    SerialItems items(*record);
    std::string name = items.text(0);
    bool axis = items.flag(1);
    std::shared_ptr<JoyStickAxisInfo> axisInfo;
    // An axis record that is present but unreadable rejects the whole binding, rather than
    // dropping just the axes.
    if (const auto* stored = items.at(2); stored && !stored->isNull()) {
        axisInfo = JoyStickAxisInfo::unserialize(*stored);
        if (!axisInfo) return nullptr;
    }
    int button = items.integer(3);
    // Checked once after all four reads, so a wrong-kind value found in any of them rejects the
    // record.
    if (items.malformed()) return nullptr;
    return std::make_shared<JoyStickButtonInfo>(std::move(name), axis, std::move(axisInfo), button);
}

bool JoyStickButtonInfo::isActionName(std::string_view name) {
    return std::find(ActionNames.begin(), ActionNames.end(), name) != ActionNames.end();
}

bool JoyStickButtonInfo::isValidAction() const {
    if (!isActionName(Name)) return false;
    // An axis binding ignores ButtonNum and a button binding ignores AxisInfo; for a button
    // binding, ButtonNum 127 passes and 128 fails.
    if (isAxis) return AxisInfo && AxisInfo->isValid();
    return ButtonNum >= 0 && ButtonNum <= MaxButton;
}

bool JoyStickButtonInfo::isValidMovement() const {
    return Name == MoveName && isAxis && AxisInfo && AxisInfo->AxisType == "Double" && AxisInfo->isValid();
}

const engine::PropertyTable& JoyStickButtonInfo::propertyTable() const {
    static const engine::PropertyTable table(engine::Object::propertyTable(), {
        engine::valueField("Name", &JoyStickButtonInfo::Name),
        engine::field("isAxis", &JoyStickButtonInfo::isAxis),
        engine::valueField("AxisInfo", &JoyStickButtonInfo::AxisInfo),
        engine::field("ButtonNum", &JoyStickButtonInfo::ButtonNum),
        engine::valueField("ButtonImage", &JoyStickButtonInfo::ButtonImage),
    });
    return table;
}

} // namespace game
