#pragma once
// One binding: the action `Name` (one of ActionNames, or "Move" for the movement
// stick) on a pad button (ButtonNum) or, when isAxis, on the axes of AxisInfo.

#include "game/foundation/JoyStickAxisInfo.hpp"
#include "game/foundation/PadAction.hpp"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Graphic;
}

namespace game {

class JoyStickButtonInfo : public engine::Object {
    EF_CLASS(JoyStickButtonInfo, "game.foundation.JoyStickButtonInfo")
    // The twelve bindable actions, in the order bindings are listed.
    static constexpr std::array<std::string_view, 12> ActionNames = {
        PadAction::ButtonDown,  PadAction::ButtonRight,  PadAction::ButtonUp,     PadAction::ButtonLeft,
        PadAction::LeftShoulder, PadAction::RightShoulder, PadAction::LeftTrigger, PadAction::RightTrigger,
        PadAction::Select,      PadAction::Start,        PadAction::LeftAxis,     PadAction::RightAxis};
    static constexpr std::string_view MoveName = PadAction::Move;
    // Button numbers a binding may name.
    static constexpr int MaxButton = 127;

    JoyStickButtonInfo(std::string name, bool axis, std::shared_ptr<JoyStickAxisInfo> axisInfo, int buttonNum = 0);
    virtual ~JoyStickButtonInfo() = default;

    std::string Name;
    bool isAxis;
    std::shared_ptr<JoyStickAxisInfo> AxisInfo;
    int ButtonNum;
    // The glyph the configuration screen last drew for this binding; a cache, not stored.
    std::shared_ptr<engine::Graphic> ButtonImage;

    // Becomes equal to `other`, with an axis record of its own (a fresh copy whose
    // LastChange is other's AxisX). Shares other's ButtonImage.
    virtual void DeepCopy(const JoyStickButtonInfo& other);
    // The same from a binding that may be missing (a damaged saved record): false, and
    // nothing changed, when it is.
    bool DeepCopy(const std::shared_ptr<JoyStickButtonInfo>& other) {
        if (!other) return false;
        DeepCopy(*other);
        return true;
    }
    // A new binding equal to `other` (see DeepCopy); a new unbound "Empty" one when
    // other is null.
    static std::shared_ptr<JoyStickButtonInfo> copyOf(const JoyStickButtonInfo* other);

    // Stored form: class "JoyStickButtonInfo" writing Name, isAxis, AxisInfo (or null),
    // ButtonNum.
    virtual platform::SerialValue serialize() const;
    // Reads the stored form back (missing values: empty name, false, no axis record, 0).
    // Null when the value is not a binding or holds a value of the wrong kind.
    static std::shared_ptr<JoyStickButtonInfo> unserialize(const platform::SerialValue& value);

    static bool isActionName(std::string_view name);
    // A binding of one of the twelve actions, to a button in 0..MaxButton or to a valid
    // axis record.
    bool isValidAction() const;
    // A movement binding: "Move", on a valid two-axis record.
    bool isValidMovement() const;

    const engine::PropertyTable& propertyTable() const override;
};

} // namespace game
