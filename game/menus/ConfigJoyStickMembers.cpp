// The controller configuration screen's members by name.

#include "game/menus/ConfigJoyStick.hpp"

#include "engine/PropertyTable.hpp"

namespace game {

// The rows, the lists and grid that hold them, the current row, the screen's own pad
// source and the stage it listens to are read only: the screen keeps them in step
// with the scene and its listeners, and dereferences them without a check. The grid's
// width is read only too: navigation scans it.
const engine::PropertyTable& ConfigJoyStick::propertyTable() const {
    using engine::valueReadOnlyField;
    static const engine::PropertyTable table(CustomEntity::propertyTable(), {
        valueReadOnlyField("MoveButton", &ConfigJoyStick::MoveButton),
        valueReadOnlyField("MoveHelperButton", &ConfigJoyStick::MoveHelperButton),
        valueReadOnlyField("CurrentContollerButton", &ConfigJoyStick::CurrentContollerButton),
        valueReadOnlyField("ButtonDown", &ConfigJoyStick::ButtonDown),
        valueReadOnlyField("ButtonRight", &ConfigJoyStick::ButtonRight),
        valueReadOnlyField("ButtonLeft", &ConfigJoyStick::ButtonLeft),
        valueReadOnlyField("ButtonStart", &ConfigJoyStick::ButtonStart),
        valueReadOnlyField("ButtonSelect", &ConfigJoyStick::ButtonSelect),
        valueReadOnlyField("OKButton", &ConfigJoyStick::OKButton),
        valueReadOnlyField("CancelButton", &ConfigJoyStick::CancelButton),
        valueReadOnlyField("OuyaButton", &ConfigJoyStick::OuyaButton),
        valueReadOnlyField("XboxButton", &ConfigJoyStick::XboxButton),
        valueReadOnlyField("PS3Button", &ConfigJoyStick::PS3Button),
        valueReadOnlyField("LogitechButton", &ConfigJoyStick::LogitechButton),
        valueReadOnlyField("CurrentButton", &ConfigJoyStick::CurrentButton),
        engine::valueField("InputState", &ConfigJoyStick::InputState),
        valueReadOnlyField("Buttons", &ConfigJoyStick::Buttons),
        valueReadOnlyField("MainStage", &ConfigJoyStick::MainStage),
        engine::valueField("AxisInfo", &ConfigJoyStick::AxisInfo),
        engine::valueField("CurrentSelected", &ConfigJoyStick::CurrentSelected),
        valueReadOnlyField("JoyStick", &ConfigJoyStick::JoyStick),
        engine::field("Loaded", &ConfigJoyStick::Loaded),
        valueReadOnlyField("ButtonLayout", &ConfigJoyStick::ButtonLayout),
        engine::readOnly("MaxX", &ConfigJoyStick::get_MaxX),
        // The direction the screen's pad source last gave and its auto-repeat clock, kept
        // here rather than on that source.
        engine::valueField("JoyDirection", &ConfigJoyStick::JoyDirection),
        engine::valueField("JoyLastDirection", &ConfigJoyStick::JoyLastDirection),
        engine::field("SinceLastDirection", &ConfigJoyStick::SinceLastDirection),
    });
    return table;
}

} // namespace game
