// Buttons under forwarded mouse input: the push button's press, leave and release
// rules, the switch icons, the pause icon, the level buttons, and the forwarding itself
// (overlapping entities, roll-over once, the level's PassTarget).

#include "MenuFixture.hpp"

#include "engine/graphics/Graphiclist.hpp"
#include "game/menus/ConfigJoyStick.hpp"
#include "game/menus/EntityMouseEvent.hpp"
#include "game/menus/GenericButton.hpp"
#include "game/menus/LevelSelectButton.hpp"
#include "game/menus/LevelSelectButtonEvent.hpp"
#include "game/menus/MouseForwarding.hpp"
#include "game/menus/PauseButton.hpp"
#include "game/menus/SoundButton.hpp"
#include "game/menus/VolumeButton.hpp"
#include "platform/Sprite.hpp"

#include <sstream>

using namespace game;
using menutest::EventLog;
using Owner = MouseForwarding::Owner;

namespace {

// Fixture for forwarded-input tests; each made button is added to the fixture's scene.
class Buttons : public menutest::MenuTest {
protected:
    // The button is 100 by 30, so at (100, 100) it covers the rectangle that run's "in" position
    // (150, 115) falls in.
    std::shared_ptr<GenericButton> makeButton(double x, double y) {
        auto b = std::make_shared<GenericButton>(
            std::make_shared<engine::graphics::Spritemap>(std::string("assets/UI/button2.png"), 100, 30),
            std::vector<int>{0, 1, 2}, 100, 30);
        b->set_x(x);
        b->set_y(y);
        scene->add(b);
        // settle() runs after the add so the button is in the scene before any input is forwarded.
        settle();
        return b;
    }

    // Runs words of input against the scene as the owner forwards them: "in" and "out"
    // move the pointer onto or off (100, 100)-(200, 130), "down" and "up" press and
    // release the left button where the pointer is, "enter" confirms the button.
    void run(const std::string& script, GenericButton& button, Owner owner = Owner::Menu) {
        std::istringstream words(script);
        for (std::string w; words >> w;) {
            if (w == "in" || w == "out") {
                // mouseMove takes no position, so the pointer is moved first and the forwarding
                // reads it from there.
                w == "in" ? pointer(150, 115) : pointer(20, 20);
                MouseForwarding::mouseMove(*scene, owner);
            } else if (w == "down") {
                platform::MouseEvent e(platform::MouseEvent::MOUSE_DOWN);
                MouseForwarding::mouseDown(*scene, e, owner);
            } else if (w == "up") {
                platform::MouseEvent e(platform::MouseEvent::MOUSE_UP);
                MouseForwarding::mouseUp(*scene, e, owner);
            } else if (w == "enter") {
                button.OnEnterPressed();
            } else {
                // FAIL() in a void helper stops only this helper; the test then fails as a whole.
                FAIL() << "unknown word " << w;
            }
        }
    }
};

TEST_F(Buttons, PressLeaveReturnAndReleaseRules) {
    struct Case {
        const char* script;
        int clicks;
        const char* picture;
    };
    // For "in down out in up", leaving clears the press, so the release gives no click; the
    // picture is Over because the pointer is back on the button.
    const Case cases[] = {
        {"in down up", 1, "Over"},
        {"in down up up", 1, "Over"},           // a second release without a press
        {"in down out in up", 0, "Over"},       // leaving clears the press
        {"out down in up", 0, "Over"},          // pressed elsewhere, released over it
        {"in down", 0, "Down"},
        {"in down out", 0, "Normal"},
        {"enter", 1, "Normal"},                 // no press needed
        {"in enter", 1, "Over"},
        {"in down in out in", 0, "Over"},       // moving within sends no second roll-over
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // A new scene and button per case keep press and roll-over state from carrying over
        // between scripts.
        scene = std::make_shared<engine::Scene>();
        auto button = makeButton(100, 100);
        EventLog log;
        log.watch(*button, {GenericButton::CLICK});
        // The pointer starts away from the button, so "in" is a real entry.
        pointer(20, 20);
        run(c.script, *button);
        EXPECT_EQ(log[GenericButton::CLICK], c.clicks);
        EXPECT_EQ(button->ButtonMap->get_currentAnim(), c.picture);
    }
}

TEST_F(Buttons, MissingFramesShowFrameZero) {
    // Only one frame, 7, is given, so the Down state has no frame of its own and falls back to
    // frame 0.
    GenericButton b(std::make_shared<engine::graphics::Spritemap>(std::string("assets/UI/button2.png"), 100, 30), {7}, 1,
                    1);
    b.Down = true;
    b.updateState();
    EXPECT_EQ(b.ButtonMap->get_frame(), 0);
    b.Down = false;
    b.updateState();
    EXPECT_EQ(b.ButtonMap->get_frame(), 7);
}

TEST_F(Buttons, ClearingDuringClickLeavesNormalUntilThePointerComesBack) {
    auto button = makeButton(100, 100);
    // The click handler resets the button, clearing Down and Hover while the pointer is still over
    // it.
    button->addEventListener(GenericButton::CLICK, [&](platform::Event&) { button->Clear(); });
    run("in down up", *button);
    EXPECT_FALSE(button->Down || button->Hover);
    EXPECT_EQ(button->ButtonMap->get_currentAnim(), "Normal");
    // rolledOver is still set from the first entry, so moving within sends no roll-over and the
    // picture stays Normal until the pointer leaves and returns.
    run("in", *button); // still rolled over: no new roll-over
    EXPECT_EQ(button->ButtonMap->get_currentAnim(), "Normal");
    run("out in", *button);
    EXPECT_EQ(button->ButtonMap->get_currentAnim(), "Over");
}

TEST_F(Buttons, SwitchIconsShowTheirFrames) {
    struct Case {
        std::shared_ptr<SwitchIcon> icon;
        int on;
        int muted;
    };
    // VolumeButton shows frame 2 when on and 3 when muted; SoundButton shows 0 and 1. Both sit on
    // layer 2 and are 25 wide.
    for (const Case& c : {Case{std::make_shared<VolumeButton>(), 2, 3}, Case{std::make_shared<SoundButton>(), 0, 1}}) {
        EXPECT_EQ(c.icon->VolumeMap->get_frame(), c.on);
        EXPECT_EQ(c.icon->get_layer(), 2);
        EXPECT_EQ(c.icon->width, 25);
        c.icon->updateVolume(false);
        EXPECT_EQ(c.icon->VolumeMap->get_frame(), c.muted);
        c.icon->updateVolume(true);
        EXPECT_EQ(c.icon->VolumeMap->get_frame(), c.on);
    }
}

TEST_F(Buttons, PauseIconSendsOnEveryReleaseAndShowsHoverUntilLeft) {
    auto pause = std::make_shared<PauseButton>();
    pause->set_x(100);
    pause->set_y(100);
    scene->add(pause);
    settle();
    EventLog log;
    log.watch(*pause, {PauseButton::PAUSE});
    // Frame 4 is the idle picture, 6 is shown after a release over the icon and 5 while it is
    // pressed.
    EXPECT_EQ(pause->PauseButtonMap->get_frame(), 4);
    pointer(110, 110);
    platform::MouseEvent up(platform::MouseEvent::MOUSE_UP);
    MouseForwarding::mouseUp(*scene, up, Owner::Level); // no press on it first
    EXPECT_EQ(log[PauseButton::PAUSE], 1);
    EXPECT_EQ(pause->PauseButtonMap->get_frame(), 6);
    platform::MouseEvent down(platform::MouseEvent::MOUSE_DOWN);
    MouseForwarding::mouseDown(*scene, down, Owner::Level);
    EXPECT_EQ(pause->PauseButtonMap->get_frame(), 5);
    MouseForwarding::mouseUp(*scene, up, Owner::Level);
    EXPECT_EQ(log[PauseButton::PAUSE], 2);
    // Covered by the open controller screen it sends nothing.
    Constants::JoystickMenu = std::make_shared<ConfigJoyStick>();
    Constants::JoystickMenu->Load(&stage, *scene);
    MouseForwarding::mouseUp(*scene, up, Owner::Level);
    EXPECT_EQ(log[PauseButton::PAUSE], 2);
    Constants::JoystickMenu->UnLoad(*scene);
    // One move while still over the icon, then a move to (300, 300), returns it to the idle frame
    // 4.
    MouseForwarding::mouseMove(*scene, Owner::Level);
    pointer(300, 300);
    MouseForwarding::mouseMove(*scene, Owner::Level);
    EXPECT_EQ(pause->PauseButtonMap->get_frame(), 4);
}

TEST_F(Buttons, LevelButtonLabelLockAndChoice) {
    LevelSelectButton seven(7), forty(40);
    EXPECT_EQ(seven.NumberText->get_text(), "7");
    EXPECT_EQ(forty.NumberText->get_text(), "40");
    // A new level button is locked, shows frame 0 and has its number label out of its graphic.
    EXPECT_TRUE(seven.Locked);
    EXPECT_FALSE(seven.hasGraphic(seven.NumberText));
    EXPECT_EQ(seven.ButtonMap->get_frame(), 0);

    int chosen = 0, events = 0;
    seven.addEventListener(LevelSelectButtonEvent::LEVEL, [&](platform::Event& e) {
        ++events;
        chosen = dynamic_cast<LevelSelectButtonEvent&>(e).LevelNum;
    });
    // The handlers below do not use the event's type, so any name serves.
    platform::MouseEvent any("any");
    // Locked: inert, but it tracks the press.
    seven.onDown(any);
    seven.onUp(any);
    seven.OnEnterPressed();
    EXPECT_EQ(events, 0);

    // Unlocking twice must not add the label twice: the graphic list holds exactly two entries
    // afterwards.
    seven.UnLock();
    seven.UnLock();
    EXPECT_EQ(seven.ButtonMap->get_frame(), 1);
    // The label is added once however often the button is opened.
    auto list = std::dynamic_pointer_cast<engine::graphics::Graphiclist>(seven.get_graphic());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->get_count(), 2);

    seven.onOver(any);
    seven.onDown(any);
    // Frames for the unlocked button: 1 normal, 2 pressed, 3 after a release over it. When both
    // pressed and over, pressed wins.
    EXPECT_EQ(seven.ButtonMap->get_frame(), 2); // Down wins over Over
    seven.onUp(any);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(chosen, 7);
    EXPECT_EQ(seven.ButtonMap->get_frame(), 3);
    // These three calls send nothing: the first release has no press before it, and the later
    // press is cleared by onOut.
    seven.onUp(any); // no second release without a press
    seven.onDown(any);
    seven.onOut(any);
    seven.onUp(any); // leaving cleared the press
    EXPECT_EQ(events, 1);
    // Enter sends the level event with no press needed.
    seven.OnEnterPressed();
    EXPECT_EQ(events, 2);

    // Locking removes the label again and returns to frame 0.
    seven.Lock();
    EXPECT_FALSE(seven.hasGraphic(seven.NumberText));
    EXPECT_EQ(seven.ButtonMap->get_frame(), 0);
}

TEST_F(Buttons, OverlappingEntitiesEachGetThePressWithOneClickSoundEach) {
    auto sounds = recordSounds();
    auto a = makeButton(100, 100);
    // Button a spans (100, 100) to (200, 130) and b spans (150, 110) to (250, 140), so the pointer
    // at (160, 115) is over both.
    auto b = makeButton(150, 110);
    // This entity covers the pointer but has no listeners; it gets no press and, as checked at the
    // end, no roll-over.
    auto silent = std::make_shared<CustomEntity>(); // under the pointer, listens to nothing
    silent->width = silent->height = 800;
    scene->add(silent);
    settle();
    pointer(160, 115);
    platform::MouseEvent down(platform::MouseEvent::MOUSE_DOWN);
    MouseForwarding::mouseDown(*scene, down, Owner::Menu);
    EXPECT_TRUE(a->Down && b->Down);
    // Menu forwarding plays one Click per pressed button, so two overlapping buttons give two.
    EXPECT_EQ(sounds->requests, (std::vector<std::string>{"Click", "Click"}));

    // The level's forwarding: no sound on presses, one "Hover" per roll-over.
    sounds->requests.clear();
    MouseForwarding::mouseDown(*scene, down, Owner::Level);
    MouseForwarding::mouseMove(*scene, Owner::Level);
    MouseForwarding::mouseMove(*scene, Owner::Level);
    // Level forwarding makes no sound on the press. The first move rolls over both buttons and
    // plays one Hover each, and the second move adds none.
    EXPECT_EQ(sounds->requests, (std::vector<std::string>{"Hover", "Hover"}));
    EXPECT_TRUE(a->rolledOver && b->rolledOver);
    EXPECT_FALSE(silent->rolledOver);
}

TEST_F(Buttons, LevelReleaseCarriesItsTargetMenuReleaseIsPlain) {
    auto a = makeButton(100, 100);
    std::vector<const CustomEntity*> targets;
    int plain = 0;
    a->addEventListener("mouseUp", [&](platform::Event& e) {
        if (auto* forwarded = dynamic_cast<EntityMouseEvent*>(&e)) targets.push_back(forwarded->PassTarget);
        else ++plain;
    });
    pointer(150, 115);
    // The mouse event carries a stage position and the shift key, which the copy below must keep.
    platform::MouseEvent up(platform::MouseEvent::MOUSE_UP, true, false, 150, 115);
    up.shiftKey = true;
    // The same release is forwarded by both owners: the level's arrives as an EntityMouseEvent
    // naming the button as PassTarget, and the menu's arrives plain.
    MouseForwarding::mouseUp(*scene, up, Owner::Level);
    MouseForwarding::mouseUp(*scene, up, Owner::Menu);
    EXPECT_EQ(targets, (std::vector<const CustomEntity*>{a.get()}));
    EXPECT_EQ(plain, 1);

    platform::Sprite left, entered;
    up.relatedObject = &left;
    // Built from a mouse event, the copy keeps that event's type, modifiers, position and
    // relatedObject, ignores the type and related-object arguments given, and has a null
    // PassTarget.
    EntityMouseEvent copy(&up, "ignored", true, false, 0, 0, &entered);
    EXPECT_EQ(copy.type(), "mouseUp");
    EXPECT_TRUE(copy.shiftKey);
    EXPECT_DOUBLE_EQ(copy.stageX, 150);
    EXPECT_EQ(copy.relatedObject, &left) << "taken from the mouse event, not the argument";
    EXPECT_EQ(copy.PassTarget, nullptr);
    // With no source event the arguments are used as given, and the final true sets ctrlKey.
    EntityMouseEvent built(nullptr, "rollOut", false, false, 3, 4, &entered, true);
    EXPECT_EQ(built.type(), "rollOut");
    EXPECT_DOUBLE_EQ(built.localY, 4);
    EXPECT_EQ(built.relatedObject, &entered);
    EXPECT_TRUE(built.ctrlKey);
}

TEST_F(Buttons, AnEntityRemovedDuringThePassStillGetsItsTurn) {
    auto a = makeButton(100, 100);
    auto b = makeButton(100, 100);
    int downs = 0;
    // Each handler removes both buttons from the scene on its first run.
    for (auto& button : {a, b})
        button->addEventListener("mouseDown", [&](platform::Event&) {
            ++downs;
            scene->remove(a.get());
            scene->remove(b.get());
        });
    pointer(150, 115);
    platform::MouseEvent down(platform::MouseEvent::MOUSE_DOWN);
    MouseForwarding::mouseDown(*scene, down, Owner::Menu);
    // Both handlers ran, so the forwarding fixes its targets before dispatching, and a removal
    // during the pass does not skip the other button.
    EXPECT_EQ(downs, 2);
}

} // namespace
