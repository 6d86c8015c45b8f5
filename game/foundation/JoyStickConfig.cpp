/*
 * Holds the current binding set and rebuilds it from one of four fixed layouts. A layout operation
 * clears Buttons, creates a fresh binding for each action field from the layout table, and appends
 * those same objects to Buttons in action order. The fields and the list therefore share objects
 * until something replaces one of them. DeepCopy instead copies into fresh objects and leaves the
 * action fields untouched. The constructor relies on this order: it creates Buttons and
 * MovementStick first, then applies the Xbox layout.
 */
#include "game/foundation/JoyStickConfig.hpp"

#include "engine/PropertyTable.hpp"
#include "game/foundation/ComputedMember.hpp"

#include <algorithm>

namespace game {

// One default layout: per action (in ActionNames order) a button number, or a
// one-axis binding on `axis` when axis >= 0.
struct JoyStickConfig::Layout {
    // button is used only when axis is below 0.
    struct Binding {
        int button;
        int axis;
    };
    std::array<Binding, 12> bindings;
    // Copied into IgnoreAxis by applyLayout.
    std::vector<int> ignoreAxis;
    bool ignoreAxisForButtons;
};

namespace {
constexpr int kNoAxis = -1;
} // namespace

bool JoyStickConfig::isLayoutName(std::string_view name) {
    return std::find(LayoutNames.begin(), LayoutNames.end(), name) != LayoutNames.end();
}

JoyStickConfig::JoyStickConfig() {
    Buttons = std::make_shared<JoyStickButtonInfoList>();
    MovementStick = std::make_shared<JoyStickButtonInfo>(std::string(JoyStickButtonInfo::MoveName), true,
                                                         std::make_shared<JoyStickAxisInfo>("Double", 0, 1, -1));
    SetXboxButtons();
}

// index must be below 12 and follows ActionNames order, so index 6 is LeftTrigger.
std::shared_ptr<JoyStickButtonInfo>* JoyStickConfig::actionField(std::size_t index) {
    std::shared_ptr<JoyStickButtonInfo>* fields[] = {&ButtonDown, &ButtonRight,  &ButtonUp,    &ButtonLeft,
                                                      &LeftShoulder, &RightShoulder, &LeftTrigger, &RightTrigger,
                                                      &Select,     &Start,        &LeftAxis,    &RightAxis};
    return fields[index];
}

void JoyStickConfig::applyLayout(const Layout& layout) {
    // Clearing first keeps AddButtons from appending a second set of twelve after the old ones.
    DestoryButtons();
    IgnoreAxis = layout.ignoreAxis;
    IgnoreAxisForButtons = layout.ignoreAxisForButtons;
    for (std::size_t i = 0; i < layout.bindings.size(); ++i) {
        // Each call creates new objects, so bindings held from an earlier layout keep their old
        // values. For example, Xbox LeftTrigger {0, 2} becomes a Single axis binding on AxisX 2
        // with ButtonNum 0, and PS3 ButtonDown {14, -1} becomes a button binding on 14.
        const auto& b = layout.bindings[i];
        std::string name(JoyStickButtonInfo::ActionNames[i]);
        *actionField(i) = b.axis >= 0 ? std::make_shared<JoyStickButtonInfo>(
                                            name, true, std::make_shared<JoyStickAxisInfo>("Single", b.axis, -1, -1), 0)
                                      : std::make_shared<JoyStickButtonInfo>(name, false, nullptr, b.button);
    }
    AddButtons();
}

void JoyStickConfig::SetPS3Buttons() { applyLayout(layoutOf("PS3")); }
void JoyStickConfig::SetOuyaButtons() { applyLayout(layoutOf("Ouya")); }
void JoyStickConfig::SetXboxButtons() { applyLayout(layoutOf("Xbox")); }
void JoyStickConfig::SetLogitechButtons() { applyLayout(layoutOf("Logitech")); }

// Names are matched exactly, so a name differing only in case returns false; ControllerType is not
// touched here.
bool JoyStickConfig::SetLayout(std::string_view name) {
    if (name == "Ouya") SetOuyaButtons();
    else if (name == "Xbox") SetXboxButtons();
    else if (name == "PS3") SetPS3Buttons();
    else if (name == "Logitech") SetLogitechButtons();
    else return false;
    return true;
}

void JoyStickConfig::DestoryButtons() {
    // An existing list object is kept, so holders of the Buttons pointer see the new bindings; a
    // missing list is created.
    if (Buttons) Buttons->clear();
    else Buttons = std::make_shared<JoyStickButtonInfoList>();
}

void JoyStickConfig::AddButtons() {
    // Pushes the field pointers themselves, not copies.
    for (std::size_t i = 0; i < JoyStickButtonInfo::ActionNames.size(); ++i) Buttons->push(*actionField(i));
}

void JoyStickConfig::DeepCopy(const JoyStickConfig& other) {
    // MovementStick is changed in place so that its holders see the new values; when other has
    // none, this keeps its own unchanged.
    if (other.MovementStick) {
        if (!MovementStick) MovementStick = std::make_shared<JoyStickButtonInfo>("Empty", false, nullptr, 0);
        MovementStick->DeepCopy(*other.MovementStick);
    }
    // A new list replaces Buttons, so the action fields still point at the old bindings, which no
    // longer appear in Buttons.
    Buttons = JoyStickButtonInfoList::copyOf(other.Buttons.get());
    Player1 = other.Player1;
    Tolerance = other.Tolerance;
    // IgnoreAxis is emptied here and refilled at the end, so other's axes replace the old ones
    // rather than merging with them.
    IgnoreAxis.clear();
    IgnoreAxisForButtons = other.IgnoreAxisForButtons;
    ControllerType = other.ControllerType;
    _useController = other._useController;
    ControllerChanged = other.ControllerChanged;
    IgnoreAxis.insert(IgnoreAxis.end(), other.IgnoreAxis.begin(), other.IgnoreAxis.end());
}

bool JoyStickConfig::set_UseController(bool value) {
    // Only a real change raises the flag, and nothing here lowers it.
    if (value != _useController) ControllerChanged = true;
    _useController = value;
    return value;
}

std::shared_ptr<JoyStickButtonInfo> JoyStickConfig::findButton(std::string_view name) const {
    if (!Buttons) return nullptr;
    // Null entries are skipped, and the first match wins when two bindings share a name.
    for (const auto& binding : *Buttons)
        if (binding && binding->Name == name) return binding;
    return nullptr;
}

// Pad button and axis numbers of the four layouts.
const JoyStickConfig::Layout& JoyStickConfig::layoutOf(std::string_view name) {
    // Action order: ButtonDown, ButtonRight, ButtonUp, ButtonLeft, LeftShoulder,
    // RightShoulder, LeftTrigger, RightTrigger, Select, Start, LeftAxis, RightAxis.
    static const JoyStickConfig::Layout xbox{
        {{{0, kNoAxis}, {1, kNoAxis}, {2, kNoAxis}, {3, kNoAxis}, {4, kNoAxis}, {5, kNoAxis},
          {0, 2}, {0, 2}, {6, kNoAxis}, {7, kNoAxis}, {8, kNoAxis}, {9, kNoAxis}}},
        {},
        false};
    static const JoyStickConfig::Layout ps3{
        {{{14, kNoAxis}, {13, kNoAxis}, {12, kNoAxis}, {15, kNoAxis}, {10, kNoAxis}, {11, kNoAxis},
          {8, kNoAxis}, {9, kNoAxis}, {0, kNoAxis}, {3, kNoAxis}, {1, kNoAxis}, {2, kNoAxis}}},
        {},
        true};
    static const JoyStickConfig::Layout logitech{
        {{{1, kNoAxis}, {2, kNoAxis}, {3, kNoAxis}, {0, kNoAxis}, {4, kNoAxis}, {5, kNoAxis},
          {6, kNoAxis}, {7, kNoAxis}, {8, kNoAxis}, {9, kNoAxis}, {10, kNoAxis}, {11, kNoAxis}}},
        {},
        true};
    static const JoyStickConfig::Layout ouya{
        {{{0, kNoAxis}, {3, kNoAxis}, {2, kNoAxis}, {1, kNoAxis}, {12, kNoAxis}, {13, kNoAxis},
          {2, kNoAxis}, {5, kNoAxis}, {6, kNoAxis}, {14, kNoAxis}, {6, kNoAxis}, {7, kNoAxis}}},
        {2, 5},
        true};
    // Any name other than these three, including an empty one, gives the Xbox layout.
    if (name == "PS3") return ps3;
    if (name == "Logitech") return logitech;
    if (name == "Ouya") return ouya;
    return xbox;
}

const engine::PropertyTable& JoyStickConfig::propertyTable() const {
    using T = JoyStickConfig;
    using engine::valueField;
    // Built once on first call. MovementStick and Buttons are declared not null, and UseController
    // goes through the getter and setter, so a change made by name raises ControllerChanged.
    static const engine::PropertyTable table(engine::Object::propertyTable(), {
        notNull("MovementStick", &T::MovementStick),
        notNull("Buttons", &T::Buttons),
        valueField("ButtonDown", &T::ButtonDown),
        valueField("ButtonRight", &T::ButtonRight),
        valueField("ButtonUp", &T::ButtonUp),
        valueField("ButtonLeft", &T::ButtonLeft),
        valueField("LeftShoulder", &T::LeftShoulder),
        valueField("RightShoulder", &T::RightShoulder),
        valueField("LeftTrigger", &T::LeftTrigger),
        valueField("RightTrigger", &T::RightTrigger),
        valueField("Select", &T::Select),
        valueField("Start", &T::Start),
        valueField("LeftAxis", &T::LeftAxis),
        engine::field("IgnoreAxisForButtons", &T::IgnoreAxisForButtons),
        valueField("RightAxis", &T::RightAxis),
        engine::field("Tolerance", &T::Tolerance),
        engine::field("Player1", &T::Player1),
        valueField("ControllerType", &T::ControllerType),
        engine::field("ControllerChanged", &T::ControllerChanged),
        engine::field("_useController", &T::_useController),
        valueField("IgnoreAxis", &T::IgnoreAxis),
        engine::property("UseController", &T::get_UseController, &T::set_UseController),
    });
    return table;
}

} // namespace game
