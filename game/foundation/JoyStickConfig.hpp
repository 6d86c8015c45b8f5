#pragma once
// The current controller bindings and the settings every reader of pad input shares:
// the dead zone, the pad that counts, whether the player uses a pad at all.
// A new configuration holds the Xbox layout with no layout named in ControllerType.
// Readers go through Buttons and MovementStick; the twelve action fields only hold the
// bindings the last layout operation made.
//
// Members by name: every field; MovementStick and Buttons take a binding and a list,
// never null (every reader of pad input goes through them), and UseController is its
// property.

#include "game/foundation/JoyStickButtonInfo.hpp"
#include "game/foundation/JoyStickButtonInfoList.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class JoyStickConfig : public engine::Object {
    EF_CLASS(JoyStickConfig, "game.foundation.JoyStickConfig")
    // The four layouts by name, in the order start-up compares them.
    static constexpr std::array<std::string_view, 4> LayoutNames = {"Ouya", "Xbox", "PS3", "Logitech"};
    static bool isLayoutName(std::string_view name);

    JoyStickConfig();
    virtual ~JoyStickConfig() = default;

    std::shared_ptr<JoyStickButtonInfo> MovementStick;
    std::shared_ptr<JoyStickButtonInfoList> Buttons;
    std::shared_ptr<JoyStickButtonInfo> ButtonDown;
    std::shared_ptr<JoyStickButtonInfo> ButtonRight;
    std::shared_ptr<JoyStickButtonInfo> ButtonUp;
    std::shared_ptr<JoyStickButtonInfo> ButtonLeft;
    std::shared_ptr<JoyStickButtonInfo> LeftShoulder;
    std::shared_ptr<JoyStickButtonInfo> RightShoulder;
    std::shared_ptr<JoyStickButtonInfo> LeftTrigger;
    std::shared_ptr<JoyStickButtonInfo> RightTrigger;
    std::shared_ptr<JoyStickButtonInfo> Select;
    std::shared_ptr<JoyStickButtonInfo> Start;
    std::shared_ptr<JoyStickButtonInfo> LeftAxis;
    // The configuration screen never binds an axis to an action while true.
    bool IgnoreAxisForButtons = false;
    std::shared_ptr<JoyStickButtonInfo> RightAxis;
    // Dead zone of the stick direction: smaller components count as 0.
    double Tolerance = 0.25;
    // Device number of the pad whose state counts; -1 before any pad was seen.
    int Player1 = -1;
    // The chosen layout name, or empty. Layout operations leave it alone.
    std::string ControllerType;
    // Set when UseController changes; the level clears it.
    bool ControllerChanged = false;
    bool _useController = false;
    // Axes the configuration screen ignores while learning a binding.
    std::vector<int> IgnoreAxis;

    // Replace the bindings with one default layout.
    virtual void SetPS3Buttons();
    virtual void SetOuyaButtons();
    virtual void SetXboxButtons();
    virtual void SetLogitechButtons();
    // The layout operation of that name; false (nothing changed) for another name.
    bool SetLayout(std::string_view name);
    // Empties Buttons (the list object stays).
    virtual void DestoryButtons();
    // Appends the twelve action fields to Buttons in action order.
    virtual void AddButtons();
    // Becomes a copy of other: MovementStick updated in place, a new Buttons list of
    // fresh copies; the action fields are not copied.
    virtual void DeepCopy(const JoyStickConfig& other);
    virtual bool set_UseController(bool value);
    virtual bool get_UseController() const { return _useController; }

    // The first binding in Buttons with that name; null when none.
    std::shared_ptr<JoyStickButtonInfo> findButton(std::string_view name) const;

    const engine::PropertyTable& propertyTable() const override;

private:
    struct Layout;
    static const Layout& layoutOf(std::string_view name);
    void applyLayout(const Layout& layout);
    std::shared_ptr<JoyStickButtonInfo>* actionField(std::size_t index);
};

} // namespace game
