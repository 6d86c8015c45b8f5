#pragma once
// Which axis or axes of a pad a binding uses: "Single" (a trigger: AxisX) or "Double"
// (a stick: AxisX horizontal, AxisY vertical). -1 stands for no axis.

#include "engine/Object.hpp"
#include "platform/SerialValue.hpp"

#include <memory>
#include <string>

namespace game {

class JoyStickAxisInfo : public engine::Object {
    EF_CLASS(JoyStickAxisInfo, "game.foundation.JoyStickAxisInfo")
    // Axis numbers a binding may name (the platform reports at most 16 per pad).
    static constexpr int MaxAxis = 15;

    explicit JoyStickAxisInfo(std::string axisType, int axisX = -1, int axisY = -1, int axisZ = -1);
    virtual ~JoyStickAxisInfo() = default;

    std::string AxisType;
    int AxisX;
    int AxisY;
    int AxisZ;
    // The axis the configuration screen saw last while learning a stick; not stored.
    int LastChange;

    // Stored form: class "JoyStickAxisInfo" writing AxisType, AxisX, AxisY, AxisZ.
    virtual platform::SerialValue serialize() const;
    // Reads the stored form back (missing numbers read as 0, a missing type as empty,
    // LastChange = AxisX). Null when the value is not an axis record or holds a
    // value of the wrong kind.
    static std::shared_ptr<JoyStickAxisInfo> unserialize(const platform::SerialValue& value);

    // A known type whose axis numbers lie in -1..MaxAxis (a "Single" needs its AxisX).
    bool isValid() const;

    const engine::PropertyTable& propertyTable() const override;
};

} // namespace game
