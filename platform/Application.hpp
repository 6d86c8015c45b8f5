#pragma once
// The SDL side of the program: SDL start-up, the one window and its
// renderer, and the event loop that turns SDL events into stage events.
//
// The loop, all on the main thread:
//   every 8 ms: dispatch the pending SDL events on the stage -> fire due
//   timers -> when a frame is due (Stage::frameRate): "enterFrame" on every
//   display object of the stage that listens, then the present hook ->
//   sleep until the next timer, frame or event look is due (no busy-wait).
//
// Events: "keyDown"/"keyUp" (keys without a platform code are dropped; see
// KeyMap), "mouseDown"/"mouseUp"/"mouseMove"/"mouseWheel", "middleMouse..."
// and "rightMouse...", "touchBegin"/"touchMove"/"touchEnd", the joystick
// events of JoystickEvent (devices opened on attach and numbered 0, 1, 2...,
// reusing the number of a removed device), "activate"/"deactivate" on focus
// changes and "resize" when the window's size changed. Closing the window
// ends run(). Mouse and keyboard events go to the stage (keyboard: to its
// focus object first, see Stage).

#include <SDL.h>

#include <functional>
#include <map>
#include <memory>

#include "platform/SdlHandles.hpp"
#include "platform/Stage.hpp"
#include "platform/WindowRequest.hpp"

namespace platform {

class Application : public StageHost {
public:
    // Draws the stage into the renderer and presents it, once per frame.
    using PresentHook = std::function<void(SDL_Renderer& renderer, Stage& stage)>;

    explicit Application(Stage& stage = Stage::current());
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The open application, or null.
    static Application* current();

    // Starts SDL video and events, opens the window and its renderer (an
    // accelerated one when the request asks for hardware rendering, else or
    // on failure the software renderer; never vsync). Throws
    // std::runtime_error when there is no display or the window cannot open.
    void open(const WindowRequest& request);
    // Calls the request's ready callback, then runs the loop until quit().
    // Exceptions from listeners and timers leave run() unchanged.
    void run();
    void quit() { _quit = true; }
    bool quitRequested() const { return _quit; }

    // One pass of the loop without waiting: pending SDL events, due timers,
    // and a frame when one is due. For tests and tools.
    void pump();
    // "enterFrame" on the stage's display objects, then the present hook.
    void frame();
    // Turns one SDL event into stage events.
    void handleEvent(const SDL_Event& event);

    // Replaces the present hook for every application; empty restores the
    // default (clear to the stage colour, then present).
    static void setPresentHook(PresentHook hook);

    SDL_Window* window() const { return _window.get(); }
    SDL_Renderer* renderer() const { return _renderer.get(); }
    Stage& stage() { return _stage; }
    // The platform device number of an open joystick, or -1.
    int deviceNumber(SDL_JoystickID instance) const;

    void requestSize(int width, int height) override;
    void requestDisplayState(StageDisplayState state) override;

private:
    struct OpenJoystick {
        int device;
        SdlJoystickPtr handle;
    };

    void updateStageSize();
    void dispatchEnterFrame();
    void addJoystick(int index);
    void removeJoystick(SDL_JoystickID instance);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void handleKey(const SDL_KeyboardEvent& event);
    void handleMouseButton(const SDL_MouseButtonEvent& event);
    void handleJoystick(const SDL_Event& event);
    void handleTouch(const SDL_TouchFingerEvent& event);
    // Dispatches every pending SDL event.
    void pollEvents();
    // Milliseconds the loop may sleep before a timer, a frame or the next
    // look at the events is due.
    int waitBudget(double now, double nextPoll) const;

    // How often the loop looks at SDL's events: each look costs several
    // system calls, too many to pay at every 4 ms timer tick.
    static constexpr double POLL_INTERVAL_MS = 8;

    Stage& _stage;
    SdlSubsystems _video;
    SdlSubsystems _joystick;
    SdlWindowPtr _window;
    SdlRendererPtr _renderer;
    WindowRequest _request;
    std::map<SDL_JoystickID, OpenJoystick> _joysticks;
    std::map<SDL_FingerID, int> _fingers;
    int _nextFinger = 0;
    double _nextFrame = 0;
    bool _quit = false;
};

} // namespace platform
