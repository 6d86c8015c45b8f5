// The pause menu: keyboard navigation over its grid (wrapping, locked levels skipped),
// the pad's stick and confirm polled once per step, the level grid's lock rule, the
// events it sends, and silence while the controller screen is open over it.

#include "MenuFixture.hpp"

#include "game/foundation/JoyStickConfig.hpp"
#include "game/foundation/JoyStickController.hpp"
#include "game/foundation/SaveData.hpp"
#include "game/menus/ConfigJoyStick.hpp"
#include "game/menus/LevelSelectButtonEvent.hpp"
#include "game/menus/MouseForwarding.hpp"
#include "game/menus/PauseMenu.hpp"

using namespace game;
using menutest::EventLog;

namespace {

// Key codes for the arrows and Enter; the letters A, D, S, W and Z appear inline as 65, 68, 83, 87
// and 90.
constexpr int Left = 37, Up = 38, Right = 39, Down = 40, Enter = 13;

class Pause : public menutest::MenuTest {
protected:
    // A save record exists before the menu is built. Every command event is counted, and each
    // level event records its level number.
    void SetUp() override {
        MenuTest::SetUp();
        Constants::SaveInfo = std::make_shared<SaveData>();
        menu = std::make_shared<PauseMenu>();
        log.watch(*menu, {"Resume", "Restart", "MusicToggle", "SoundToggle", "Menu", "JoyStick"});
        menu->addEventListener(LevelSelectButtonEvent::LEVEL, [this](platform::Event& e) {
            levels.push_back(dynamic_cast<LevelSelectButtonEvent&>(e).LevelNum);
        });
    }
    // MaxLevel is set before Load because the level buttons' locks are decided at each Load, as
    // the lock test shows when it reshows with the same value.
    void show(int maxLevel) {
        Constants::SaveInfo->MaxLevel = maxLevel;
        scene->add(menu);
        menu->Load(*scene);
        settle();
    }
    // "Resume" ... "Menu", "Pad" for the controller icon, "L<n>" for a level button.
    std::string name(const CustomEntity* e) const {
        // A null selection reads as "none", the same word the cases use for a start with nothing
        // selected.
        if (!e) return "none";
        for (const auto& [n, b] : {std::pair<const char*, CustomEntity*>{"Resume", menu->Resume.get()},
                                   {"Restart", menu->Restart.get()}, {"Music", menu->Music.get()},
                                   {"Sound", menu->Sound.get()}, {"Menu", menu->Menu.get()},
                                   {"Pad", menu->JoyButton.get()}})
            if (e == b) return n;
        // Any level button reads as "L" followed by its level, and an unknown entity reads as "?".
        if (auto* level = dynamic_cast<const LevelSelectButton*>(e)) return "L" + std::to_string(level->Level);
        return "?";
    }
    std::string selected() const { return name(menu->CurrentEnt.get()); }
    // Finds the named entity in the menu's grid and sets both the position, with the column as x
    // and the row as y, and the entity itself. The test fails if the name is not in the grid.
    void select(const std::string& what) {
        for (std::size_t r = 0; r < menu->EntityMap.size(); ++r)
            for (std::size_t c = 0; c < menu->EntityMap[r].size(); ++c)
                if (name(menu->EntityMap[r][c].get()) == what) {
                    menu->CurrentPos = platform::Point(double(c), double(r));
                    menu->CurrentEnt = menu->EntityMap[r][c];
                    return;
                }
        FAIL() << "no " << what;
    }
    // A pad in slot 0 whose state the test sets directly.
    JoyStickInfo& pad() {
        // The config and controller are created only on first use, with one pad in slot 0, so
        // repeated calls return the same pad.
        if (!Constants::JoyStick) {
            Constants::StickConfig = std::make_shared<JoyStickConfig>();
            Constants::JoyStick = std::make_shared<JoyStickController>();
            Constants::JoyStick->addJoyStick(0);
        }
        return *Constants::JoyStick->pad(0);
    }
    // The value -1 matches no key, so this call only polls the pad's stick.
    void stick(double x, double y) {
        pad().Direction = platform::Point(x, y);
        menu->processKeyChange(-1);
    }

    std::shared_ptr<PauseMenu> menu;
    EventLog log;
    std::vector<int> levels;
};

// From no selection, Enter selects nothing; Right and Down pick Resume, Up picks Menu, and Left or
// A pick the pad icon. Moves wrap at the grid's edges. With MaxLevel 0 only L1 is open, and with
// MaxLevel 3 levels 1 to 4 are open, so locked buttons are skipped.
TEST_F(Pause, KeyboardNavigationWrapsAndSkipsLockedLevels) {
    struct Case {
        int maxLevel;
        const char* from; // "none" for no selection yet
        std::vector<int> keys;
        const char* to;
    };
    const Case cases[] = {
        {39, "none", {Enter}, "none"},
        {39, "none", {Right}, "Resume"},
        {39, "none", {Down}, "Resume"},
        {39, "none", {Up}, "Menu"},
        {39, "none", {Left}, "Pad"},
        {39, "none", {65}, "Pad"},       // A
        {39, "L10", {Right}, "Restart"},
        {39, "L40", {68}, "Menu"},       // D
        {39, "Pad", {Right}, "Resume"},
        {39, "Resume", {Left}, "Pad"},
        {39, "Sound", {83}, "Menu"},     // S
        {39, "Menu", {Down}, "L1"},
        {39, "L1", {87}, "Menu"},        // W
        {39, "L31", {Down}, "Pad"},
        {39, "L15", {Up, Up}, "L34"},
        {0, "L1", {Right}, "Restart"},
        {0, "Pad", {Down}, "Resume"},
        {3, "L4", {Left}, "L3"},
        {3, "Resume", {Right, Right, Right, Right, Right}, "Restart"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to + " with MaxLevel " + std::to_string(c.maxLevel));
        // The same menu is reused for every case, so its selection is cleared before each one.
        menu->CurrentEnt.reset();
        menu->CurrentPos = platform::Point(0, 0);
        show(c.maxLevel);
        if (std::string(c.from) != "none") select(c.from);
        for (int key : c.keys) menu->processKeyChange(key);
        EXPECT_EQ(selected(), c.to);
        // Whatever ends up selected must also carry the key-selected flag.
        if (menu->CurrentEnt) {
            EXPECT_TRUE(menu->CurrentEnt->get_IsKeySelected());
        }
        // Unloading and settling empties the scene, so the next case's show starts fresh.
        menu->UnLoad(*scene);
        settle();
    }
    // Navigation alone, including Enter with nothing selected, sends no event.
    EXPECT_TRUE(levels.empty());
    EXPECT_EQ(log.order.size(), 0u);
}

// The first Down only selects Resume and the second moves to Restart; the flag leaves Resume as it
// moves.
TEST_F(Pause, TheSelectionFrameMovesWithTheSelection) {
    show(39);
    menu->processKeyChange(Down);
    menu->processKeyChange(Down);
    EXPECT_EQ(selected(), "Restart");
    EXPECT_FALSE(menu->Resume->get_IsKeySelected());
    EXPECT_TRUE(menu->Restart->get_IsKeySelected());
}

TEST_F(Pause, ConfirmingSendsTheCommandsAndLevelNumbers) {
    show(39);
    select("L23");
    // Sets stale hover and press flags on other buttons so the test can check that confirming
    // clears them.
    menu->Resume->Hover = menu->Restart->Down = true;
    menu->processKeyChange(90); // Z
    // Z confirms just as Enter does, sending the selected level's number.
    EXPECT_EQ(levels, (std::vector<int>{23}));
    EXPECT_FALSE(menu->Resume->Hover || menu->Restart->Down); // cleared on the way

    select("Music");
    menu->processKeyChange(Enter);
    select("Sound");
    menu->processKeyChange(Enter);
    EXPECT_EQ(selected(), "Sound"); // the menu stays open where it was
    select("Pad");
    menu->processKeyChange(Enter);
    select("Menu");
    menu->processKeyChange(Enter);
    select("Restart");
    menu->processKeyChange(Enter);
    select("Resume");
    menu->processKeyChange(Enter);
    EXPECT_EQ(log.order, (std::vector<std::string>{"MusicToggle", "SoundToggle", "JoyStick", "Menu", "Restart",
                                                   "Resume"}));
}

TEST_F(Pause, LockRuleAndMouseChoiceOfALevel) {
    show(4);
    // With MaxLevel 4, levels 1 to 5 are open: a level is locked only when it is greater than
    // MaxLevel plus one.
    for (const auto& b : menu->LevelButtons) EXPECT_EQ(b->Locked, b->Level > 5) << b->Level;
    // The scene holds the menu itself, six command entities and forty level buttons, 47 in all.
    EXPECT_EQ(scene->get_count(), 1 + 6 + 40);

    // Button n starts level n; a locked one is inert.
    auto press = [&](int level) {
        // LevelButtons is indexed from 0, so level n sits at n minus 1.
        const auto& b = menu->LevelButtons[static_cast<std::size_t>(level - 1)];
        // Places the pointer 10 pixels inside the button's top-left corner so the press lands on
        // it.
        pointer(b->get_x() + 10, b->get_y() + 10);
        platform::MouseEvent down(platform::MouseEvent::MOUSE_DOWN), up(platform::MouseEvent::MOUSE_UP);
        MouseForwarding::mouseDown(*scene, down, MouseForwarding::Owner::Level);
        MouseForwarding::mouseUp(*scene, up, MouseForwarding::Owner::Level);
    };
    press(5);
    // Level 6 is locked at MaxLevel 4, so only level 5's press sends a number.
    press(6);
    EXPECT_EQ(levels, (std::vector<int>{5}));

    // A selection kept from a showing with more levels open confirms nothing once locked.
    select("L30");
    menu->UnLoad(*scene);
    settle();
    // Unloading removes every button and leaves only the menu.
    EXPECT_EQ(scene->get_count(), 1);
    show(4);
    // The kept selection points at L30, which is locked again, so Enter sends nothing.
    menu->processKeyChange(Enter);
    EXPECT_EQ(levels, (std::vector<int>{5}));
}

TEST_F(Pause, WorksWithoutSaveRecordOrPad) {
    // With no save record, only level 1 is open, the same as MaxLevel 0.
    Constants::SaveInfo.reset();
    scene->add(menu);
    menu->Load(*scene);
    settle();
    EXPECT_FALSE(menu->LevelButtons[0]->Locked);
    EXPECT_TRUE(menu->LevelButtons[1]->Locked);
    // With no pad, polling and updating the player do nothing and select nothing.
    menu->processKeyChange(-1);
    menu->updateCurrentPlayer();
    EXPECT_EQ(selected(), "none");
}

TEST_F(Pause, StickMovesOncePerPushFromTheCentre) {
    show(39);
    stick(1, 0);
    EXPECT_EQ(selected(), "Resume"); // from nothing: selects without a move
    stick(1, 0);
    stick(0.9, 0.1); // held, and the small vertical part is inside the dead zone
    EXPECT_EQ(selected(), "Resume");
    // A value of 0.1 counts as back at the centre, which re-arms the stick for the next push.
    stick(0.1, 0);
    stick(1, 0);
    EXPECT_EQ(selected(), "L1");
    // The stick never passed a centred poll on the way from 1 to -1, so no new push is seen.
    stick(-1, 0); // through the centre between two polls: no move
    EXPECT_EQ(selected(), "L1");
    stick(0, 0);
    stick(-0.8, -0.8); // a diagonal from rest moves left (to Resume), then up
    EXPECT_EQ(selected(), "L40");
}

// The pad is polled both by a key press and by the step's own poll, but one press must toggle only
// once.
TEST_F(Pause, PadConfirmCountsOncePerPressEvenWhenPolledTwiceInAStep) {
    show(39);
    select("Music");
    pad().ButtonDown("ButtonDown");
    pad().Direction = platform::Point(0, 0);
    // Key code 50 is not a navigation key, so this key press only triggers the pad poll.
    platform::KeyboardEvent other(platform::KeyboardEvent::KEY_DOWN, true, false, 0, 50);
    menu->OnKeyDown(other);      // a key press polls the pad first...
    menu->processKeyChange(-1);  // ...then the step's own poll
    EXPECT_EQ(log["MusicToggle"], 1);
}

TEST_F(Pause, SilentWhileTheControllerScreenIsOpen) {
    show(39);
    select("Pad");
    // The controller screen opens over the menu without the scene settling, which leaves its
    // addition still queued.
    Constants::JoystickMenu = std::make_shared<ConfigJoyStick>();
    Constants::JoystickMenu->Load(&stage, *scene);
    // The key that reaches the menu in the same step the screen opened, before the
    // scene applied the addition, must not act beneath it.
    EXPECT_FALSE(Constants::JoystickMenu->InArea);
    platform::KeyboardEvent enter(platform::KeyboardEvent::KEY_DOWN, true, false, 13, Enter);
    menu->OnKeyDown(enter);
    platform::KeyboardEvent down(platform::KeyboardEvent::KEY_DOWN, true, false, 0, Down);
    menu->OnKeyDown(down);
    EXPECT_EQ(log["JoyStick"], 0);
    EXPECT_EQ(selected(), "Pad");
    // Once the screen closes, keys reach the menu again and Down moves from the pad icon to L2.
    Constants::JoystickMenu->UnLoad(*scene);
    menu->OnKeyDown(down);
    EXPECT_EQ(selected(), "L2");
}

TEST_F(Pause, TheMouseDoesNotReachTheMenuBeneathTheControllerScreen) {
    show(39);
    Constants::JoystickMenu = std::make_shared<ConfigJoyStick>();
    Constants::JoystickMenu->Load(&stage, *scene);
    platform::MouseEvent down(platform::MouseEvent::MOUSE_DOWN), up(platform::MouseEvent::MOUSE_UP);
    auto at = [&](const CustomEntity& e) { pointer(e.get_x() + 10, e.get_y() + 10); };
    // Clicks on Menu, a level button and the pad icon all land while the screen is open, and none
    // of them may act.
    for (const CustomEntity* e : std::initializer_list<const CustomEntity*>{menu->Menu.get(), menu->LevelButtons[12].get(),
                                  menu->JoyButton.get()}) {
        at(*e);
        MouseForwarding::mouseDown(*scene, down, MouseForwarding::Owner::Level);
        MouseForwarding::mouseUp(*scene, up, MouseForwarding::Owner::Level);
    }
    // Pressed beneath the screen, released once it has closed.
    at(*menu->Restart);
    MouseForwarding::mouseDown(*scene, down, MouseForwarding::Owner::Level);
    // A press made beneath the screen does not count as a click when it is released after the
    // screen has closed.
    Constants::JoystickMenu->UnLoad(*scene);
    MouseForwarding::mouseUp(*scene, up, MouseForwarding::Owner::Level);
    EXPECT_TRUE(log.order.empty());
    EXPECT_TRUE(levels.empty());

    // A fresh press and release after the screen has closed reaches Restart as usual.
    MouseForwarding::mouseDown(*scene, down, MouseForwarding::Owner::Level);
    MouseForwarding::mouseUp(*scene, up, MouseForwarding::Owner::Level);
    EXPECT_EQ(log.order, std::vector<std::string>{"Restart"});
}

// The menu is never shown here, and onMouseDown alone sends the command.
TEST_F(Pause, HitTestOfTheCommandColumn) {
    struct Case {
        double x, y;
        const char* sent;
    };
    // Resume spans x 330 to 470, so 329 and 471 miss, and y 282 falls in the gap between Resume
    // and Restart.
    const Case cases[] = {{330, 250, "Resume"}, {470, 280, "Resume"}, {400, 300, "Restart"}, {400, 335, "MusicToggle"},
                          {400, 385, "SoundToggle"}, {329, 260, ""}, {400, 282, ""}, {471, 300, ""}};
    for (const auto& c : cases) {
        log.order.clear();
        pointer(c.x, c.y);
        platform::MouseEvent any(platform::MouseEvent::MOUSE_DOWN);
        menu->onMouseDown(any);
        // An empty sent name means the point must send no event at all.
        EXPECT_EQ(log.order, std::string(c.sent).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.sent})
            << c.x << "," << c.y;
    }
}

} // namespace
