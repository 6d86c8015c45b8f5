/*
 * Checks how Application ties SDL to a Stage: open sizes the stage and the window from a
 * WindowRequest, pump turns queued SDL events into stage events, and frame sends ENTER_FRAME
 * through the display list. The HeadlessWindow fixture opens a window and drains its start-up
 * events. Its helpers push synthetic key and window events, which the next pump delivers. Joystick
 * cases use SDL's virtual devices. The second group clears the display variables through ScopedEnv
 * and expects both open and the built game to fail with a No display message.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Application.hpp"
#include "platform/JoystickEvent.hpp"
#include "platform/KeyboardEvent.hpp"
#include "platform/MouseEvent.hpp"
#include "tests/common/ScratchFolder.hpp"

using namespace platform;

namespace {

// A window on the dummy video driver, with a stage of its own.
struct HeadlessWindow : ::testing::Test {
    Stage stage;
    std::unique_ptr<Application> app;
    // Names of the stage events received, filled by listeners that individual tests register.
    std::vector<std::string> seen;

    void SetUp() override {
        // Lets SDL deliver joystick events while the window has no input focus, which a headless
        // window may never get.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        app = std::make_unique<Application>(stage);
        WindowRequest request;
        request.width = 800;
        request.height = 600;
        request.frameRate = 120;
        request.flags = WindowRequest::HARDWARE | WindowRequest::ALLOW_SHADERS | WindowRequest::RESIZABLE;
        request.title = "Epochflip";
        app->open(request);
        app->pump(); // the start-up events (focus, devices)
        // Cleared after the start-up pump so that each test sees only the events it pushes itself.
        seen.clear();
    }

    void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    void pushKey(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        // The key state is set to match the event type, as SDL does for real key events.
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        push(e);
    }
    void pushWindow(Uint8 which) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = which;
        // Carries this window's own ID so the event is addressed to the window that open created.
        e.window.windowID = SDL_GetWindowID(app->window());
        push(e);
    }
};

TEST_F(HeadlessWindow, OpensTheRequestedWindowOnTheStage) {
    EXPECT_EQ(stage.stageWidth(), 800);
    EXPECT_EQ(stage.stageHeight(), 600);
    EXPECT_EQ(stage.frameRate, 120);
    EXPECT_STREQ(SDL_GetWindowTitle(app->window()), "Epochflip");
    EXPECT_TRUE(SDL_GetWindowFlags(app->window()) & SDL_WINDOW_RESIZABLE);
    EXPECT_NE(app->renderer(), nullptr);
}

// The LALT press is pushed but yields no event. 'a' with left shift arrives as keyCode 65 and
// charCode 'A', and LEFT arrives as keyCode 37 with charCode 0.
TEST_F(HeadlessWindow, KeysBecomeStageEventsAndUnknownKeysAreDropped) {
    std::vector<KeyboardEvent> keys;
    stage.addEventListener<KeyboardEvent>("keyDown", [&](KeyboardEvent& e) { keys.push_back(e); });
    stage.addEventListener<KeyboardEvent>("keyUp", [&](KeyboardEvent& e) { keys.push_back(e); });
    pushKey(SDL_KEYDOWN, SDLK_a, KMOD_LSHIFT);
    pushKey(SDL_KEYDOWN, SDLK_LALT); // no platform code
    pushKey(SDL_KEYUP, SDLK_LEFT);
    app->pump();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].type(), "keyDown");
    EXPECT_EQ(keys[0].keyCode, 65);
    EXPECT_EQ(keys[0].charCode, 'A');
    EXPECT_TRUE(keys[0].shiftKey);
    EXPECT_EQ(keys[1].type(), "keyUp");
    EXPECT_EQ(keys[1].keyCode, 37);
    EXPECT_EQ(keys[1].charCode, 0);
}

// The five names come out in push order: focus lost as deactivate, focus gained as activate, the
// left down as mouseDown, the right up as rightMouseUp, then the wheel.
TEST_F(HeadlessWindow, FocusResizeMouseAndClose) {
    for (const char* type : {"activate", "deactivate", "resize", "mouseDown", "rightMouseUp", "mouseWheel"})
        stage.addEventListener(type, [&, type](Event&) { seen.emplace_back(type); });
    pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 10;
    down.button.y = 20;
    push(down);
    SDL_Event right = down;
    right.type = SDL_MOUSEBUTTONUP;
    right.button.button = SDL_BUTTON_RIGHT;
    push(right);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    push(wheel);
    app->pump();
    EXPECT_EQ(seen, (std::vector<std::string>{"deactivate", "activate", "mouseDown", "rightMouseUp", "mouseWheel"}));
    // The left button's position at (10, 20) also becomes the stage's mouse coordinates.
    EXPECT_EQ(stage.stageMouseX(), 10);
    EXPECT_EQ(stage.stageMouseY(), 20);

    seen.clear();
    // The new size shows in stageWidth and a single resize event is dispatched, both once the
    // queue is pumped.
    stage.resizeWindow(640, 480);
    app->pump();
    EXPECT_EQ(stage.stageWidth(), 640);
    EXPECT_EQ(seen, (std::vector<std::string>{"resize"}));

    EXPECT_FALSE(app->quitRequested());
    // quitRequested stays false until a close event on this window has been pumped.
    pushWindow(SDL_WINDOWEVENT_CLOSE);
    app->pump();
    EXPECT_TRUE(app->quitRequested());
}

// Each call to frame dispatches ENTER_FRAME once to a listener on a child of the stage's root.
TEST_F(HeadlessWindow, EnterFrameReachesListeningDisplayObjects) {
    Sprite child;
    stage.root().addChild(&child);
    int frames = 0;
    child.addEventListener(Event::ENTER_FRAME, [&](Event&) { ++frames; });
    app->frame();
    app->frame();
    EXPECT_EQ(frames, 2);
}

TEST_F(HeadlessWindow, JoysticksGetSmallDeviceNumbersAndWholeAxisLists) {
    std::vector<JoystickEvent> events;
    for (const char* type : {"deviceAdded", "axisMove", "hatMove", "buttonDown", "buttonUp"})
        stage.addEventListener<JoystickEvent>(type, [&](JoystickEvent& e) { events.push_back(e); });
    // A virtual device with 3 axes, 4 buttons and 1 hat. The first device seen gets device number
    // 0, not its SDL instance ID.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 3, 4, 1);
    ASSERT_GE(index, 0) << SDL_GetError();
    app->pump();
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(index);
    ASSERT_EQ(app->deviceNumber(instance), 0);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].type(), "deviceAdded");
    EXPECT_EQ(events[0].device, 0);
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(instance);
    ASSERT_NE(joystick, nullptr);
    app->pump(); // the device's opening state
    events.clear();

    // The axis, hat and button-down changes go out in one pump and the release in a second, so
    // both button events are recorded.
    SDL_JoystickSetVirtualAxis(joystick, 1, 32767);
    SDL_JoystickSetVirtualHat(joystick, 0, SDL_HAT_LEFTUP);
    SDL_JoystickSetVirtualButton(joystick, 2, SDL_PRESSED);
    app->pump();
    SDL_JoystickSetVirtualButton(joystick, 2, SDL_RELEASED);
    app->pump();

    // Returns the first recorded event of the given type, or null if there is none.
    auto first = [&](const std::string& type) -> const JoystickEvent* {
        for (const auto& e : events)
            if (e.type() == type) return &e;
        return nullptr;
    };
    for (const auto& e : events) EXPECT_EQ(e.device, 0) << e.type();
    const JoystickEvent* axis = first("axisMove");
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(axis->id, 1);
    // axisMove carries every axis of the device, 3 here, with the moved axis at its id. A value of
    // 32767 maps to 1.0.
    ASSERT_EQ(axis->axis.size(), 3u);
    EXPECT_DOUBLE_EQ(axis->axis[1], 1.0);
    const JoystickEvent* hat = first("hatMove");
    ASSERT_NE(hat, nullptr);
    // SDL_HAT_LEFTUP becomes x -1 and y -1.
    EXPECT_EQ(hat->x, -1);
    EXPECT_EQ(hat->y, -1);
    const JoystickEvent* down = first("buttonDown");
    const JoystickEvent* up = first("buttonUp");
    ASSERT_TRUE(down && up);
    EXPECT_EQ(down->id, 2);
    EXPECT_EQ(up->id, 2);
    // Both pointers point into events, so comparing them checks that buttonDown was recorded
    // before buttonUp.
    EXPECT_LT(down, up);
    // Detached and pumped so that the next test starts without this device.
    SDL_JoystickDetachVirtual(index);
    app->pump();
}

} // namespace

namespace {

// Sets or clears environment variables for one scope.
struct ScopedEnv {
    // Each variable's earlier value, or nullopt if it was unset.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    void set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Restores in reverse order, so a variable changed twice ends with the value saved on its
    // first change.
    ~ScopedEnv() {
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }
};

// With all three display variables cleared, open throws a runtime_error mentioning No display and
// leaves window null.
TEST(Application, WithoutADisplayOpenFailsWithAClearError) {
    ScopedEnv env;
    env.set("SDL_VIDEODRIVER", nullptr);
    env.set("DISPLAY", nullptr);
    env.set("WAYLAND_DISPLAY", nullptr);
    Stage stage;
    Application app(stage);
    WindowRequest request;
    request.title = "Epochflip";
    try {
        app.open(request);
        FAIL() << "opened a window without a display";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("No display"), std::string::npos) << e.what();
    }
    EXPECT_EQ(app.window(), nullptr);
}

TEST(Application, GameWithoutADisplayReportsTheErrorAndExitsNonZero) {
    // Tests run in the run-time tree, beside the game.
    if (!std::filesystem::exists("epochflip")) GTEST_SKIP() << "the game is not built in this tree";
    const testrig::ScratchFolder scratch;
    const std::string errors = scratch / "errors.txt";
    // env -u unsets the variables for the child process only. Standard output is discarded and
    // standard error goes to the scratch file read below.
    const int status =
        std::system(("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ./epochflip >/dev/null 2>" + errors).c_str());
    std::ifstream in(errors);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // WIFEXITED rules out a death by signal before the exit status is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(text.find("Error: No display"), std::string::npos) << text;
}

} // namespace
