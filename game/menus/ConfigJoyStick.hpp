#pragma once
// The controller configuration screen: pick a pad layout, rebind five actions to pad
// buttons or axes, choose the two axes of the movement stick, see which pad is in use,
// and leave with Save or Cancel.
//
// One object lives for the run (Constants::JoystickMenu). A level shows it over the
// pause menu: it adds the screen entity to its scene, then calls Load(stage, scene),
// which queues the fourteen rows, keeps an undo copy in Constants::TempConfig and
// starts listening to the stage's keys and pad events; UnLoad(scene) reverses that.
// While shown, the level calls updateMenu() once per step instead of stepping the pause
// menu. The screen edits Constants::StickConfig in place and never saves: it dispatches
// "Save" or "Cancel" on itself and the level writes the record or restores TempConfig.
//
// The rows answer the mouse through "click", which the screen dispatches on a row itself
// when a forwarded "mouseUp" (MouseForwarding) reaches it.
//
// IsOpen() is true from Load to UnLoad, at once (InArea follows only when the scene
// applies its lists): input owners use it to keep the screen's input from the menu
// beneath.
//
// Bindings shown and captured are only the validated ones held by StickConfig; a
// binding whose numbers are out of range shows as text, never indexes a table.
// Works without Constants::StickConfig (rows stay empty, captures do nothing).
//
// Navigation grid ButtonLayout (grid row, then column; a cell past a row's end is empty):
//   0 Movement | 1 Jump, Start | 2 Interface (X), Restart | 3 Toggle Time (Z)
//   4 Save, Cancel | 5 Ouya, Xbox, PS3, Logitech

#include "engine/graphics/Image.hpp"
#include "game/foundation/CustomEntity.hpp"
#include "game/foundation/HeldKeys.hpp"
#include "game/foundation/HighlightTextEntity.hpp"
#include "game/foundation/JoyStickButtonInfo.hpp"
#include "game/foundation/JoyStickController.hpp"
#include "platform/JoystickEvent.hpp"
#include "platform/KeyboardEvent.hpp"
#include "platform/Point.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace game {

class CustomJoyStickEvent;

class ConfigJoyStick : public CustomEntity {
    EF_CLASS(ConfigJoyStick, "game.menus.ConfigJoyStick")
public:
    static constexpr const char* SAVE = "Save";
    static constexpr const char* CANCEL = "Cancel";
    static constexpr const char* HintIdle = "Press Jump or Enter\n To Set Movement";
    static constexpr const char* HintCapture = "Move Joystick \nyou want for movement\nPress Jump or Enter to save";
    // The slot row before any pad has pressed a button, moved an axis or rolled a ball.
    static constexpr const char* NoPadYet = "Controller Slot: none yet, press a button on your pad";
    // Steps a held direction waits before it steps again.
    static constexpr int RepeatSteps = 20;
    // Axes numbered this or higher are never taken.
    static constexpr int MaxCaptureAxes = 16;

    ConfigJoyStick();
    ~ConfigJoyStick() override;

    std::shared_ptr<HighlightTextEntity> MoveButton;
    std::shared_ptr<HighlightTextEntity> MoveHelperButton;
    std::shared_ptr<HighlightTextEntity> CurrentContollerButton;
    std::shared_ptr<HighlightTextEntity> ButtonDown;
    std::shared_ptr<HighlightTextEntity> ButtonRight;
    std::shared_ptr<HighlightTextEntity> ButtonLeft;
    std::shared_ptr<HighlightTextEntity> ButtonStart;
    std::shared_ptr<HighlightTextEntity> ButtonSelect;
    std::shared_ptr<HighlightTextEntity> OKButton;
    std::shared_ptr<HighlightTextEntity> CancelButton;
    std::shared_ptr<HighlightTextEntity> OuyaButton;
    std::shared_ptr<HighlightTextEntity> XboxButton;
    std::shared_ptr<HighlightTextEntity> PS3Button;
    std::shared_ptr<HighlightTextEntity> LogitechButton;
    // The current row.
    std::shared_ptr<HighlightTextEntity> CurrentButton;
    // "Normal", or "Movement" while the movement stick is being captured.
    std::string InputState = "Normal";
    // The fourteen rows, in the order they are added to a scene.
    std::vector<std::shared_ptr<HighlightTextEntity>> Buttons;
    // The stage listened to (borrowed); null while not loaded.
    platform::EventDispatcher* MainStage = nullptr;
    // Last accepted value of each pad axis; kept between showings.
    std::vector<double> AxisInfo;
    // Grid position of the current row: x column, y grid row.
    platform::Point CurrentSelected;
    // The screen's own source of pad actions (not Constants::JoyStick).
    std::shared_ptr<JoyStickController> JoyStick;
    // False after Load until the first updateMenu.
    bool Loaded = false;
    std::vector<std::vector<std::shared_ptr<HighlightTextEntity>>> ButtonLayout;
    // Highest column index of the grid.
    int MaxX = 3;
    // The stick or hat position: latest, and as the previous direction check saw it.
    std::optional<platform::Point> JoyDirection;
    std::optional<platform::Point> JoyLastDirection;
    // Auto-repeat clock: counts down once per step, reset by each step taken.
    int SinceLastDirection = 0;

    // One step of the screen while shown: the current row pulses, the held direction
    // repeats.
    virtual void updateMenu();
    virtual void onHatMove(platform::JoystickEvent& event) {}
    virtual void onButtonUp(platform::JoystickEvent& event) {}
    // Shows a binding in a row: label, dots and the layout's glyph, or the value as text.
    virtual void updateText(HighlightTextEntity* row, JoyStickButtonInfo* binding);
    // Pad slot, then a button capture on an action row.
    virtual void onButtonDown(platform::JoystickEvent& event);
    virtual void onBallMove(platform::JoystickEvent& event);
    // Makes the pad the player's and shows "Controller Slot: " device + 1.
    virtual void updatePlayerSlot(int device);
    // Auto-repeat clock and direction check (once per step).
    virtual void UpdateJoyStick();
    // Turns a stick or hat position into at most one grid step.
    virtual void UpdateJoyDirection(const std::optional<platform::Point>& point);
    // Confirms the current row.
    virtual void Enter();
    virtual void onJoyStick(CustomJoyStickEvent& event);
    // Pad slot, then an axis capture.
    virtual void onJoyAxis(platform::JoystickEvent& event);
    // Key 14 capture, then the arrows and Enter.
    virtual void onKeyDown(platform::KeyboardEvent& event);
    virtual void GoLeft();
    virtual void GoUp();
    virtual void UnLoad(engine::Scene& scene);
    virtual void onCancelClick(platform::Event& event);
    virtual void onSaveClick(platform::Event& event);
    virtual void onLogitechClick(platform::Event& event);
    virtual void onPS3Click(platform::Event& event);
    virtual void onXboxClick(platform::Event& event);
    virtual void onOuyaClick(platform::Event& event);
    // Layout switches: the layout's default bindings (movement kept), rows refreshed.
    virtual void XboxClicked();
    virtual void LogitechClicked();
    virtual void PS3Clicked();
    // Refreshes every row from StickConfig.
    virtual void updateButtons();
    virtual void OuyaClicked();
    // A "click" on an action row makes that row current.
    virtual void onButtonClick(platform::Event& event);
    virtual void GoRight();
    virtual void GoDown();
    // `held`: the keys already down when the screen opens (the one that opened it
    // among them); they act on the screen only from their next press.
    virtual void Load(platform::EventDispatcher* stage, engine::Scene& scene, const HeldKeys& held = {});

    bool IsOpen() const { return _open; }
    int get_MaxX() const { return MaxX; }
    // The binding a row shows and captures into: the first of StickConfig's bindings
    // with the row's TextId, or the movement binding for "Move"; null otherwise.
    std::shared_ptr<JoyStickButtonInfo> bindingOf(const HighlightTextEntity& row) const;

    const engine::PropertyTable& propertyTable() const override;

private:
    std::shared_ptr<HighlightTextEntity> makeRow(double width, double height, double x, double y,
                                                 const std::string& textId, const std::string& name,
                                                 int multipleValue);
    void showHint(const std::string& text);
    void leaveCapture();
    // "Controller Slot: " device + 1, or NoPadYet for no device (below 0).
    void showPlayerSlot(int device);
    void switchLayout(const char* name);
    // Puts the tinted plate under the row of StickConfig's layout; hides it for an
    // unknown layout.
    void markLayout();
    template <class Scan> void move(const platform::Point& offset, Scan scan);
    void stepToward(const std::string& direction);
    void send(const char* type);
    void removeStageListeners();
    // A stage key-down: onKeyDown for a new press; the platform's repeats of a held
    // key are not one.
    void keyDown(platform::KeyboardEvent& event);

    // Pixels between a row's box and the plate drawn under it.
    static constexpr int PlateInset = 8;

    bool _open = false;
    std::shared_ptr<engine::graphics::Image> _layoutMark;
    std::vector<platform::ListenerId> _stageListeners;
    // The stage's keys held while the screen is open.
    HeldKeys _keysHeld;
    platform::ListenerId _joyListener = 0;
    // Lets stage listeners outlive the screen safely.
    std::shared_ptr<ConfigJoyStick*> _self;
};

} // namespace game
