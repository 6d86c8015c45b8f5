/*
 * Builds the pause overlay and turns mouse, keyboard and pad input into named events dispatched on
 * the menu itself, which the level handles. The constructor lays out the graphics, creates the
 * command buttons and the level grid, and fills EntityMap. The Go methods move through that grid
 * by way of walk, which tests each cell with selectable, and processKeyChange drives them and
 * confirms the selection. Load and UnLoad add the buttons to the level's scene and take them out
 * again. Every outgoing event passes through send or a check of configScreenOpen, so nothing is
 * sent while the controller screen is open.
 */
#include "game/menus/PauseMenu.hpp"

#include "engine/PropertyTable.hpp"
#include "engine/Scene.hpp"
#include "engine/utils/Input.hpp"
#include "engine/utils/Key.hpp"
#include "game/foundation/ComputedMember.hpp"
#include "game/foundation/Constants.hpp"
#include "game/foundation/HelperMethods.hpp"
#include "game/foundation/JoyStickConfig.hpp"
#include "game/foundation/JoyStickController.hpp"
#include "game/foundation/PadAction.hpp"
#include "game/foundation/SaveData.hpp"
#include "game/menus/ConfigJoyStick.hpp"
#include "game/menus/LevelSelectButtonEvent.hpp"
#include "platform/MouseEvent.hpp"

#include <cmath>
#include <string>

namespace game {

namespace {

using engine::Key;
// The letter keys that move the selection beside the arrows.
constexpr int KeyW = Key::A + ('W' - 'A');
// KeyA is Key::A itself; W, S and D are reached by their letter offset from A, which needs the Key
// letter codes to run in alphabetical order.
constexpr int KeyA = Key::A;
constexpr int KeyS = Key::A + ('S' - 'A');
constexpr int KeyD = Key::A + ('D' - 'A');

void place(CustomEntity& e, double x, double y) {
    e.set_x(x);
    e.set_y(y);
}

// Every command button is a 100 by 30 cut of one sheet showing the three frames given, placed at x
// 230; only y differs between the buttons.
std::shared_ptr<GenericButton> commandButton(std::vector<int> frames, double y) {
    auto button = std::make_shared<GenericButton>(
        std::make_shared<engine::graphics::Spritemap>(std::string("assets/UI/button2.png"), 100, 30), frames, 100, 30);
    place(*button, 230, y);
    return button;
}

// The playing pad's record, or null without a controller model, a configuration or a
// pad in the Player1 slot.
JoyStickInfo* playerPad() {
    if (!Constants::JoyStick || !Constants::StickConfig) return nullptr;
    return Constants::JoyStick->pad(Constants::StickConfig->Player1);
}

} // namespace

PauseMenu::PauseMenu() {
    // A black box at 0.4 alpha over the whole stage dims the paused level beneath the panel.
    addGraphic(HelperMethods::createBoxGraphic(Constants::stageWidth, Constants::stageHeight, 0, 0.4));
    if (Constants::PauseBed) Bed = std::make_shared<engine::graphics::Image>(Constants::PauseBed);
    else Bed = std::make_shared<engine::graphics::Image>(std::string(PanelPath));
    Bed->x = Constants::stageWidth * 0.5 - 200;
    Bed->y = Constants::stageHeight * 0.5 - 100;
    addGraphic(Bed);
    set_layer(3);
    width = Constants::stageWidth;
    height = Constants::stageHeight;

    // The command buttons stack 30 pixels apart from y 235, and each takes the next three frames
    // of the sheet.
    Resume = commandButton({0, 1, 2}, 235);
    Resume->addEventListener(GenericButton::CLICK, [this](platform::Event& e) { onResume(e); });
    Restart = commandButton({3, 4, 5}, 265);
    Restart->addEventListener(GenericButton::CLICK, [this](platform::Event& e) { onRestart(e); });
    JoyButton = std::make_shared<CustomEntity>(
        0, 0, std::make_shared<engine::graphics::Image>(std::string("assets/UI/controller_icon.png")));
    JoyButton->width = 30;
    JoyButton->height = 23;
    place(*JoyButton, 350, 365);
    JoyButton->SelectedBoxSpacing = 10;
    // The icon opens the controller screen both on a mouse release and on CustomEntity's ENTER
    // event; both go through send, so neither fires while the screen is already open.
    JoyButton->addEventListener(platform::MouseEvent::MOUSE_UP, [this](platform::Event& e) { onJoyButtonMenu(e); });
    JoyButton->addEventListener(CustomEntity::ENTER, [this](platform::Event& e) { onJoyButtonMenu(e); });
    Music = commandButton({6, 7, 8}, 295);
    Music->addEventListener(GenericButton::CLICK, [this](platform::Event& e) { onMusicToggle(e); });
    Sound = commandButton({9, 10, 11}, 325);
    Sound->addEventListener(GenericButton::CLICK, [this](platform::Event& e) { onSoundToggle(e); });
    Menu = commandButton({12, 13, 14}, 355);
    Menu->addEventListener(GenericButton::CLICK, [this](platform::Event& e) { onMenu(e); });

    // Each command button starts its own row at column 0. The rows below LevelGridRows are widened
    // for the level buttons just below; a row that is not widened, such as the Menu row when the
    // grid has four rows, keeps its short length, and cell reads its missing columns as empty.
    EntityMap = {{Resume}, {Restart}, {Music}, {Sound}, {Menu, JoyButton}};
    // The controller icon is not a GenericButton, so it gets no press guard; its events are held
    // back by send instead.
    for (const auto& button : {Resume, Restart, Music, Sound, Menu}) ignorePressesUnderTheConfigScreen(*button);
    MaxArrayX = LevelGridColumns;
    MaxArrayY = 4;
    CurrentPos = platform::Point(0, 0);

    static_assert(LevelGridRows <= 5, "the level grid's rows stand beside the five command rows");
    // Level numbers run in reading order as 10r + c + 1: grid row 1, column 1 is level 12, stored
    // at EntityMap[1][2] and drawn at (365, 290).
    for (int r = 0; r < LevelGridRows; ++r) {
        auto& row = EntityMap[static_cast<std::size_t>(r)];
        // MaxArrayX + 1 cells: column 0 keeps the command button, and columns 1 to 10 take the
        // level buttons.
        row.resize(static_cast<std::size_t>(MaxArrayX) + 1);
        for (int c = 0; c < LevelGridColumns; ++c) {
            auto button = std::make_shared<LevelSelectButton>(LevelGridColumns * r + c + 1);
            row[static_cast<std::size_t>(c) + 1] = button;
            place(*button, 342 + 23 * c, 265 + 25 * r);
            button->addEventListener(LevelSelectButtonEvent::LEVEL, [this](platform::Event& e) { onLevelSelect(e); });
            ignorePressesUnderTheConfigScreen(*button);
            LevelButtons.push_back(button);
        }
    }
}

bool PauseMenu::configScreenOpen() { return Constants::JoystickMenu && Constants::JoystickMenu->IsOpen(); }

void PauseMenu::ignorePressesUnderTheConfigScreen(GenericButton& button) {
    // Registered after the button's own press handler: a press that lands on the hidden
    // button while the screen covers it is undone, so the release that closes the screen
    // (its Save or Cancel row) cannot complete a click beneath it.
    button.addEventListener(platform::MouseEvent::MOUSE_DOWN, [&button](platform::Event&) {
        // The screen's state is read at the moment of each press, so the guard needs no changes
        // when the screen opens or closes.
        if (configScreenOpen()) button.Clear();
    });
}

// Any row or column outside the grid, including a column past the end of a short row, yields null
// rather than an index error.
std::shared_ptr<CustomEntity> PauseMenu::cell(int column, int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= EntityMap.size() || column < 0) return nullptr;
    const auto& cells = EntityMap[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)] : nullptr;
}

// Empty cells are never selectable; any entity that is not a level button always is, and a level
// button only while it is unlocked.
bool PauseMenu::selectable(int column, int row) const {
    auto entity = cell(column, row);
    if (!entity) return false;
    auto* level = dynamic_cast<LevelSelectButton*>(entity.get());
    return !level || !level->Locked;
}

template <class Step> void PauseMenu::walk(Step step) {
    int column = static_cast<int>(CurrentPos.x);
    int row = static_cast<int>(CurrentPos.y);
    // The walk uses EntityMap's row count, not MaxArrayY.
    const int last = static_cast<int>(EntityMap.size()) - 1;
    // Every cell is visited within one lap; a grid without a selectable cell keeps the
    // selection where it is.
    const int lap = (MaxArrayX + 1) * (last + 1);
    // With five rows and MaxArrayX 10, a lap is 11 × 5 = 55 steps. The step function changes
    // column and row in place, and the first selectable cell it reaches becomes both CurrentPos
    // and CurrentEnt.
    for (int i = 0; i < lap; ++i) {
        step(column, row, last);
        if (selectable(column, row)) {
            CurrentPos = platform::Point(column, row);
            CurrentEnt = cell(column, row);
            return;
        }
    }
}

// Up climbs a column from bottom to top. Leaving row 0 wraps to the last row of the previous
// column, and leaving column 0 wraps to column MaxArrayX. From Resume at (0,0), the first cell
// tried is (10,4), which is empty, so the walk carries on up column 10.
void PauseMenu::GoUp() {
    walk([this](int& c, int& r, int last) {
        if (--r < 0) r = last, --c;
        if (c < 0) c = MaxArrayX;
    });
}

// Down mirrors Up: past the last row it wraps to row 0 of the next column, and past MaxArrayX back
// to column 0.
void PauseMenu::GoDown() {
    walk([this](int& c, int& r, int last) {
        if (++r > last) r = 0, ++c;
        if (c > MaxArrayX) c = 0;
    });
}

// Right reads the grid row by row. Past column MaxArrayX it goes to column 0 of the next row, and
// past the last row back to row 0. From Resume at (0,0), the next cell tried is level button 1 at
// (1,0).
void PauseMenu::GoRight() {
    walk([this](int& c, int& r, int last) {
        if (++c > MaxArrayX) c = 0, ++r;
        if (r > last) r = 0;
    });
}

// Left reverses Right: it wraps from column 0 to column MaxArrayX of the previous row, and from
// row 0 to the last row.
void PauseMenu::GoLeft() {
    walk([this](int& c, int& r, int last) {
        if (--c < 0) c = MaxArrayX, --r;
        if (r < 0) r = last;
    });
}

void PauseMenu::processKeyChange(int key) {
    // The configuration screen over the menu takes all input while it is open.
    if (configScreenOpen()) return;

    bool up = false, down = false, left = false, right = false, confirm = false;
    // Pad input counts only with a controller, a configuration and a pad in the Player1 slot. The
    // pad's buttons are refreshed even when it reports no direction.
    if (JoyStickInfo* pad = playerPad()) {
        if (pad->Direction) {
            platform::Point& d = *pad->Direction;
            const double tolerance = Constants::StickConfig->Tolerance;
            // The dead zone writes back into the pad's own Direction: with a tolerance of 0.2, an
            // axis value of -0.15 becomes 0.
            if (std::abs(d.x) < tolerance) d.x = 0;
            if (std::abs(d.y) < tolerance) d.y = 0;
            // A direction fires only on the poll where its axis leaves zero, so holding the stick
            // moves the selection once; the stick must return inside the dead zone before it moves
            // the selection again.
            up = d.y < 0 && StickDownPrev == 0;
            down = d.y > 0 && StickDownPrev == 0;
            left = d.x < 0 && StickXPrev == 0;
            right = d.x > 0 && StickXPrev == 0;
            StickDownPrev = d.y;
            StickXPrev = d.x;
            confirm = pad->HasNewButton(PadAction::ButtonDown);
        }
        // confirm is read before UpdateButtons forgets the newly pressed marks, so one press
        // confirms once.
        pad->UpdateButtons();
    }

    // Called only after CurrentEnt has been checked to be non-null.
    auto deselect = [this] { CurrentEnt->set_IsKeySelected(false); };
    // The four checks are independent, so a diagonal stick can move the selection twice in one
    // call. With no selection yet, Left first places it on Resume and then walks left: the walk
    // wraps to the last row and, when that row holds only Menu and the icon, lands on the icon at
    // (1,4).
    if (key == Key::LEFT || key == KeyA || left) {
        if (CurrentEnt) deselect();
        else CurrentPos = platform::Point(0, 0), CurrentEnt = Resume;
        GoLeft();
    }
    // With no selection yet, Right, Up and Down only place it (on Resume, or on Menu for Up)
    // without walking.
    if (key == Key::RIGHT || key == KeyD || right) {
        if (CurrentEnt) deselect(), GoRight();
        else CurrentPos = platform::Point(0, 0), CurrentEnt = Resume;
    }
    if (key == Key::UP || key == KeyW || up) {
        if (CurrentEnt) deselect(), GoUp();
        else CurrentPos = platform::Point(0, 4), CurrentEnt = Menu;
    }
    if (key == Key::DOWN || key == KeyS || down) {
        if (CurrentEnt) deselect(), GoDown();
        else CurrentPos = platform::Point(0, 0), CurrentEnt = Resume;
    }
    // The selection frame is set again on every call, and Enter, Z or the pad's confirm act on
    // whatever is selected after the moves above.
    if (auto selected = CurrentEnt) {
        if (key == Key::ENTER || key == Key::Z || confirm) selected->OnEnterPressed();
        selected->set_IsKeySelected(true);
    }
}

void PauseMenu::updateCurrentPlayer() {
    if (JoyStickInfo* pad = playerPad()) pad->UpdateButtons();
}

void PauseMenu::OnKeyDown(platform::KeyboardEvent& event) { processKeyChange(event.keyCode); }

// Every event the menu raises apart from the level choice goes through here, and each one is
// dropped while the controller screen is open.
void PauseMenu::send(const char* type) {
    if (configScreenOpen()) return;
    platform::Event event(type);
    dispatchEvent(event);
}

void PauseMenu::onMenu(platform::Event&) { send(MENU); }

// Restart and Resume both reset the two buttons to Normal before the event is sent, even when the
// event itself is then dropped.
void PauseMenu::onRestart(platform::Event&) {
    Clear();
    send(RESTART);
}

void PauseMenu::onSoundToggle(platform::Event&) { send(SOUND_TOGGLE); }

void PauseMenu::onMusicToggle(platform::Event&) { send(MUSIC_TOGGLE); }

void PauseMenu::UpdateSound(bool on) { SoundOn = on; }

void PauseMenu::UpdateMusic(bool on) { MusicOn = on; }

void PauseMenu::onResume(platform::Event&) {
    Clear();
    send(RESUME);
}

void PauseMenu::Clear() {
    Resume->Clear();
    Restart->Clear();
}

std::vector<CustomEntity*> PauseMenu::commandEntities() const {
    return {Resume.get(), Restart.get(), Music.get(), Sound.get(), Menu.get(), JoyButton.get()};
}

// Level buttons are cleared as they are removed. The menu entity itself is not removed here.
void PauseMenu::UnLoad(engine::Scene& scene) {
    for (CustomEntity* e : commandEntities()) scene.remove(e);
    for (const auto& button : LevelButtons) {
        button->Clear();
        scene.remove(button.get());
    }
}

// Locks are worked out again from the save on each load. With MaxLevel 3, levels 1 to 4 are open
// and 5 onwards are locked; without a save record, only level 1 is open.
void PauseMenu::Load(engine::Scene& scene) {
    for (CustomEntity* e : commandEntities()) scene.add(e);
    const int maxLevel = Constants::SaveInfo ? Constants::SaveInfo->MaxLevel : 0;
    for (const auto& button : LevelButtons) {
        if (button->Level > maxLevel + 1) button->Lock();
        else button->UnLock();
        button->NumberText->set_text(std::to_string(button->Level));
        scene.add(button);
    }
}

void PauseMenu::onMouseDown(platform::Event&) {
    const int x = engine::Input::get_mouseX();
    const int y = engine::Input::get_mouseY();
    // The y tests form four inclusive bands of 30 pixels between x 330 and 470: 250-280 Resume,
    // 285-315 Restart, 320-350 Music and 355-385 Sound. A y of 300 sends Restart, while y 282
    // falls in a gap and sends nothing.
    if (x < 330 || x > 470) return;
    if (y >= 250 && y <= 280) send(RESUME);
    if (y >= 285 && y <= 315) send(RESTART);
    if (y >= 320 && y <= 350) send(MUSIC_TOGGLE);
    if (y >= 355 && y <= 385) send(SOUND_TOGGLE);
}

void PauseMenu::onLevelSelect(platform::Event& event) {
    // Only a LevelSelectButtonEvent carries a level. Its number is copied into a fresh event
    // dispatched from the menu, so the level listens on the menu alone rather than on each button.
    auto* chosen = dynamic_cast<LevelSelectButtonEvent*>(&event);
    if (!chosen || configScreenOpen()) return;
    const int levelNum = chosen->LevelNum;
    Clear();
    LevelSelectButtonEvent forwarded(levelNum);
    dispatchEvent(forwarded);
}

void PauseMenu::onJoyButtonMenu(platform::Event&) { send(JOYSTICK); }

// Writing MusicOn or SoundOn runs UpdateMusic or UpdateSound. Read only: the
// selection (CurrentEnt and CurrentPos, kept in step with each other and with the
// selection frame by the navigation), the grid and its size, which the navigation
// scans, and the panel and buttons, which Load adds and the menu listens to.
const engine::PropertyTable& PauseMenu::propertyTable() const {
    using T = PauseMenu;
    using engine::valueReadOnlyField;
    // Built once and chained to CustomEntity's table. The two stick fields are the only entries
    // written directly; MusicOn and SoundOn are written through their Update methods.
    static const engine::PropertyTable table(CustomEntity::propertyTable(), {
        valueReadOnlyField("CurrentEnt", &T::CurrentEnt),
        valueReadOnlyField("Bed", &T::Bed),
        valueReadOnlyField("Resume", &T::Resume),
        valueReadOnlyField("Restart", &T::Restart),
        valueReadOnlyField("Menu", &T::Menu),
        computedMember<T, bool>(
            "MusicOn", [](const T& m) { return m.MusicOn; }, [](T& m, bool on) { m.UpdateMusic(on); }),
        valueReadOnlyField("Music", &T::Music),
        valueReadOnlyField("JoyButton", &T::JoyButton),
        valueReadOnlyField("EntityMap", &T::EntityMap),
        engine::readOnlyField("MaxArrayX", &T::MaxArrayX),
        engine::readOnlyField("MaxArrayY", &T::MaxArrayY),
        engine::field("StickDownPrev", &T::StickDownPrev),
        engine::field("StickXPrev", &T::StickXPrev),
        computedMember<T, bool>(
            "SoundOn", [](const T& m) { return m.SoundOn; }, [](T& m, bool on) { m.UpdateSound(on); }),
        valueReadOnlyField("Sound", &T::Sound),
        valueReadOnlyField("LevelButtons", &T::LevelButtons),
        valueReadOnlyField("CurrentPos", &T::CurrentPos),
    });
    return table;
}

} // namespace game
