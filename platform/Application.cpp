/*
 * Hosts the Stage in an SDL window. open() checks for a real display, starts the video and
 * joystick subsystems, creates the window and a renderer, and configures the stage; run() then
 * loops until a quit request. Each pass polls SDL events at most every POLL_INTERVAL_MS, runs due
 * timers, broadcasts ENTER_FRAME and presents when the frame is due, then sleeps as long as
 * waitBudget allows. SDL input is translated into stage mouse, keyboard, touch and joystick
 * events, with fingers and joysticks given small numbers kept in _fingers and _joysticks. pump()
 * runs one pass without sleeping.
 */
#include "platform/Application.hpp"
#include "platform/System.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/Clock.hpp"
#include "platform/JoystickEvent.hpp"
#include "platform/KeyMap.hpp"
#include "platform/MouseEvent.hpp"
#include "platform/TimerQueue.hpp"
#include "platform/TouchEvent.hpp"
#include "platform/Trace.hpp"

namespace platform {

namespace {

// The most recently constructed Application, returned by current(); only that same instance's
// destructor clears it.
Application* g_current = nullptr;

Application::PresentHook& presentHook() {
    // A function-local static, so the hook exists before any Application and is shared by all of
    // them.
    static Application::PresentHook hook;
    return hook;
}

void clearAndPresent(SDL_Renderer& renderer, Stage& stage) {
    // The stage colour is 0xRRGGBB; the shifts and Uint8 casts take one byte each, e.g. 0x102030
    // gives 16, 32 and 48.
    SDL_SetRenderDrawColor(&renderer, static_cast<Uint8>(stage.color >> 16), static_cast<Uint8>(stage.color >> 8),
                           static_cast<Uint8>(stage.color), 255);
    SDL_RenderClear(&renderer);
    SDL_RenderPresent(&renderer);
}

bool envSet(const char* name) {
    const char* value = std::getenv(name);
    // An unset or empty variable counts as not set.
    return value && *value;
}

// Joystick axes as -1..1.
double axisValue(Sint16 raw) { return std::clamp(raw / 32767.0, -1.0, 1.0); }

} // namespace

Application::Application(Stage& stage) : _stage(stage) { g_current = this; }

Application::~Application() {
    // Detaches the stage first so it no longer refers to this host once it is destroyed.
    _stage.setHost(nullptr);
    if (g_current == this) g_current = nullptr;
}

Application* Application::current() { return g_current; }

void Application::setPresentHook(PresentHook hook) { presentHook() = std::move(hook); }

void Application::open(const WindowRequest& request) {
    // A window that already exists marks the application as open, so open() succeeds at most once
    // per instance.
    if (_window) throw std::runtime_error("The window is already open.");
    const bool driverChosen = envSet("SDL_VIDEODRIVER");
#if defined(__linux__)
    // Without a display SDL would quietly fall back to an invisible window.
    if (!driverChosen && !envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY"))
        throw std::runtime_error("No display found (neither DISPLAY nor WAYLAND_DISPLAY is set).");
#endif
    // Vsync is off because run() paces frames itself with _nextFrame and SDL_Delay.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    System::setUpHeap();
    _video = SdlSubsystems(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!_video.ok()) throw std::runtime_error(std::string("Could not start the display: ") + SDL_GetError());
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string driverName = driver ? driver : "";
    // The offscreen and dummy drivers count as failure only when no driver was chosen through
    // SDL_VIDEODRIVER; the video holder is replaced by an empty one before throwing.
    if (!driverChosen && (driverName == "offscreen" || driverName == "dummy")) {
        _video = SdlSubsystems();
        throw std::runtime_error("No display found (only the " + driverName + " video driver is available).");
    }

    _joystick = SdlSubsystems(SDL_INIT_JOYSTICK);
    // Missing game controllers are only traced, and the window still opens.
    if (!_joystick.ok()) EF_TRACE(std::string("Warning: no game controllers: ") + SDL_GetError());

    Uint32 flags = SDL_WINDOW_SHOWN;
    if (request.flags & WindowRequest::RESIZABLE) flags |= SDL_WINDOW_RESIZABLE;
    if (request.flags & WindowRequest::BORDERLESS) flags |= SDL_WINDOW_BORDERLESS;
    if (request.flags & WindowRequest::FULLSCREEN) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Non-positive sizes fall back to 800 by 600.
    const int width = request.width > 0 ? request.width : 800;
    const int height = request.height > 0 ? request.height : 600;
    _window.reset(SDL_CreateWindow(request.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                   height, flags));
    if (!_window) throw std::runtime_error(std::string("Could not open the window: ") + SDL_GetError());

    if (request.flags & WindowRequest::HARDWARE) _renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_ACCELERATED));
    // A software renderer is used when hardware was not requested or could not be created.
    if (!_renderer) _renderer.reset(SDL_CreateRenderer(_window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!_renderer) throw std::runtime_error(std::string("Could not create a renderer: ") + SDL_GetError());

    _request = request;
    // Non-positive frame rates become 60, and the background is masked to its low 24 bits.
    _stage.frameRate = request.frameRate > 0 ? request.frameRate : 60;
    _stage.color = request.background & 0xFFFFFF;
    _stage.setHost(this);
    _stage.setDisplayStateValue((request.flags & WindowRequest::FULLSCREEN) ? StageDisplayState::FULL_SCREEN
                                                                             : StageDisplayState::NORMAL);
    _stage.setMultitouchSupported(SDL_GetNumTouchDevices() > 0);
    // Runs last, once the renderer exists, so the stage receives the renderer's output size.
    updateStageSize();
}

void Application::run() {
    if (!_window) throw std::runtime_error("The window is not open.");
    _quit = false;
    // onReady runs before the timing reference is taken, so its run time does not count as a late
    // frame.
    if (_request.onReady) _request.onReady();
    _nextFrame = Clock::current().now();
    double nextPoll = _nextFrame;
    while (!_quit) {
        double now = Clock::current().now();
        if (now >= nextPoll) {
            // Events are handled at most once per POLL_INTERVAL_MS, not on every pass of the loop.
            pollEvents();
            nextPoll = now + POLL_INTERVAL_MS;
        }
        if (_quit) break;
        TimerQueue::current().runDue();
        now = Clock::current().now();
        if (!_quit && now >= _nextFrame) {
            frame();
            const double interval = 1000.0 / (_stage.frameRate > 0 ? _stage.frameRate : 60);
            // Advancing by the interval keeps a steady rate; if the frame fell behind, the
            // schedule restarts from now instead of running catch-up frames. Example: at 60 fps
            // the interval is about 16.7 ms, and a frame ending 40 ms late sets _nextFrame to now
            // + 16.7.
            _nextFrame += interval;
            if (_nextFrame <= now) _nextFrame = now + interval;
        }
        // Sleep until a timer, the next frame or the next look at the events is due.
        const int wait = waitBudget(Clock::current().now(), nextPoll);
        if (wait > 0) SDL_Delay(static_cast<Uint32>(wait));
    }
}

void Application::pollEvents() {
    // One pump per pass: SDL_PollEvent would pump again for every event.
    SDL_PumpEvents();
    SDL_Event event;
    while (!_quit && SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handleEvent(event);
}

int Application::waitBudget(double now, double nextPoll) const {
    double until = std::min(_nextFrame, nextPoll);
    if (auto timer = TimerQueue::current().nextDue()) until = std::min(until, *timer);
    // Rounded up so the loop does not wake before the deadline: 3.2 ms left gives 4, and a
    // deadline already past gives 0.
    const double wait = std::ceil(until - now);
    // Never longer than 50 ms, so a changed clock or frame rate is noticed soon.
    return static_cast<int>(std::clamp(wait, 0.0, 50.0));
}

void Application::pump() {
    pollEvents();
    TimerQueue::current().runDue();
    const double now = Clock::current().now();
    if (!_quit && now >= _nextFrame) {
        frame();
        // Unlike run(), this schedules the next frame from now rather than advancing it from the
        // previous due time.
        _nextFrame = now + 1000.0 / (_stage.frameRate > 0 ? _stage.frameRate : 60);
    }
}

void Application::frame() {
    // ENTER_FRAME is dispatched even without a renderer; a hook, when set, replaces the plain
    // clear and present.
    dispatchEnterFrame();
    if (!_renderer) return;
    if (presentHook())
        presentHook()(*_renderer, _stage);
    else
        clearAndPresent(*_renderer, _stage);
}

void Application::dispatchEnterFrame() {
    Event enterFrame(Event::ENTER_FRAME);
    _stage.broadcast(enterFrame);
}

void Application::updateStageSize() {
    int w = 0, h = 0;
    // The renderer's output size in pixels is preferred because it can differ from the window size
    // on scaled displays; the window size is the fallback.
    if (_renderer && SDL_GetRendererOutputSize(_renderer.get(), &w, &h) == 0 && w > 0 && h > 0) {
        _stage.setSize(w, h);
    } else if (_window) {
        SDL_GetWindowSize(_window.get(), &w, &h);
        _stage.setSize(w, h);
    }
}

void Application::requestSize(int width, int height) {
    // Ignored before open() or for non-positive sizes; the stage size follows later through the
    // size-changed window event.
    if (!_window || width <= 0 || height <= 0) return;
    SDL_SetWindowSize(_window.get(), width, height);
}

void Application::requestDisplayState(StageDisplayState state) {
    if (!_window) return;
    const Uint32 mode = state == StageDisplayState::NORMAL ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The stage's state changes only when SDL accepted the switch.
    if (SDL_SetWindowFullscreen(_window.get(), mode) == 0) _stage.setDisplayStateValue(state);
}

void Application::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: _quit = true; break;
    case SDL_WINDOWEVENT: handleWindowEvent(event.window); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: handleKey(event.key); break;
    case SDL_MOUSEMOTION: {
        _stage.setMousePosition(event.motion.x, event.motion.y);
        MouseEvent move(MouseEvent::MOUSE_MOVE, true, false, event.motion.x, event.motion.y,
                        (event.motion.state & SDL_BUTTON_LMASK) != 0);
        _stage.dispatchEvent(move);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: handleMouseButton(event.button); break;
    case SDL_MOUSEWHEEL: {
        int delta = event.wheel.y;
        // Flipped wheels are negated so that one sign means one direction on every device; purely
        // horizontal scrolling leaves y at 0 and is dropped.
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
        if (delta == 0) break;
        int mx = 0, my = 0;
        // The cursor position and left-button flag come from the current mouse state.
        const Uint32 buttons = SDL_GetMouseState(&mx, &my);
        MouseEvent wheel(MouseEvent::MOUSE_WHEEL, true, false, mx, my, (buttons & SDL_BUTTON_LMASK) != 0, delta);
        _stage.dispatchEvent(wheel);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: handleTouch(event.tfinger); break;
    case SDL_JOYDEVICEADDED: addJoystick(event.jdevice.which); break;
    case SDL_JOYDEVICEREMOVED: removeJoystick(event.jdevice.which); break;
    case SDL_JOYAXISMOTION:
    case SDL_JOYBALLMOTION:
    case SDL_JOYHATMOTION:
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: handleJoystick(event); break;
    default: break;
    }
}

void Application::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        const int oldW = _stage.stageWidth(), oldH = _stage.stageHeight();
        updateStageSize();
        // RESIZE is sent only when the stage size actually changed.
        if (_stage.stageWidth() != oldW || _stage.stageHeight() != oldH) {
            Event resized(Event::RESIZE);
            _stage.dispatchEvent(resized);
        }
        break;
    }
    case SDL_WINDOWEVENT_FOCUS_GAINED: {
        Event activate(Event::ACTIVATE);
        _stage.dispatchEvent(activate);
        break;
    }
    case SDL_WINDOWEVENT_FOCUS_LOST: {
        Event deactivate(Event::DEACTIVATE);
        _stage.dispatchEvent(deactivate);
        break;
    }
    case SDL_WINDOWEVENT_CLOSE: _quit = true; break;
    default: break;
    }
}

void Application::handleKey(const SDL_KeyboardEvent& event) {
    const int code = KeyMap::keyCode(event.keysym.sym);
    if (code < 0) return; // no platform code: dropped
    const Uint16 mod = event.keysym.mod;
    const bool shift = (mod & KMOD_SHIFT) != 0;
    // The char code depends on shift, and ctrl, alt and shift are passed along as flags.
    KeyboardEvent key(event.type == SDL_KEYDOWN ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP, true, false,
                      KeyMap::charCode(event.keysym.sym, shift), code, (mod & KMOD_CTRL) != 0,
                      (mod & KMOD_ALT) != 0, shift);
    _stage.dispatchKeyboardEvent(key);
}

void Application::handleMouseButton(const SDL_MouseButtonEvent& event) {
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    const char* type = nullptr;
    switch (event.button) {
    case SDL_BUTTON_LEFT: type = down ? MouseEvent::MOUSE_DOWN : MouseEvent::MOUSE_UP; break;
    case SDL_BUTTON_MIDDLE: type = down ? MouseEvent::MIDDLE_MOUSE_DOWN : MouseEvent::MIDDLE_MOUSE_UP; break;
    case SDL_BUTTON_RIGHT: type = down ? MouseEvent::RIGHT_MOUSE_DOWN : MouseEvent::RIGHT_MOUSE_UP; break;
    default: return;
    }
    _stage.setMousePosition(event.x, event.y);
    // A left press always reports the button as held, whatever SDL_GetMouseState returns; for all
    // other cases the current state decides.
    const bool leftHeld = (SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0 ||
                          (down && event.button == SDL_BUTTON_LEFT);
    MouseEvent mouse(type, true, false, event.x, event.y, leftHeld);
    _stage.dispatchEvent(mouse);
}

void Application::handleTouch(const SDL_TouchFingerEvent& event) {
    const char* type = event.type == SDL_FINGERDOWN   ? TouchEvent::TOUCH_BEGIN
                       : event.type == SDL_FINGERUP   ? TouchEvent::TOUCH_END
                                                      : TouchEvent::TOUCH_MOVE;
    // SDL finger ids are mapped to numbers taken from _nextFinger, added on down and removed on
    // up.
    auto found = _fingers.find(event.fingerId);
    if (found == _fingers.end()) {
        if (event.type != SDL_FINGERDOWN) return; // a finger we never saw begin
        found = _fingers.emplace(event.fingerId, _nextFinger++).first;
    }
    // Finger coordinates are normalised to 0..1 and scaled to the stage: 0.5 on an 800-wide stage
    // gives 400.
    TouchEvent touch(type, true, false, found->second, event.x * _stage.stageWidth(),
                     event.y * _stage.stageHeight());
    touch.pressure = event.pressure;
    // Counted before an ending finger is erased, so a lone finger's TOUCH_END is still primary.
    touch.isPrimaryTouchPoint = _fingers.size() == 1;
    if (event.type == SDL_FINGERUP) _fingers.erase(found);
    _stage.dispatchEvent(touch);
}

int Application::deviceNumber(SDL_JoystickID instance) const {
    auto found = _joysticks.find(instance);
    return found == _joysticks.end() ? -1 : found->second.device;
}

void Application::addJoystick(int index) {
    SdlJoystickPtr handle(SDL_JoystickOpen(index));
    if (!handle) {
        EF_TRACE(std::string("Warning: could not open a game controller: ") + SDL_GetError());
        return;
    }
    const SDL_JoystickID instance = SDL_JoystickInstanceID(handle.get());
    // A device already known by its instance id is not added again.
    if (_joysticks.count(instance)) return;
    // The smallest number no open device uses.
    int device = 0;
    // The scan restarts after each match: with devices 0 and 2 open, 0 is taken and 1 is free, so
    // the new device gets 1.
    for (bool taken = true; taken; ) {
        taken = false;
        for (const auto& [id, open] : _joysticks)
            if (open.device == device) { taken = true; ++device; break; }
    }
    _joysticks.emplace(instance, OpenJoystick{device, std::move(handle)});
    JoystickEvent added(JoystickEvent::DEVICE_ADDED, false, false, device);
    _stage.dispatchEvent(added);
}

void Application::removeJoystick(SDL_JoystickID instance) {
    auto found = _joysticks.find(instance);
    if (found == _joysticks.end()) return;
    const int device = found->second.device;
    // Erasing the entry frees this device number for the next addJoystick.
    _joysticks.erase(found);
    JoystickEvent removed(JoystickEvent::DEVICE_REMOVED, false, false, device);
    _stage.dispatchEvent(removed);
}

void Application::handleJoystick(const SDL_Event& event) {
    // Every joystick event struct starts with type, timestamp and instance id.
    auto found = _joysticks.find(event.jaxis.which);
    // Events from devices not in _joysticks are dropped.
    if (found == _joysticks.end()) return;
    const int device = found->second.device;
    SDL_Joystick* joystick = found->second.handle.get();
    switch (event.type) {
    case SDL_JOYAXISMOTION: {
        JoystickEvent move(JoystickEvent::AXIS_MOVE, false, false, device, event.jaxis.axis);
        const int count = std::max(0, SDL_JoystickNumAxes(joystick));
        // Every axis is reported, not just the moved one; x, y and z take the first three axes
        // when they exist.
        move.axis.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) move.axis[static_cast<std::size_t>(i)] = axisValue(SDL_JoystickGetAxis(joystick, i));
        // The event's own value is the freshest for its axis.
        if (event.jaxis.axis < count) move.axis[event.jaxis.axis] = axisValue(event.jaxis.value);
        if (count > 0) move.x = move.axis[0];
        if (count > 1) move.y = move.axis[1];
        if (count > 2) move.z = move.axis[2];
        _stage.dispatchEvent(move);
        break;
    }
    case SDL_JOYBALLMOTION: {
        JoystickEvent ball(JoystickEvent::BALL_MOVE, false, false, device, event.jball.ball, event.jball.xrel,
                           event.jball.yrel);
        _stage.dispatchEvent(ball);
        break;
    }
    case SDL_JOYHATMOTION: {
        const Uint8 v = event.jhat.value;
        // Hat bits become -1, 0 or 1 on each axis with y pointing down; right wins over left and
        // down over up if both are set.
        const double x = (v & SDL_HAT_RIGHT) ? 1 : (v & SDL_HAT_LEFT) ? -1 : 0;
        const double y = (v & SDL_HAT_DOWN) ? 1 : (v & SDL_HAT_UP) ? -1 : 0;
        JoystickEvent hat(JoystickEvent::HAT_MOVE, false, false, device, event.jhat.hat, x, y);
        _stage.dispatchEvent(hat);
        break;
    }
    default: {
        // Only button down and button up events reach this branch.
        const bool down = event.type == SDL_JOYBUTTONDOWN;
        JoystickEvent button(down ? JoystickEvent::BUTTON_DOWN : JoystickEvent::BUTTON_UP, false, false, device,
                             event.jbutton.button);
        _stage.dispatchEvent(button);
        break;
    }
    }
}

} // namespace platform
