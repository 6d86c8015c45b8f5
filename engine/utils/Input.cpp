/*
 * Turns stage events into polled state for keys, mouse buttons, the wheel, touches and joysticks.
 * enable registers the listeners on Core::stage and keeps their ids; the handlers only update
 * static state, which the game reads through check, pressed, released and the getters. update runs
 * once per step and clears the step's press and release lists and mouse pressed/released flags, so
 * those answers last one step while held state persists. reset removes the listeners and returns
 * every field to its starting value, named controls included.
 */
#include "engine/utils/Input.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/Core.hpp"
#include "engine/Screen.hpp"
#include "platform/JoystickEvent.hpp"
#include "platform/KeyboardEvent.hpp"
#include "platform/MouseEvent.hpp"
#include "platform/Stage.hpp"
#include "platform/TouchEvent.hpp"

namespace engine {

namespace {

// Key events of some platforms carry other codes for the keys below; the
// text "charCode_keyCode" of such an event gives the platform code. Our
// platform sends real char codes for letters, digits and space, so none of
// these texts ever arises from it.
std::unordered_map<std::string, int> correctionTable() {
    // Each key is the text of a charCode, an underscore and a keyCode, the form keyCode() looks
    // up; a value of -1 makes both key handlers drop the event.
    std::unordered_map<std::string, int> t = {
        {"0_64", 45},    {"0_65", 35},    {"0_66", 40},    {"0_67", 34},    {"0_68", 37},
        {"0_69", -1},    {"0_70", 39},    {"0_71", 36},    {"0_72", 38},    {"0_73", 33},
        {"0_266", 46},   {"123_222", 219}, {"125_187", 221}, {"126_233", 192},
        {"48_224", 48},  {"49_38", 49},   {"50_233", 50},  {"51_34", 51},   {"52_222", 52},
        {"53_40", 53},   {"54_189", 54},  {"55_232", 55},  {"56_95", 56},   {"57_231", 57},
        {"42_268", 106}, {"43_270", 107}, {"45_269", 109}, {"46_266", 110}, {"44_266", 110},
        {"47_267", 111},
    };
    for (int n = 80; n <= 90; ++n) t["0_" + std::to_string(n)] = n + 32;  // F1..F11
    // For k = 0 this adds "48_64" mapped to 96, for k = 9 "57_73" mapped to 105.
    for (int k = 0; k <= 9; ++k) t[std::to_string(48 + k) + "_" + std::to_string(64 + k)] = 96 + k;  // numeric pad
    return t;
}

int truncated(double v) {
    if (!std::isfinite(v)) return 0;
    // Clamping before the cast keeps the conversion inside int's range, where an out-of-range cast
    // would be undefined: 3.9 gives 3, -3.9 gives -3, 1e12 gives 2147483647 and NaN gives 0.
    return static_cast<int>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
}

} // namespace

// ---- Set-up and the per-step update ------------------------------------------------

void Input::enable() {
    // A second call adds no second set of listeners, and a call before the stage exists does
    // nothing, so enable must be called again once Core::stage is set.
    if (_enabled || !Core::stage) return;
    platform::Stage& stage = *Core::stage;
    using platform::KeyboardEvent;
    using platform::MouseEvent;
    // Keyboard and mouse listeners are added with false and 2 as the extra arguments, touch and
    // joystick ones with the defaults; every id is kept so reset can remove it.
    _listeners.push_back(stage.addEventListener<KeyboardEvent>(KeyboardEvent::KEY_DOWN, onKeyDown, false, 2));
    _listeners.push_back(stage.addEventListener<KeyboardEvent>(KeyboardEvent::KEY_UP, onKeyUp, false, 2));
    _listeners.push_back(stage.addEventListener<MouseEvent>(MouseEvent::MOUSE_DOWN, onMouseDown, false, 2));
    _listeners.push_back(stage.addEventListener<MouseEvent>(MouseEvent::MOUSE_UP, onMouseUp, false, 2));
    _listeners.push_back(stage.addEventListener<MouseEvent>(MouseEvent::MOUSE_WHEEL, onMouseWheel, false, 2));
    _listeners.push_back(stage.addEventListener<MouseEvent>(MouseEvent::MIDDLE_MOUSE_DOWN, onMiddleMouseDown, false, 2));
    _listeners.push_back(stage.addEventListener<MouseEvent>(MouseEvent::MIDDLE_MOUSE_UP, onMiddleMouseUp, false, 2));
    _listeners.push_back(stage.addEventListener<MouseEvent>(MouseEvent::RIGHT_MOUSE_DOWN, onRightMouseDown, false, 2));
    _listeners.push_back(stage.addEventListener<MouseEvent>(MouseEvent::RIGHT_MOUSE_UP, onRightMouseUp, false, 2));

    // Touch listeners and touch-point mode are set up only when the stage reports multitouch;
    // update and reset read the same flag.
    multiTouchSupported = stage.multitouchSupported();
    if (multiTouchSupported) {
        using platform::TouchEvent;
        stage.multitouchInputMode = platform::MultitouchInputMode::TOUCH_POINT;
        _listeners.push_back(stage.addEventListener<TouchEvent>(TouchEvent::TOUCH_BEGIN, onTouchBegin));
        _listeners.push_back(stage.addEventListener<TouchEvent>(TouchEvent::TOUCH_MOVE, onTouchMove));
        _listeners.push_back(stage.addEventListener<TouchEvent>(TouchEvent::TOUCH_END, onTouchEnd));
    }
    using platform::JoystickEvent;
    _listeners.push_back(stage.addEventListener<JoystickEvent>(JoystickEvent::AXIS_MOVE, onJoyAxisMove));
    _listeners.push_back(stage.addEventListener<JoystickEvent>(JoystickEvent::BALL_MOVE, onJoyBallMove));
    _listeners.push_back(stage.addEventListener<JoystickEvent>(JoystickEvent::BUTTON_DOWN, onJoyButtonDown));
    _listeners.push_back(stage.addEventListener<JoystickEvent>(JoystickEvent::BUTTON_UP, onJoyButtonUp));
    _listeners.push_back(stage.addEventListener<JoystickEvent>(JoystickEvent::HAT_MOVE, onJoyHatMove));

    // Filled here and emptied by reset, so outside an enabled period keyCode returns each event's
    // keyCode unchanged.
    _nativeCorrection = correctionTable();
    // Remembered so reset removes the listeners from the stage they were added to, even if
    // Core::stage changes in between.
    _listeningOn = &stage;
    _enabled = true;
}

void Input::update() {
    // Held keys and held buttons survive; the wheel flag is left alone because get_mouseWheelDelta
    // clears it.
    _press.clear();
    _release.clear();
    mousePressed = mouseReleased = false;
    middleMousePressed = middleMouseReleased = false;
    rightMousePressed = rightMouseReleased = false;
    for (auto& [id, joy] : _joysticks) joy->update();
    if (multiTouchSupported)
        for (auto& [id, touch] : _touches) touch->update();
}

void Input::reset() {
    if (_listeningOn)
        for (auto id : _listeners) _listeningOn->removeEventListener(id);
    _listeners.clear();
    _listeningOn = nullptr;
    _enabled = false;
    keyString.clear();
    lastKey = 0;
    mouseDown = mouseUp = mousePressed = mouseReleased = false;
    rightMouseDown = rightMouseUp = rightMousePressed = rightMouseReleased = false;
    middleMouseDown = middleMouseUp = middleMousePressed = middleMouseReleased = false;
    mouseWheel = multiTouchSupported = false;
    _touchNum = _keyNum = _mouseWheelDelta = 0;
    _key.clear();
    _press.clear();
    _release.clear();
    _touches.clear();
    _joysticks.clear();
    // Named controls are forgotten too and must be defined again after a reset.
    _control.clear();
    _nativeCorrection.clear();
}

// ---- Keys ------------------------------------------------------------------------------

int Input::keyCode(const platform::KeyboardEvent& event) {
    // An event with charCode 0 and keyCode 64 builds "0_64" and returns 45; any text not in the
    // table returns the event's keyCode.
    auto it = _nativeCorrection.find(std::to_string(event.charCode) + "_" + std::to_string(event.keyCode));
    return it != _nativeCorrection.end() ? it->second : event.keyCode;
}

void Input::onKeyDown(platform::KeyboardEvent& event) {
    const int code = keyCode(event);
    if (code == -1) return;
    lastKey = code;

    // Code 8 deletes the last typed character and is still recorded as held and pressed below;
    // codes 32, 48 to 57 and 65 to 90 append one.
    if (code == 8) {
        if (!keyString.empty()) keyString.pop_back();
    } else if (code == 32 || (code >= 48 && code <= 57) || (code >= 65 && code <= 90)) {
        // Dropping the first character before appending caps keyString at 101 characters.
        if (keyString.size() > 100) keyString.erase(0, 1);
        const char c = static_cast<char>(code);
        // The letter is upper case when exactly one of shift and a held code 20 is true; check(20)
        // is read before this event updates _key.
        keyString += event.shiftKey != check(20) ? static_cast<char>(std::toupper(c))
                                                  : static_cast<char>(std::tolower(c));
    }

    // operator[] inserts false for a code seen for the first time; a repeated key-down while held
    // still sets lastKey and keyString but neither counts again nor appears twice in _press.
    bool& held = _key[code];
    if (!held) {
        held = true;
        ++_keyNum;
        _press.push_back(code);
    }
}

void Input::onKeyUp(platform::KeyboardEvent& event) {
    const int code = keyCode(event);
    if (code == -1) return;
    auto it = _key.find(code);
    // A key-up for a code not held is ignored, which keeps _keyNum equal to the number of true
    // entries in _key.
    if (it == _key.end() || !it->second) return;
    it->second = false;
    --_keyNum;
    _release.push_back(code);
}

// Replaces any earlier list for the name.
void Input::define(const std::string& name, std::vector<int> keys) { _control[name] = std::move(keys); }

bool Input::anyIn(const std::vector<int>& codes, int code) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// `any` is the any-key answer for a negative code; `list` the codes to look
// in (null: the held map).
bool Input::test(int code, int any, const std::vector<int>* list) {
    // A negative code asks about any key: check(-1) is true while any key is held, pressed(-1)
    // when any key went down this step.
    if (code < 0) return any != 0;
    if (list) return anyIn(*list, code);
    auto it = _key.find(code);
    return it != _key.end() && it->second;
}

bool Input::check(int code) { return test(code, _keyNum, nullptr); }
bool Input::pressed(int code) { return test(code, static_cast<int>(_press.size()), &_press); }
bool Input::released(int code) { return test(code, static_cast<int>(_release.size()), &_release); }

namespace {
template <class F> bool anyOfControl(const std::unordered_map<std::string, std::vector<int>>& controls,
                                     const std::string& name, F&& test) {
    auto it = controls.find(name);
    if (it == controls.end()) return false;
    const auto& codes = it->second;
    // Scans from the last code back; an unknown name is false for all three queries.
    for (auto c = codes.rbegin(); c != codes.rend(); ++c)
        if (test(*c)) return true;
    return false;
}
} // namespace

bool Input::check(const std::string& name) { return anyOfControl(_control, name, [](int c) { return check(c); }); }
bool Input::pressed(const std::string& name) { return anyOfControl(_control, name, [](int c) { return pressed(c); }); }
bool Input::released(const std::string& name) { return anyOfControl(_control, name, [](int c) { return released(c); }); }

// ---- Mouse --------------------------------------------------------------------------------

namespace {
void buttonDown(bool& held, bool& up, bool& wentDown) {
    // A down event while already held changes nothing, so wentDown is set once per press.
    if (held) return;
    held = true;
    up = false;
    wentDown = true;
}
void buttonUp(bool& held, bool& up, bool& wentUp) {
    up = wentUp = true;
    held = false;
}
} // namespace

void Input::onMouseDown(platform::MouseEvent&) { buttonDown(mouseDown, mouseUp, mousePressed); }
void Input::onMouseUp(platform::MouseEvent&) { buttonUp(mouseDown, mouseUp, mouseReleased); }
void Input::onMiddleMouseDown(platform::MouseEvent&) { buttonDown(middleMouseDown, middleMouseUp, middleMousePressed); }
void Input::onMiddleMouseUp(platform::MouseEvent&) { buttonUp(middleMouseDown, middleMouseUp, middleMouseReleased); }
void Input::onRightMouseDown(platform::MouseEvent&) { buttonDown(rightMouseDown, rightMouseUp, rightMousePressed); }
void Input::onRightMouseUp(platform::MouseEvent&) { buttonUp(rightMouseDown, rightMouseUp, rightMouseReleased); }

void Input::onMouseWheel(platform::MouseEvent& event) {
    mouseWheel = true;
    _mouseWheelDelta = event.delta;
}

int Input::get_mouseWheelDelta() {
    // Reading consumes the wheel: the first read after an event gives its delta and clears the
    // flag, and later reads give 0 until the next event.
    if (!mouseWheel) return 0;
    mouseWheel = false;
    return _mouseWheelDelta;
}

// Before the engine makes the screen there is no view to undo: game pixels
// are stage pixels.
int Input::get_mouseX() { return Core::screen ? Core::screen->get_mouseX() : get_mouseStageX(); }
int Input::get_mouseY() { return Core::screen ? Core::screen->get_mouseY() : get_mouseStageY(); }
double Input::fullScaleX() { return Core::screen ? Core::screen->fullScaleX : 1; }
double Input::fullScaleY() { return Core::screen ? Core::screen->fullScaleY : 1; }

// Stage mouse coordinates are truncated toward zero; 0 while there is no stage.
int Input::get_mouseStageX() { return Core::stage ? truncated(Core::stage->stageMouseX()) : 0; }
int Input::get_mouseStageY() { return Core::stage ? truncated(Core::stage->stageMouseY()) : 0; }

// ---- Touches ---------------------------------------------------------------------------------

void Input::onTouchBegin(platform::TouchEvent& event) {
    // Positions are stored in game pixels: stageX 300 at fullScaleX 2 gives x = 150.
    _touches[event.touchPointID] =
        std::make_unique<Touch>(event.stageX / fullScaleX(), event.stageY / fullScaleY(), event.touchPointID);
    ++_touchNum;
}

void Input::onTouchMove(platform::TouchEvent& event) {
    auto it = _touches.find(event.touchPointID);
    if (it == _touches.end()) return;
    it->second->x = event.stageX / fullScaleX();
    it->second->y = event.stageY / fullScaleY();
}

void Input::onTouchEnd(platform::TouchEvent& event) {
    _touches.erase(event.touchPointID);
    --_touchNum;
}

void Input::touchPoints(const std::function<void(Touch&)>& fn) {
    for (auto& [id, touch] : _touches) fn(*touch);
}

// ---- Joysticks -------------------------------------------------------------------------------

Joystick& Input::joystick(int id) {
    // operator[] makes an empty slot for a new id, filled here, so joystick always returns an
    // object.
    auto& slot = _joysticks[id];
    if (!slot) slot = std::make_unique<Joystick>();
    return *slot;
}

int Input::get_joysticks() {
    int n = 0;
    for (const auto& [id, joy] : _joysticks)
        if (joy->get_connected()) ++n;
    return n;
}

Joystick& Input::connected(const platform::JoystickEvent& event) {
    // Any event from a device creates its Joystick if needed and marks it connected before the
    // handler stores the event's values.
    Joystick& joy = joystick(event.device);
    joy.set_connected(true);
    return joy;
}

namespace {
// Values with magnitude below Joystick::DEAD_ZONE become 0; ball and hat pass through it, while
// axis values are copied as they arrive.
double deadZone(double v) { return std::abs(v) < Joystick::DEAD_ZONE ? 0 : v; }
} // namespace

void Input::onJoyAxisMove(platform::JoystickEvent& event) { connected(event).axis = event.axis; }

void Input::onJoyBallMove(platform::JoystickEvent& event) {
    connected(event).ball.setTo(deadZone(event.x), deadZone(event.y));
}

void Input::onJoyHatMove(platform::JoystickEvent& event) {
    connected(event).hat.setTo(deadZone(event.x), deadZone(event.y));
}

void Input::onJoyButtonDown(platform::JoystickEvent& event) {
    connected(event).buttons[event.id] = JoyButtonState::BUTTON_PRESSED;
}

void Input::onJoyButtonUp(platform::JoystickEvent& event) {
    connected(event).buttons[event.id] = JoyButtonState::BUTTON_RELEASED;
}

} // namespace engine
