/*
 * Runs the controller configuration screen, editing the pad bindings held by
 * Constants::StickConfig in place. The constructor builds the rows, the navigation grid and the
 * plates under them. Load adds the rows to a scene and registers stage listeners, which reach the
 * screen only through a weak pointer to _self. Pad button and axis events write into whichever
 * binding bindingOf finds for the current row. Arrow keys, the stick and the hat move over
 * ButtonLayout, while Enter and clicks switch layouts or dispatch Save and Cancel. Enter and
 * button captures wait for the first updateMenu after Load, which sets Loaded.
 */
#include "game/menus/ConfigJoyStick.hpp"

#include "engine/Scene.hpp"
#include "engine/graphics/Image.hpp"
#include "engine/graphics/Text.hpp"
#include "engine/utils/Key.hpp"
#include "game/foundation/Constants.hpp"
#include "game/foundation/CustomJoyStickEvent.hpp"
#include "game/foundation/Direction.hpp"
#include "game/foundation/HelperMethods.hpp"
#include "game/foundation/JoyStickConfig.hpp"
#include "game/foundation/PadAction.hpp"
#include "platform/MouseEvent.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

namespace {

using engine::Key;
// The key code the screen binds as pad button 14.
constexpr int KeyCapture = 14;

// Returning a reference to a static empty string keeps the reference valid without a config. An
// empty name matches no layout, so glyphOf then yields null.
const std::string& layoutName() {
    static const std::string none;
    return Constants::StickConfig ? Constants::StickConfig->ControllerType : none;
}

// The glyph of a binding on the layout: the picture of the button or stick, or, for a
// button the layout has no picture of, the text glyph of its number (as the Logitech
// pads' buttons always are: they carry printed numbers). Null where the layout has no
// glyph at all (no layout, a one-axis binding outside the Xbox layout, a Logitech axis).
std::shared_ptr<engine::graphics::Image> glyphOf(const JoyStickButtonInfo& binding, const std::string& layout) {
    // Button bindings pick a converter by layout name; any other name, empty included, gives no
    // glyph.
    if (!binding.isAxis) {
        if (layout == "Ouya") return HelperMethods::ConvertToOuyaButton(binding.ButtonNum);
        if (layout == "Xbox") return HelperMethods::ConvertToXboxButton(binding.ButtonNum);
        if (layout == "PS3") return HelperMethods::ConvertToPS3Button(binding.ButtonNum);
        if (layout == "Logitech") return HelperMethods::ConvertToLogitechButton(binding.ButtonNum);
        return nullptr;
    }
    // Dereferences the axis record unchecked; updateText only calls here after it has checked that
    // the record exists.
    const JoyStickAxisInfo& axes = *binding.AxisInfo;
    // A one-axis binding has a picture only on the Xbox layout. Every other kind reaching here,
    // which through updateText is only "Double", goes to the dual-axis converters.
    if (axes.AxisType == "Single") return layout == "Xbox" ? HelperMethods::ConvertToXboxAxis(axes.AxisX) : nullptr;
    if (layout == "Ouya") return HelperMethods::ConvertToOuyaDualAxis(axes.AxisX, axes.AxisY);
    if (layout == "Xbox") return HelperMethods::ConvertToXboxDualAxis(axes.AxisX, axes.AxisY);
    if (layout == "PS3") return HelperMethods::ConvertToPS3DualAxis(axes.AxisX, axes.AxisY);
    return nullptr;
}

// Without a config no axis is ignored. onJoyAxis uses this to skip axes listed in IgnoreAxis.
bool ignoredAxis(int axis) {
    if (!Constants::StickConfig) return false;
    const auto& ignore = Constants::StickConfig->IgnoreAxis;
    return std::find(ignore.begin(), ignore.end(), axis) != ignore.end();
}

} // namespace

// _self is the only strong owner of the pointer to this. When the screen is destroyed, the stage
// listeners' weak copies fail to lock.
ConfigJoyStick::ConfigJoyStick() : _self(std::make_shared<ConfigJoyStick*>(this)) {
    CurrentSelected = platform::Point(0, 0);
    set_graphic(std::make_shared<engine::graphics::Image>(std::string("assets/Menu/Menu.png")));
    if (Constants::StickConfig) Constants::StickConfig->ControllerType = "Xbox";
    // Eight zeroed slots to start with; onJoyAxis grows the vector for higher axis numbers.
    AxisInfo.assign(8, 0.0);
    Loaded = false;

    // Action rows take multipleValue 1, which marks them as single button or axis captures for
    // onButtonDown and onJoyAxis. Their textId is the PadAction name that bindingOf looks up.
    auto actionRow = [this](double x, double y, const std::string& textId, const std::string& name) {
        auto row = makeRow(300, 50, x, y, textId, name, 1);
        updateText(row.get(), bindingOf(*row).get());
        row->addEventListener(platform::MouseEvent::CLICK, [this](platform::Event& e) { onButtonClick(e); });
        return row;
    };
    ButtonDown = actionRow(30, 140, PadAction::ButtonDown, "Jump");
    ButtonRight = actionRow(30, 190, PadAction::ButtonRight, "Interface (X)");
    ButtonLeft = actionRow(30, 240, PadAction::ButtonLeft, "Toggle Time (Z)");
    ButtonStart = actionRow(470, 140, PadAction::Start, "Start");
    ButtonSelect = actionRow(470, 190, PadAction::Select, "Restart");

    // Command rows take -1, so captures ignore them. They show their label with no glyph and call
    // the given member handler on click.
    auto commandRow = [this](double w, double x, double y, const std::string& label,
                             void (ConfigJoyStick::*handler)(platform::Event&)) {
        auto row = makeRow(w, 50, x, y, label, label, -1);
        row->UpdateText(label, nullptr, false);
        row->addEventListener(platform::MouseEvent::CLICK,
                              [this, handler](platform::Event& e) { (this->*handler)(e); });
        return row;
    };
    OKButton = commandRow(200, 40, 340, "Save", &ConfigJoyStick::onSaveClick);
    CancelButton = commandRow(200, 490, 340, "Cancel", &ConfigJoyStick::onCancelClick);
    OuyaButton = commandRow(100, 40, 440, "Ouya", &ConfigJoyStick::onOuyaClick);
    XboxButton = commandRow(100, 150, 440, "Xbox", &ConfigJoyStick::onXboxClick);
    PS3Button = commandRow(100, 500, 440, "PS3", &ConfigJoyStick::onPS3Click);
    LogitechButton = commandRow(100, 610, 440, "Logitech", &ConfigJoyStick::onLogitechClick);

    // MoveButton stays at -1 until Enter sets it to 2, which arms the two-axis capture.
    MoveButton = makeRow(300, 50, 30, 90, PadAction::Move, "Movement", -1);
    updateText(MoveButton.get(), bindingOf(*MoveButton).get());
    // The helper row has no label of its own; showHint writes the capture instructions into it.
    MoveHelperButton = makeRow(300, 50, 490, 90, "", "", -1);
    MoveHelperButton->UpdateText("Press X or Enter\n To Set Movement", nullptr, false);
    CurrentContollerButton = makeRow(500, 50, 50, 40, "Player", "Player", -1);
    // Shows the slot already stored in the config, or NoPadYet when there is none.
    showPlayerSlot(Constants::StickConfig ? Constants::StickConfig->Player1 : -1);

    // Starts on Movement, which matches CurrentSelected (0,0).
    CurrentButton = MoveButton;
    JoyStick = std::make_shared<JoyStickController>();
    // The screen's own controller feeds onJoyStick: Move events navigate, and the release of the
    // Jump action confirms.
    _joyListener = JoyStick->addEventListener<CustomJoyStickEvent>(
        CustomJoyStickEvent::JOYSTICK, [this](CustomJoyStickEvent& e) { onJoyStick(e); });

    // Null cells are holes that move() passes over; rows shorter than MaxX+1 are holes past their
    // end.
    ButtonLayout = {{MoveButton, nullptr},
                    {ButtonDown, ButtonStart},
                    {ButtonRight, ButtonSelect},
                    {ButtonLeft, nullptr},
                    {OKButton, CancelButton},
                    {OuyaButton, XboxButton, PS3Button, LogitechButton}};
    // Each real cell records its (column, grid row) in Loc, so a click can resync CurrentSelected.
    for (std::size_t j = 0; j < ButtonLayout.size(); ++j)
        for (std::size_t i = 0; i < ButtonLayout[j].size(); ++i)
            if (ButtonLayout[j][i]) ButtonLayout[j][i]->Loc = platform::Point(double(i), double(j));
    // Only the x parts of these offsets are set. They shift the starting column of a vertical scan
    // from these cells, since move adds the offset to CurrentSelected before scanning.
    XboxButton->GoDown.x = -1;
    XboxButton->GoUp.x = -1;
    PS3Button->GoUp.x = -1;
    PS3Button->GoDown.x = 1;
    LogitechButton->GoUp.x = -2;
    CancelButton->GoDown.x = 1;
    // Index of the last cell in the widest grid row, the four layout buttons.
    MaxX = 3;

    // Load adds rows to the scene in this order, and onButtonClick searches this list to find a
    // clicked row.
    Buttons = {ButtonDown, ButtonRight,  ButtonLeft,           ButtonStart, ButtonSelect, OKButton,  CancelButton,
               MoveButton, MoveHelperButton, CurrentContollerButton, XboxButton,  OuyaButton,   PS3Button, LogitechButton};

    // Plates under the command and layout rows, so they read as buttons, and a tinted
    // plate under the layout in use.
    auto plate = [this](const HighlightTextEntity& row, std::uint32_t colour, double alpha) {
        // Insets the plate by PlateInset on each side. A 200×50 row gets a 184×34 box at the row's
        // x+8, y+8.
        auto image = HelperMethods::createBoxGraphic(row.width - 2 * PlateInset, row.height - 2 * PlateInset, colour,
                                                     alpha, 2, 0x2E4258);
        // Without an image no plate is added. A null _layoutMark then turns markLayout into a
        // no-op.
        if (!image) return image;
        image->x = row.get_x() + PlateInset;
        image->y = row.get_y() + PlateInset;
        addGraphic(image);
        return image;
    };
    for (const auto& row : {OKButton, CancelButton, OuyaButton, XboxButton, PS3Button, LogitechButton})
        plate(*row, 0xFFFFFF, 0.55);
    // The tinted plate starts under Xbox; markLayout then moves it to the configured layout.
    _layoutMark = plate(*XboxButton, 0x3FD6C8, 0.6);
    markLayout();
}

void ConfigJoyStick::markLayout() {
    if (!_layoutMark) return;
    // Without a config the name is empty, no row matches and the plate is hidden.
    const std::string layout = Constants::StickConfig ? Constants::StickConfig->ControllerType : "";
    std::shared_ptr<HighlightTextEntity> row;
    // Matches on Name, which for the layout rows equals their label.
    for (const auto& candidate : {OuyaButton, XboxButton, PS3Button, LogitechButton})
        if (candidate->Name == layout) row = candidate;
    _layoutMark->set_visible(row != nullptr);
    if (!row) return;
    _layoutMark->x = row->get_x() + PlateInset;
    _layoutMark->y = row->get_y() + PlateInset;
}

// The stage may be gone at exit: the stage listeners find the screen gone too.
ConfigJoyStick::~ConfigJoyStick() = default;

std::shared_ptr<HighlightTextEntity> ConfigJoyStick::makeRow(double width, double height, double x, double y,
                                                             const std::string& textId, const std::string& name,
                                                             int multipleValue) {
    auto row = std::make_shared<HighlightTextEntity>(width, height, 0, textId, name, multipleValue);
    row->set_x(x);
    row->set_y(y);
    // Width and height are truncated to int on the row.
    row->width = static_cast<int>(width);
    row->height = static_cast<int>(height);
    // The level forwards only presses and releases to entities: a release over a row is
    // its "click".
    HighlightTextEntity* self = row.get();
    // The synthesized click is dispatched on the same row, so onButtonClick can identify it
    // through currentTarget.
    row->addEventListener(platform::MouseEvent::MOUSE_UP, [self](platform::Event&) {
        platform::MouseEvent click(platform::MouseEvent::CLICK);
        self->dispatchEvent(click);
    });
    return row;
}

// Returns the shared record itself, so captures change StickConfig directly. Only the TempConfig
// copy taken by Load can undo them.
std::shared_ptr<JoyStickButtonInfo> ConfigJoyStick::bindingOf(const HighlightTextEntity& row) const {
    const auto& config = Constants::StickConfig;
    if (!config) return nullptr;
    if (auto binding = config->findButton(row.TextId)) return binding;
    if (config->MovementStick && config->MovementStick->Name == row.TextId) return config->MovementStick;
    return nullptr;
}

// Worked values: button 3 shows "Button# 3", a Single axis 4 shows "Axis: 4", and a Double pair 0
// and 1 shows "Axis: 0 and 1".
void ConfigJoyStick::updateText(HighlightTextEntity* row, JoyStickButtonInfo* binding) {
    if (!row || !binding) return;
    std::string value;
    if (!binding->isAxis) {
        value = "Button# " + std::to_string(binding->ButtonNum);
    } else {
        // An axis binding without a record, or of an unknown kind, leaves the row as it is.
        if (!binding->AxisInfo) return;
        const JoyStickAxisInfo& axes = *binding->AxisInfo;
        if (axes.AxisType == "Single") value = "Axis: " + std::to_string(axes.AxisX);
        else if (axes.AxisType == "Double")
            value = "Axis: " + std::to_string(axes.AxisX) + " and " + std::to_string(axes.AxisY);
        else return;
    }
    auto glyph = glyphOf(*binding, layoutName());
    // The binding keeps its earlier ButtonImage when the layout has no glyph for it.
    if (glyph) binding->ButtonImage = glyph;
    row->UpdateText(value, glyph, true);
}

void ConfigJoyStick::updateButtons() {
    // Rows without a binding, such as the command rows, are left untouched.
    for (const auto& row : Buttons)
        if (auto binding = bindingOf(*row)) updateText(row.get(), binding.get());
}

void ConfigJoyStick::showHint(const std::string& text) { MoveHelperButton->UpdateText(text, nullptr, false); }

void ConfigJoyStick::leaveCapture() {
    InputState = "Normal";
    // Back to -1, so onJoyAxis ignores MoveButton until Enter arms it again.
    MoveButton->MulitpleValue = -1;
    showHint(HintIdle);
}

void ConfigJoyStick::updatePlayerSlot(int device) {
    // Without a config the slot is only shown, not stored.
    if (Constants::StickConfig) Constants::StickConfig->Player1 = device;
    showPlayerSlot(device);
}

void ConfigJoyStick::showPlayerSlot(int device) {
    // Device 0 shows "Controller Slot: 1". Widening to long long keeps the +1 from overflowing at
    // the int maximum.
    CurrentContollerButton->UpdateText(
        device < 0 ? std::string(NoPadYet) : "Controller Slot: " + std::to_string(static_cast<long long>(device) + 1),
        nullptr, false);
}

// ---- Showing and hiding ------------------------------------------------------------

void ConfigJoyStick::Load(platform::EventDispatcher* stage, engine::Scene& scene, const HeldKeys& held) {
    // The screen entity itself joins the scene before its rows.
    scene.add(this);
    for (const auto& row : Buttons) {
        scene.add(row);
        if (auto binding = bindingOf(*row)) updateText(row.get(), binding.get());
    }
    // Clears any capture state left over from an earlier showing.
    leaveCapture();
    markLayout();
    if (Constants::StickConfig) {
        // The undo copy used on Cancel. Without a config, TempConfig keeps whatever it held.
        Constants::TempConfig = std::make_shared<JoyStickConfig>();
        Constants::TempConfig->DeepCopy(*Constants::StickConfig);
    }
    // Drops listeners from an earlier Load first, so a second Load does not double every event.
    removeStageListeners();
    MainStage = stage;
    if (MainStage) {
        // The listeners hold only a weak pointer; once the screen is destroyed, events are dropped
        // rather than delivered.
        std::weak_ptr<ConfigJoyStick*> self = _self;
        // Captures by reference, which is safe because it is only called within Load.
        auto listen = [&](const char* type, void (ConfigJoyStick::*handler)(platform::JoystickEvent&)) {
            _stageListeners.push_back(MainStage->addEventListener<platform::JoystickEvent>(
                type, [self, handler](platform::JoystickEvent& e) {
                    if (auto screen = self.lock()) ((*screen)->*handler)(e);
                }));
        };
        listen(platform::JoystickEvent::AXIS_MOVE, &ConfigJoyStick::onJoyAxis);
        listen(platform::JoystickEvent::BALL_MOVE, &ConfigJoyStick::onBallMove);
        listen(platform::JoystickEvent::BUTTON_DOWN, &ConfigJoyStick::onButtonDown);
        listen(platform::JoystickEvent::BUTTON_UP, &ConfigJoyStick::onButtonUp);
        listen(platform::JoystickEvent::HAT_MOVE, &ConfigJoyStick::onHatMove);
        _stageListeners.push_back(MainStage->addEventListener<platform::KeyboardEvent>(
            platform::KeyboardEvent::KEY_DOWN, [self](platform::KeyboardEvent& e) {
                if (auto screen = self.lock()) (*screen)->keyDown(e);
            }));
        _stageListeners.push_back(MainStage->addEventListener<platform::KeyboardEvent>(
            platform::KeyboardEvent::KEY_UP, [self](platform::KeyboardEvent& e) {
                if (auto screen = self.lock()) (*screen)->_keysHeld.release(e.keyCode);
            }));
    }
    // Set after the listeners are added. Keys already down at open act on the screen only after
    // they are released and pressed again.
    _keysHeld = held;
    JoyStick->Load(MainStage);
    _open = true;
}

void ConfigJoyStick::removeStageListeners() {
    // Needs MainStage to still be set, so UnLoad calls this before clearing it.
    if (MainStage)
        for (platform::ListenerId id : _stageListeners) MainStage->removeEventListener(id);
    _stageListeners.clear();
}

void ConfigJoyStick::UnLoad(engine::Scene& scene) {
    // Ends any movement capture so the next showing starts in the Normal state.
    leaveCapture();
    for (const auto& row : Buttons) scene.remove(row.get());
    scene.remove(this);
    removeStageListeners();
    JoyStick->UnLoad();
    MainStage = nullptr;
    // Enter and button captures wait again for the first updateMenu of the next showing.
    Loaded = false;
    _open = false;
}

void ConfigJoyStick::updateMenu() {
    CurrentButton->UpdateHighLight();
    UpdateJoyStick();
    // Set after the first step, so the press that opened the screen cannot also confirm a row.
    Loaded = true;
}

// ---- Navigation ------------------------------------------------------------------------

template <class Scan> void ConfigJoyStick::move(const platform::Point& offset, Scan scan) {
    // During movement capture the stick feeds only the capture, never navigation.
    if (InputState == "Movement") return;
    // Clears the old row's highlight before another row becomes current.
    CurrentButton->Reset();
    const int last = static_cast<int>(ButtonLayout.size()) - 1;
    // Places and offsets written by name may lie anywhere: a start off the grid scans
    // as one just past its edge does.
    auto start = [](double v, int edge) {
        // NaN starts at 0. Other values are clamped to one past either edge: an x of 7 with MaxX 3
        // becomes 4, which the scan then wraps.
        return std::isnan(v) ? 0 : static_cast<int>(std::clamp(v, -1.0, edge + 1.0));
    };
    int i = start(CurrentSelected.x + offset.x, MaxX);
    int j = start(CurrentSelected.y + offset.y, last);
    // Null for positions off the grid and for holes.
    auto rowAt = [this](int column, int gridRow) -> std::shared_ptr<HighlightTextEntity> {
        if (gridRow < 0 || gridRow >= static_cast<int>(ButtonLayout.size()) || column < 0) return nullptr;
        const auto& cells = ButtonLayout[static_cast<std::size_t>(gridRow)];
        return column < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(column)] : nullptr;
    };
    // One lap visits every cell; the grid always holds rows.
    const int lap = (MaxX + 1) * (last + 1) + 1;
    for (int n = 0; n < lap; ++n) {
        // The scan advances before testing. With a zero offset, the current cell is only reached
        // again after a full lap.
        scan(i, j, last);
        if (auto row = rowAt(i, j)) {
            CurrentSelected = platform::Point(i, j);
            CurrentButton = row;
            return;
        }
    }
}

void ConfigJoyStick::GoLeft() {
    // Steps backwards row by row. With a zero offset, from Interface (0,2) the cells (3,1) and
    // (2,1) are holes, so Start (1,1) is chosen.
    move(CurrentButton->GoLeft, [this](int& i, int& j, int last) {
        if (--i < 0) i = MaxX, --j;
        if (j < 0) j = last;
    });
}

void ConfigJoyStick::GoRight() {
    // Steps forward row by row. With a zero offset, from Restart (1,2) the scan passes (2,2) and
    // (3,2) and lands on Toggle Time (0,3).
    move(CurrentButton->GoRight, [this](int& i, int& j, int last) {
        if (++i > MaxX) i = 0, ++j;
        if (j > last) j = 0;
    });
}

void ConfigJoyStick::GoUp() {
    // Steps upwards column by column. With a zero offset, from Movement (0,0) it wraps to grid row
    // 5, column 3: Logitech.
    move(CurrentButton->GoUp, [this](int& i, int& j, int last) {
        if (--j < 0) j = last, --i;
        if (i < 0) i = MaxX;
    });
}

void ConfigJoyStick::GoDown() {
    // Steps downwards column by column. With a zero offset, from Toggle Time (0,3) it reaches Save
    // (0,4).
    move(CurrentButton->GoDown, [this](int& i, int& j, int last) {
        if (++j > last) j = 0, ++i;
        if (i > MaxX) i = 0;
    });
}

void ConfigJoyStick::stepToward(const std::string& direction) {
    // A direction string matching none of these takes no step.
    if (direction == Direction::Up) GoUp();
    else if (direction == Direction::Down) GoDown();
    else if (direction == Direction::Right) GoRight();
    else if (direction == Direction::Left) GoLeft();
}

void ConfigJoyStick::UpdateJoyStick() {
    // The clock falls by one per step. After RepeatSteps (20) steps with no new direction it
    // reaches -20 and UpdateJoyDirection repeats the step.
    SinceLastDirection -= 1;
    UpdateJoyDirection(JoyDirection);
}

void ConfigJoyStick::UpdateJoyDirection(const std::optional<platform::Point>& point) {
    std::optional<platform::Point> p = point;
    // Any capture treats the stick as centred, so it cannot navigate meanwhile.
    if (InputState != "Normal") p = platform::Point(0, 0);
    const std::string cur = JoyStick->GetOriention(p);
    const std::string prev = JoyStick->GetOriention(JoyLastDirection);
    // With no position nothing changes, including the stored directions.
    if (!p) return;
    // A new orientation steps at once and restarts the repeat clock.
    if (cur != prev) {
        SinceLastDirection = 0;
        stepToward(cur);
    }
    if (SinceLastDirection <= -RepeatSteps) {
        SinceLastDirection = 0;
        stepToward(cur);
    }
    // Both are stored so the next check compares against this position.
    JoyDirection = p;
    JoyLastDirection = p;
}

void ConfigJoyStick::onJoyStick(CustomJoyStickEvent& event) {
    if (event.Action == PadAction::Move) UpdateJoyDirection(event.Direction);
    // Confirms on the release of the Jump action, not on its press.
    if (event.Up && event.Action == PadAction::ButtonDown) Enter();
}

void ConfigJoyStick::keyDown(platform::KeyboardEvent& event) {
    // Only a fresh press passes; platform repeats of a held key do not.
    if (_keysHeld.press(event.keyCode)) onKeyDown(event);
}

void ConfigJoyStick::onKeyDown(platform::KeyboardEvent& event) {
    // On an action row, key 14 binds pad button 14 as if the pad had pressed it. Navigation keys
    // are still checked afterwards.
    if (event.keyCode == KeyCapture && CurrentButton->MulitpleValue == 1) {
        if (auto binding = bindingOf(*CurrentButton)) {
            binding->ButtonNum = KeyCapture;
            binding->AxisInfo = nullptr;
            binding->isAxis = false;
            updateText(CurrentButton.get(), binding.get());
        }
    }
    if (event.keyCode == Key::DOWN) GoDown();
    if (event.keyCode == Key::UP) GoUp();
    if (event.keyCode == Key::RIGHT) GoRight();
    if (event.keyCode == Key::LEFT) GoLeft();
    if (event.keyCode == Key::ENTER) Enter();
}

// ---- Commands ---------------------------------------------------------------------------

void ConfigJoyStick::send(const char* type) {
    // Save and Cancel are dispatched on the screen itself; the level listening to it writes or
    // restores the record.
    platform::Event event(type);
    dispatchEvent(event);
}

void ConfigJoyStick::Enter() {
    // Ignored until the first updateMenu after Load.
    if (!Loaded) return;
    const auto current = CurrentButton;
    // Toggles the movement capture: the first Enter arms it with value 2 so onJoyAxis records two
    // axes, and the second Enter ends it. Enter on action rows does nothing, since they capture
    // whenever they are current.
    if (current == MoveButton) {
        if (InputState == "Normal") {
            InputState = "Movement";
            MoveButton->MulitpleValue = 2;
            showHint(HintCapture);
        } else {
            leaveCapture();
        }
    }
    if (current == OuyaButton) OuyaClicked();
    if (current == XboxButton) XboxClicked();
    if (current == PS3Button) PS3Clicked();
    if (current == LogitechButton) LogitechClicked();
    if (current == CancelButton) send(CANCEL);
    if (current == OKButton) send(SAVE);
}

void ConfigJoyStick::switchLayout(const char* name) {
    if (!Constants::StickConfig) return;
    // The name is set before SetLayout and the refresh, so updateText draws glyphs from the new
    // layout.
    Constants::StickConfig->ControllerType = name;
    Constants::StickConfig->SetLayout(name);
    updateButtons();
    // Moves the tinted plate under the new layout.
    markLayout();
}

void ConfigJoyStick::XboxClicked() { switchLayout("Xbox"); }

void ConfigJoyStick::LogitechClicked() { switchLayout("Logitech"); }

void ConfigJoyStick::PS3Clicked() { switchLayout("PS3"); }

void ConfigJoyStick::OuyaClicked() { switchLayout("Ouya"); }

void ConfigJoyStick::onCancelClick(platform::Event&) { send(CANCEL); }

void ConfigJoyStick::onSaveClick(platform::Event&) { send(SAVE); }

void ConfigJoyStick::onLogitechClick(platform::Event&) { LogitechClicked(); }

void ConfigJoyStick::onPS3Click(platform::Event&) { PS3Clicked(); }

void ConfigJoyStick::onXboxClick(platform::Event&) { XboxClicked(); }

void ConfigJoyStick::onOuyaClick(platform::Event&) { OuyaClicked(); }

void ConfigJoyStick::onButtonClick(platform::Event& event) {
    // The row is the one whose dispatcher the click arrived on; anything else is ignored.
    std::shared_ptr<HighlightTextEntity> row;
    for (const auto& candidate : Buttons)
        if (&candidate->Events == event.currentTarget()) row = candidate;
    if (!row) return;
    CurrentButton->Reset();
    CurrentButton = row;
    // Action rows all have a grid place, so the navigation cursor follows the click.
    if (row->Loc) CurrentSelected = *row->Loc;
    // A click also ends any movement capture.
    leaveCapture();
}

// ---- Capture ------------------------------------------------------------------------------

void ConfigJoyStick::onBallMove(platform::JoystickEvent& event) { updatePlayerSlot(event.device); }

void ConfigJoyStick::onButtonDown(platform::JoystickEvent& event) {
    // The slot follows the pressing pad even when the capture is refused.
    updatePlayerSlot(event.device);
    // Only single-capture rows, and only after the first updateMenu.
    if (!Loaded || CurrentButton->MulitpleValue != 1) return;
    // A button number no binding may hold is refused rather than stored.
    if (event.id < 0 || event.id > JoyStickButtonInfo::MaxButton) return;
    auto binding = bindingOf(*CurrentButton);
    if (!binding) return;
    // A button replaces any axis binding: the axis record is dropped.
    binding->ButtonNum = event.id;
    binding->AxisInfo = nullptr;
    binding->isAxis = false;
    updateText(CurrentButton.get(), binding.get());
}

void ConfigJoyStick::onJoyAxis(platform::JoystickEvent& event) {
    updatePlayerSlot(event.device);
    const int multiple = CurrentButton->MulitpleValue;
    // Rows at 0 or below (command rows and an idle Movement row) take no axis.
    if (multiple <= 0 || event.axis.empty()) return;

    int chosen = -1;
    bool done = false;
    // Grows AxisInfo so that any axis number below MaxCaptureAxes can be stored.
    auto remember = [this](int axis, double v) {
        if (static_cast<std::size_t>(axis) >= AxisInfo.size()) AxisInfo.resize(static_cast<std::size_t>(axis) + 1, 0.0);
        AxisInfo[static_cast<std::size_t>(axis)] = v;
    };
    // Only the first MaxCaptureAxes axes of the event are looked at.
    const int count = static_cast<int>(std::min<std::size_t>(event.axis.size(), MaxCaptureAxes));
    for (int i = 0; i < count && !done; ++i) {
        const double v = event.axis[static_cast<std::size_t>(i)];
        // Skips non-finite values, a rest zone of ±0.001, full deflection at ±1 or beyond, and
        // ignored axes.
        if (!std::isfinite(v) || (v >= -0.001 && v <= 0.001) || v <= -1 || v >= 1 || ignoredAxis(i)) continue;
        const double previous = static_cast<std::size_t>(i) < AxisInfo.size() ? AxisInfo[static_cast<std::size_t>(i)] : 0;
        // An axis counts only if its value changed since it was last remembered. The last such
        // axis in the event wins, unless the Xbox trigger case below ends the scan.
        if (v != previous) {
            // The Xbox pad drives both triggers on axis 2: its negative side is axis 5.
            if (i == 2 && layoutName() == "Xbox" && v < 0) {
                remember(5, v);
                chosen = 5;
                done = true;
            } else {
                chosen = i;
            }
        }
        remember(i, v);
    }
    // No changed axis means no capture.
    if (chosen == -1) return;

    auto binding = bindingOf(*CurrentButton);
    if (!binding) return;
    // A non-null binding means StickConfig exists, so the dereference is backed.
    const auto& config = *Constants::StickConfig;
    bool write = true;
    // Outside movement capture, an axis is refused when the config bars axes for buttons or when
    // it belongs to the movement stick. The row is redrawn either way.
    if (InputState != "Movement") {
        const auto& move = config.MovementStick;
        const bool movementAxis = move && move->AxisInfo && (chosen == move->AxisInfo->AxisX || chosen == move->AxisInfo->AxisY);
        write = !config.IgnoreAxisForButtons && !movementAxis;
    }
    if (write) {
        binding->isAxis = true;
        if (!binding->AxisInfo) {
            // A new record is "Double" for the Movement capture and "Single" otherwise. LastChange
            // -1 marks that no axis has been taken yet.
            binding->AxisInfo = std::make_shared<JoyStickAxisInfo>(multiple > 1 ? "Double" : "Single");
            binding->AxisInfo->LastChange = -1;
        }
        JoyStickAxisInfo& axes = *binding->AxisInfo;
        // Pairs the newly moved axis with the previous one, lower number first. With LastChange 1
        // and chosen 0, the pair becomes 0 and 1 and LastChange becomes 0.
        if (multiple > 1) {
            const int last = axes.LastChange;
            if (chosen != last) {
                axes.AxisX = std::min(chosen, last);
                axes.AxisY = std::max(chosen, last);
                axes.LastChange = chosen;
            }
        } else {
            // A single capture replaces only AxisX.
            axes.AxisX = chosen;
        }
    }
    // Redraws the row even when the axis was refused.
    updateText(CurrentButton.get(), binding.get());
}

} // namespace game
