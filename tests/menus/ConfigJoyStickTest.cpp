// The controller configuration screen: its grid neighbours, the stick's direction and
// auto-repeat, confirming rows, capturing buttons and axes into bindings on each
// layout, and Save and Cancel round trips through the saved record.

#include "MenuFixture.hpp"

#include "game/foundation/JoyStickConfig.hpp"
#include "game/foundation/SaveData.hpp"
#include "game/menus/ConfigJoyStick.hpp"
#include "game/menus/MouseForwarding.hpp"
#include "platform/JoystickEvent.hpp"
#include "platform/KeyboardEvent.hpp"
#include "platform/MemorySharedObjectStorage.hpp"
#include "platform/SharedObject.hpp"

using namespace game;

namespace {

// Key codes as the platform's keyboard events use them: 37 to 40 are the arrows and 13 is Enter.
constexpr int Left = 37, Up = 38, Right = 39, Down = 40, Enter = 13;

class ConfigScreen : public menutest::MenuTest {
protected:
    // Each test starts with the screen loaded and one updateMenu already run. Other tests show
    // that no key, confirm or button capture takes effect before that first step.
    void SetUp() override {
        MenuTest::SetUp();
        Constants::StickConfig = std::make_shared<JoyStickConfig>();
        screen = std::make_shared<ConfigJoyStick>();
        for (const char* type : {ConfigJoyStick::SAVE, ConfigJoyStick::CANCEL})
            screen->addEventListener(type, [this, type](platform::Event&) { sent.push_back(type); });
        scene->add(screen);
        screen->Load(&stage, *scene);
        settle();
        screen->updateMenu();
    }

    std::shared_ptr<HighlightTextEntity> row(const std::string& name) const {
        for (const auto& r : screen->Buttons)
            if (r->Name == name) return r;
        // Falls back to the movement row so the caller still gets a valid row after the failure.
        ADD_FAILURE() << "no row " << name;
        return screen->MoveButton;
    }
    std::string current() const { return screen->CurrentButton->Name; }
    void releaseOver(const std::string& name) {
        auto r = row(name);
        // Aims 20 pixels inside the row's top-left corner and forwards the release as the level
        // does.
        pointer(r->get_x() + 20, r->get_y() + 20);
        platform::MouseEvent up(platform::MouseEvent::MOUSE_UP);
        MouseForwarding::mouseUp(*scene, up, MouseForwarding::Owner::Level);
    }
    void setCurrent(const std::string& name) {
        auto r = row(name);
        screen->CurrentButton = r;
        // Both the row and its place are set, because the move tests check that they agree.
        screen->CurrentSelected = *r->Loc;
    }
    // A press: down and up.
    void key(int code) {
        // Each call sends a full down and up, because a key held down acts only once per press.
        for (const char* type : {platform::KeyboardEvent::KEY_DOWN, platform::KeyboardEvent::KEY_UP}) {
            platform::KeyboardEvent e(type, true, false, 0, code);
            stage.dispatchEvent(e);
        }
    }
    void axes(std::vector<double> values, int device = 0) {
        // One AXIS_MOVE event carries the whole list of axis values for the given device.
        platform::JoystickEvent e(platform::JoystickEvent::AXIS_MOVE, false, false, device, 0);
        e.axis = std::move(values);
        stage.dispatchEvent(e);
    }
    void button(int id, int device = 0) {
        // A down and an up for the same button id on the given device.
        platform::JoystickEvent down(platform::JoystickEvent::BUTTON_DOWN, false, false, device, id);
        stage.dispatchEvent(down);
        platform::JoystickEvent up(platform::JoystickEvent::BUTTON_UP, false, false, device, id);
        stage.dispatchEvent(up);
    }
    // Gives a binding a short text form: "button N", "Single N", or "Double X,Y".
    static std::string describe(const std::shared_ptr<JoyStickButtonInfo>& b) {
        if (!b) return "none";
        if (!b->isAxis) return "button " + std::to_string(b->ButtonNum);
        if (!b->AxisInfo) return "axis without record";
        const auto& a = *b->AxisInfo;
        if (a.AxisType == "Double") return "Double " + std::to_string(a.AxisX) + "," + std::to_string(a.AxisY);
        return a.AxisType + " " + std::to_string(a.AxisX);
    }
    std::string binding(const char* name) const { return describe(Constants::StickConfig->findButton(name)); }

    std::shared_ptr<ConfigJoyStick> screen;
    std::vector<std::string> sent;
};

// ---- Neighbours -------------------------------------------------------------------------

struct Neighbours {
    const char* from;
    const char* up;
    const char* down;
    const char* left;
    const char* right;
};

class ConfigNeighbours : public ConfigScreen, public ::testing::WithParamInterface<Neighbours> {};

TEST_P(ConfigNeighbours, OneStepEachWay) {
    const Neighbours& n = GetParam();
    // Pointers to the four step methods, each paired with the row that step should reach.
    const std::pair<void (ConfigJoyStick::*)(), const char*> moves[] = {
        {&ConfigJoyStick::GoUp, n.up}, {&ConfigJoyStick::GoDown, n.down},
        {&ConfigJoyStick::GoLeft, n.left}, {&ConfigJoyStick::GoRight, n.right}};
    for (const auto& [move, expected] : moves) {
        // The start row is set again before each move, so every move is a single step from the
        // same row.
        setCurrent(n.from);
        ((*screen).*move)();
        EXPECT_EQ(current(), expected) << "from " << n.from;
        EXPECT_EQ(screen->CurrentSelected, *screen->CurrentButton->Loc);
    }
}

// The grid wraps at its edges: up from Movement goes to Logitech, and right from Logitech comes
// back to Movement.
INSTANTIATE_TEST_SUITE_P(
    Grid, ConfigNeighbours,
    ::testing::Values(Neighbours{"Movement", "Logitech", "Jump", "Logitech", "Jump"},
                      Neighbours{"Jump", "Movement", "Interface (X)", "Movement", "Start"},
                      Neighbours{"Start", "Ouya", "Restart", "Jump", "Interface (X)"},
                      Neighbours{"Interface (X)", "Jump", "Toggle Time (Z)", "Start", "Restart"},
                      Neighbours{"Restart", "Start", "Cancel", "Interface (X)", "Toggle Time (Z)"},
                      Neighbours{"Toggle Time (Z)", "Interface (X)", "Save", "Restart", "Save"},
                      Neighbours{"Save", "Toggle Time (Z)", "Ouya", "Toggle Time (Z)", "Cancel"},
                      Neighbours{"Cancel", "Restart", "PS3", "Save", "Ouya"},
                      Neighbours{"Ouya", "Save", "Start", "Cancel", "Xbox"},
                      Neighbours{"Xbox", "Save", "Start", "Ouya", "PS3"},
                      Neighbours{"PS3", "Cancel", "Movement", "Xbox", "Logitech"},
                      Neighbours{"Logitech", "Cancel", "Movement", "PS3", "Movement"}));

// ---- Stick, keys and confirm ----------------------------------------------------------------

// Each arrow key, pressed on the keyboard, takes its own one step. From "Interface (X)"
// the four neighbours all differ, so a key bound to the wrong step shows.
TEST_F(ConfigScreen, EachArrowKeyStepsItsOwnWay) {
    const std::pair<int, const char*> cases[] = {
        {Up, "Jump"}, {Down, "Toggle Time (Z)"}, {Left, "Start"}, {Right, "Restart"}};
    for (const auto& [code, expected] : cases) {
        setCurrent("Interface (X)");
        key(code);
        EXPECT_EQ(current(), expected) << "key " << code;
        EXPECT_EQ(screen->CurrentSelected, *screen->CurrentButton->Loc) << "key " << code;
    }
}

// The push moves at once. Held, the stick steps again on the 20th and the 40th update, and not on
// the 19th or 39th.
TEST_F(ConfigScreen, HeldStickStepsAtOnceThenEveryTwentySteps) {
    std::vector<std::string> seen;
    axes({0, 0.9}); // the movement stick (axes 0 and 1) pushed down
    seen.push_back(current());
    for (int step = 1; step <= 40; ++step) {
        screen->updateMenu();
        if (step == 19 || step == 20 || step == 39 || step == 40) seen.push_back(current());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Jump", "Jump", "Interface (X)", "Interface (X)", "Toggle Time (Z)"}));
    // Letting go only resets the clock; a new push steps at once.
    axes({0, 0});
    for (int step = 0; step < 25; ++step) screen->updateMenu();
    EXPECT_EQ(current(), "Toggle Time (Z)");
    axes({0.9, 0});
    EXPECT_EQ(current(), "Save");
}

// Over 0.5 moves and exactly 0.5 does not. Jump is both the right and the down neighbour of
// Movement, and Logitech both the left and the up.
TEST_F(ConfigScreen, StickOrientationThresholds) {
    struct Case {
        double x, y;
        const char* to;
    };
    const Case cases[] = {{0.5, 0.5, "Movement"}, {0.5, 0, "Movement"},  {0.6, 0.6, "Jump"},
                          {0.6, -0.59, "Jump"},   {-0.51, 0, "Logitech"}, {0, -0.51, "Logitech"}};
    for (const auto& c : cases) {
        setCurrent("Movement");
        // Clearing the last direction makes each case a fresh push rather than a held one.
        screen->JoyLastDirection.reset();
        screen->UpdateJoyDirection(platform::Point(c.x, c.y));
        EXPECT_EQ(current(), c.to) << c.x << "," << c.y;
    }
}

TEST_F(ConfigScreen, EnterTogglesMovementCaptureWhichFreezesNavigation) {
    key(Enter);
    EXPECT_EQ(screen->InputState, "Movement");
    EXPECT_EQ(screen->MoveButton->MulitpleValue, 2);
    EXPECT_EQ(screen->MoveHelperButton->Value, ConfigJoyStick::HintCapture);
    // During movement capture the arrow keys and a held stick leave the selection on Movement.
    key(Down);
    key(Right);
    axes({0, 0.9});
    for (int i = 0; i < 25; ++i) screen->updateMenu();
    EXPECT_EQ(current(), "Movement");
    button(0); // the Xbox jump button leaves the capture
    EXPECT_EQ(screen->InputState, "Normal");
    EXPECT_EQ(screen->MoveButton->MulitpleValue, -1);
    EXPECT_EQ(screen->MoveHelperButton->Value, ConfigJoyStick::HintIdle);
    key(Down);
    EXPECT_EQ(current(), "Jump");
}

// A key held down steps once however often the platform repeats it; a key already down
// when the screen opens (the Enter that opened it) acts only from its next press.
TEST_F(ConfigScreen, HeldKeysActOncePerPress) {
    auto down = [&](int code) {
        platform::KeyboardEvent e(platform::KeyboardEvent::KEY_DOWN, true, false, 0, code);
        stage.dispatchEvent(e);
    };
    auto up = [&](int code) {
        platform::KeyboardEvent e(platform::KeyboardEvent::KEY_UP, true, false, 0, code);
        stage.dispatchEvent(e);
    };
    // Three downs with no up between them step once, from Movement to Jump.
    for (int i = 0; i < 3; ++i) down(Down);
    EXPECT_EQ(current(), "Jump");
    up(Down);
    down(Down);
    EXPECT_EQ(current(), "Interface (X)");

    screen->UnLoad(*scene);
    game::HeldKeys held;
    held.press(Enter);
    // Enter is passed in as already held, as when the key that opened the screen is still down.
    screen->Load(&stage, *scene, held);
    screen->updateMenu();
    setCurrent("Movement");
    // A repeat of the held Enter does not confirm; only a new press after its release does.
    down(Enter); // the platform's repeat of the Enter that opened the screen
    EXPECT_EQ(screen->InputState, "Normal");
    up(Enter);
    down(Enter);
    EXPECT_EQ(screen->InputState, "Movement");
}

TEST_F(ConfigScreen, ConfirmWaitsForTheFirstStepAndClickSelectsARow) {
    screen->UnLoad(*scene);
    screen->Load(&stage, *scene);
    // Without the first updateMenu after Load, Enter does not start capture.
    key(Enter);
    EXPECT_EQ(screen->InputState, "Normal");
    screen->updateMenu();

    // A release over a row, forwarded as the level forwards it, is that row's click.
    key(Enter);
    // This Enter started movement capture, and the click on Restart both selects that row and
    // leaves capture.
    releaseOver("Restart");
    EXPECT_EQ(current(), "Restart");
    EXPECT_EQ(screen->InputState, "Normal");
    // (1, 2) is Restart's place in the layout.
    EXPECT_EQ(screen->CurrentSelected, platform::Point(1, 2));
    platform::Event click("click");
    // A plain event not sent by a row leaves the selection alone.
    screen->onButtonClick(click); // not arriving on a row: ignored
    EXPECT_EQ(current(), "Restart");
}

TEST_F(ConfigScreen, TheMouseChoosesLayoutsAndLeaves) {
    releaseOver("PS3");
    EXPECT_EQ(Constants::StickConfig->ControllerType, "PS3");
    // This fixture does not unload on Save or Cancel, so both releases reach the screen and each
    // sends its event.
    releaseOver("Cancel");
    releaseOver("Save");
    EXPECT_EQ(sent, (std::vector<std::string>{"Cancel", "Save"}));
}

TEST_F(ConfigScreen, ShownAgainWhereItWasLeftAndDeafWhileHidden) {
    key(Down);
    key(Right);
    screen->UnLoad(*scene);
    settle();
    // From Movement, Down then Right led to Start. Once unloaded, the screen is closed, out of its
    // area and not loaded.
    EXPECT_FALSE(screen->IsOpen() || screen->InArea || screen->Loaded);
    // Input while hidden changes nothing: the selection stays on Start.
    key(Down);
    button(0);
    EXPECT_EQ(current(), "Start");
    screen->Load(&stage, *scene);
    settle();
    EXPECT_TRUE(screen->IsOpen() && screen->InArea);
    EXPECT_EQ(current(), "Start");
    // Shown again, the screen keeps its selection and shows the idle hint.
    EXPECT_EQ(screen->MoveHelperButton->Value, ConfigJoyStick::HintIdle);
}

// ---- Capture ---------------------------------------------------------------------------------

TEST_F(ConfigScreen, AxisCapturePerLayout) {
    struct Case {
        const char* what;
        const char* layout;
        const char* row; // screen row name; "Movement" captures the stick
        std::vector<std::vector<double>> events;
        const char* bindingName;
        const char* expected;
    };
    const Case cases[] = {
        {"a free axis on an action row", "Xbox", "Toggle Time (Z)", {{0, 0, 0, 0.5}}, "ButtonLeft", "Single 3"},
        {"the movement axes are refused", "Xbox", "Toggle Time (Z)", {{0.5, 0.5}}, "ButtonLeft", "button 3"},
        {"trigger pulled negative is axis 5", "Xbox", "Jump", {{0, 0, -0.5}}, "ButtonDown", "Single 5"},
        {"trigger positive is axis 2", "Xbox", "Jump", {{0, 0, 0.5}}, "ButtonDown", "Single 2"},
        {"full deflection is never taken", "Xbox", "Jump", {{0, 0, 0, 1.0, -1.0}}, "ButtonDown", "button 0"},
        {"just inside is", "Xbox", "Jump", {{0, 0, 0, 0.999}}, "ButtonDown", "Single 3"},
        {"noise around zero is ignored", "Xbox", "Jump", {{0, 0, 0, 0.0009}}, "ButtonDown", "button 0"},
        {"the highest changed axis wins", "Xbox", "Start", {{0, 0, 0, 0.3, 0.4}}, "Start", "Single 4"},
        {"a repeated value counts once", "Xbox", "Start", {{0, 0, 0, 0, 0.4}, {0, 0, 0, 0.3, 0.4}}, "Start",
         "Single 3"},
        {"axes beyond 15 are ignored", "Xbox", "Start", {std::vector<double>(17, 0.5)}, "Start", "Single 15"},
        {"PS3 binds no axis to actions", "PS3", "Toggle Time (Z)", {{0, 0, 0, 0.5}}, "ButtonLeft", "button 15"},
        {"Logitech neither", "Logitech", "Jump", {{0, 0, 0, 0.5}}, "ButtonDown", "button 1"},
        {"stick capture keeps the smaller axis first", "Xbox", "Movement", {{0, 0, 0, 0.5}, {0, 0, 0, 0.5, 0.5}},
         "Move", "Double 3,4"},
        {"whichever moved last", "Xbox", "Movement", {{0, 0, 0, 0, 0.5}, {0, 0, 0, 0.5, 0.5}}, "Move", "Double 3,4"},
        {"Ouya ignores axes 2 and 5", "Ouya", "Movement", {{0, 0, 0.5}, {0, 0, 0.5, 0, 0, 0.5}}, "Move", "Double 0,1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh config per case, set to the case's layout, so earlier captures do not leak into
        // later cases.
        Constants::StickConfig = std::make_shared<JoyStickConfig>();
        Constants::StickConfig->ControllerType = c.layout;
        Constants::StickConfig->SetLayout(c.layout);
        // The remembered axis values are reset to eight zeros, so each case's first event counts
        // as a change.
        screen->AxisInfo.assign(8, 0.0);
        setCurrent(c.row);
        // The movement row captures only after Enter starts movement capture; the Enter at the end
        // of the case leaves it again.
        if (std::string(c.row) == "Movement") key(Enter);
        for (const auto& values : c.events) axes(values);
        const auto b = std::string(c.bindingName) == "Move" ? Constants::StickConfig->MovementStick
                                                             : Constants::StickConfig->findButton(c.bindingName);
        EXPECT_EQ(describe(b), c.expected);
        if (screen->InputState == "Movement") key(Enter);
    }
}

TEST_F(ConfigScreen, AnAxisMustChangeAgainAfterTheScreenWasHidden) {
    setCurrent("Start");
    axes({0, 0, 0, 0.3});
    // Axis 3 at 0.3 is bound to Start.
    EXPECT_EQ(binding("Start"), "Single 3");
    // Start is reset to the Xbox default, shown as "button 7" below.
    Constants::StickConfig->SetXboxButtons();
    screen->UnLoad(*scene);
    screen->Load(&stage, *scene);
    screen->updateMenu();
    // The same values as before the screen was hidden count as no change, so Start keeps button 7.
    axes({0, 0, 0, 0.3});
    EXPECT_EQ(binding("Start"), "button 7");
}

TEST_F(ConfigScreen, ButtonsAndKeyFourteenBindOnActionRows) {
    EXPECT_EQ(screen->CurrentContollerButton->Value, ConfigJoyStick::NoPadYet) << "no pad yet";
    setCurrent("Jump");
    // Button 5 on device 1 binds Jump's ButtonDown and shows slot 2, which is the device number
    // plus one. Player1 becomes 1.
    button(5, 1);
    EXPECT_EQ(binding("ButtonDown"), "button 5");
    EXPECT_EQ(screen->CurrentContollerButton->Value, "Controller Slot: 2");
    EXPECT_EQ(Constants::StickConfig->Player1, 1);
    // The row shows the layout's picture of button 5 (the right shoulder).
    ASSERT_TRUE(row("Jump")->ButtonImage);
    EXPECT_EQ(row("Jump")->ButtonImage, Constants::StickConfig->findButton("ButtonDown")->ButtonImage);

    // Button id 500 is ignored, so ButtonDown keeps button 5.
    button(500); // no binding may hold it
    EXPECT_EQ(binding("ButtonDown"), "button 5");
    setCurrent("Start");
    axes({0, 0, 0.5}); // an axis first, then a button drops the axis record
    EXPECT_EQ(binding("Start"), "Single 2");
    // Keyboard code 14 on an action row binds as button 14, replacing the axis binding.
    key(14);
    EXPECT_EQ(binding("Start"), "button 14");

    // On the Save row neither a pad button nor key 14 changes a binding or sends Save. Only the
    // slot label follows device 2.
    setCurrent("Save"); // not an action row: only the slot follows the pad
    const std::string before = binding("ButtonDown") + binding("Start");
    button(3, 2);
    key(14);
    EXPECT_EQ(binding("ButtonDown") + binding("Start"), before);
    EXPECT_EQ(screen->CurrentContollerButton->Value, "Controller Slot: 3");
    EXPECT_TRUE(sent.empty());
}

TEST_F(ConfigScreen, NoButtonCaptureBeforeTheFirstStep) {
    screen->UnLoad(*scene);
    screen->Load(&stage, *scene);
    setCurrent("Jump");
    // Without the first step after Load, button 5 is ignored and ButtonDown keeps its default,
    // button 0.
    button(5);
    EXPECT_EQ(binding("ButtonDown"), "button 0");
}

TEST_F(ConfigScreen, LayoutRowsRestoreDefaultsAndRedrawEveryRow) {
    setCurrent("Jump");
    button(5);
    const auto moveBefore = describe(Constants::StickConfig->MovementStick);
    const auto jumpGlyph = row("Jump")->ButtonImage;
    // Confirming a layout row restores that layout's default buttons but leaves the movement stick
    // binding as it was.
    setCurrent("Xbox");
    key(Enter);
    EXPECT_EQ(binding("ButtonDown"), "button 0");
    EXPECT_EQ(describe(Constants::StickConfig->MovementStick), moveBefore);
    EXPECT_NE(row("Jump")->ButtonImage, jumpGlyph);

    // A button the layout has no picture of shows the text glyph of its number.
    setCurrent("Ouya");
    key(Enter);
    EXPECT_EQ(binding("Select"), "button 6");
    auto number = std::dynamic_pointer_cast<engine::graphics::Text>(row("Restart")->ButtonImage);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->get_text(), "6");
    // The number is shown only as the glyph; the row's text does not contain "Button# 6".
    EXPECT_EQ(row("Restart")->TextContainter->get_text().find("Button# 6"), std::string::npos) << "not spelled out";
    EXPECT_EQ(std::dynamic_pointer_cast<engine::graphics::Text>(row("Jump")->ButtonImage), nullptr)
        << "pictured buttons keep their pictures";

    setCurrent("Logitech");
    key(Enter);
    EXPECT_EQ(Constants::StickConfig->ControllerType, "Logitech");
    EXPECT_EQ(binding("ButtonDown"), "button 1");
    // Logitech has no stick pictures: the movement row spells its axes out.
    EXPECT_EQ(row("Movement")->ButtonImage, nullptr);
    // With no picture for the Logitech stick, the movement row spells its axes out in text.
    EXPECT_NE(row("Movement")->TextContainter->get_text().find("Axis: 0 and 1"), std::string::npos);
}

TEST_F(ConfigScreen, OutOfRangeBindingsShowAsText) {
    // Whatever numbers a binding holds, the rows show them without indexing a table.
    Constants::StickConfig->findButton("ButtonDown")->ButtonNum = 1 << 30;
    auto start = Constants::StickConfig->findButton("Start");
    start->isAxis = true;
    start->AxisInfo = std::make_shared<JoyStickAxisInfo>("Single", -7);
    Constants::StickConfig->MovementStick->AxisInfo->AxisY = 99;
    // Redrawn under each layout, including a name no layout has; the Start row spells its axis out
    // as text.
    for (const char* layout : {"Xbox", "PS3", "Ouya", "Logitech", "Unknown"}) {
        Constants::StickConfig->ControllerType = layout;
        screen->updateButtons();
    }
    EXPECT_NE(row("Start")->TextContainter->get_text().find("Axis: -7"), std::string::npos);
}

// ---- Save and Cancel through the saved record -------------------------------------------------

class ConfigRecord : public ConfigScreen {
protected:
    void SetUp() override {
        // In-memory storage is installed before the base SetUp, so any saved-record access from
        // then on stays in memory.
        storage = std::make_shared<platform::MemorySharedObjectStorage>();
        platform::SharedObject::setStorage(storage);
        ConfigScreen::SetUp();
        wireLevel();
    }
    // What the level does with the screen's two events.
    void wireLevel() {
        // Save unloads the screen, then writes the bindings into the record.
        screen->addEventListener(ConfigJoyStick::SAVE, [this](platform::Event&) {
            screen->UnLoad(*scene);
            menutest::saveBindings();
        });
        screen->addEventListener(ConfigJoyStick::CANCEL, [this](platform::Event&) {
            // The bindings are restored from TempConfig before the screen is unloaded. Judging by
            // the Cancel test, TempConfig holds the bindings as they were before editing.
            Constants::StickConfig->DeepCopy(*Constants::TempConfig);
            screen->UnLoad(*scene);
        });
    }
    void TearDown() override {
        ConfigScreen::TearDown();
        // The storage is detached after the base teardown, so other tests do not see this memory
        // record.
        platform::SharedObject::setStorage(nullptr);
    }
    // A new run: the record is read and applied as start-up applies it, and the screen
    // is shown again.
    void restart() {
        // The same storage object is reinstalled, so the new SaveData reads what the previous run
        // wrote.
        platform::SharedObject::setStorage(storage);
        Constants::SaveInfo = std::make_shared<SaveData>();
        Constants::SaveInfo->Load();
        Constants::StickConfig = std::make_shared<JoyStickConfig>();
        screen = std::make_shared<ConfigJoyStick>();
        // The bindings are applied to the new config before the screen loads, so the screen shows
        // them when it opens.
        Constants::SaveInfo->applyBindings(*Constants::StickConfig);
        wireLevel();
        scene = std::make_shared<engine::Scene>();
        scene->add(screen);
        screen->Load(&stage, *scene);
        settle();
        screen->updateMenu();
    }

    std::shared_ptr<platform::MemorySharedObjectStorage> storage;
};

TEST_F(ConfigRecord, SaveKeepsTheBindingsAcrossARestart) {
    Constants::SaveInfo = std::make_shared<SaveData>();
    setCurrent("PS3");
    key(Enter);
    setCurrent("Jump");
    button(4);
    setCurrent("Movement");
    key(Enter);
    // Two stick events: axis 2 moves first, then axis 3. The capture is bound as "Double 2,3",
    // smaller axis first.
    axes({0, 0, 0.4});
    axes({0, 0, 0.4, 0.5});
    key(Enter);
    setCurrent("Save");
    key(Enter);
    EXPECT_FALSE(screen->IsOpen());

    // After the restart, the PS3 layout, Jump's button 4 and the stick axes all come back from the
    // record.
    restart();
    EXPECT_EQ(Constants::StickConfig->ControllerType, "PS3");
    EXPECT_EQ(binding("ButtonDown"), "button 4");
    EXPECT_EQ(describe(Constants::StickConfig->MovementStick), "Double 2,3");
    EXPECT_NE(row("Jump")->TextContainter->get_text().find("Jump"), std::string::npos);
}

TEST_F(ConfigRecord, CancelRestoresTheBindingsAndTheLayout) {
    Constants::SaveInfo = std::make_shared<SaveData>();
    setCurrent("Jump");
    button(6);
    setCurrent("Ouya");
    key(Enter);
    setCurrent("Cancel");
    key(Enter);
    EXPECT_EQ(sent, (std::vector<std::string>{"Cancel"}));
    EXPECT_EQ(Constants::StickConfig->ControllerType, "Xbox");
    EXPECT_EQ(binding("ButtonDown"), "button 0");
    // Cancel leaves the in-memory record empty.
    EXPECT_TRUE(storage->texts.empty()); // nothing written
}

TEST_F(ConfigRecord, ADamagedRecordShowsTheLayoutDefaultsAndSavesSoundAgain) {
    // An unreadable "Level" record is loaded as if absent: the Xbox defaults show.
    storage->texts["Level"] = "garbage that is no record";
    restart();
    EXPECT_EQ(Constants::StickConfig->ControllerType, "Xbox");
    EXPECT_EQ(binding("ButtonDown"), "button 0");
    setCurrent("Start");
    button(2);
    setCurrent("Save");
    key(Enter);
    restart();
    EXPECT_EQ(binding("Start"), "button 2");
    // Saving over the damaged record leaves one that loads undamaged.
    EXPECT_FALSE(platform::SharedObject::getLocal("Level")->wasDamaged());
}

} // namespace
