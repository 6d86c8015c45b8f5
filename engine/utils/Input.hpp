#pragma once
// The engine's process-wide record of the keyboard, mouse, touches and
// joysticks. Static only. Filled from the stage's events (delivered between
// engine steps) once enable() has registered the listeners; update(), run
// once per engine step, ends the one-step facts (pressed, released, the
// one-step mouse flags). So during a step every one-step fact describes the
// events since the previous step's update().
//
// Key codes are the platform's (see Key); -1 (or any negative code) stands
// for "any key". Codes and device numbers are map keys, never list indices.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Object.hpp"
#include "engine/utils/Joystick.hpp"
#include "engine/utils/Touch.hpp"
#include "platform/EventDispatcher.hpp"

namespace platform {
class JoystickEvent;
class KeyboardEvent;
class MouseEvent;
class Stage;
class TouchEvent;
} // namespace platform

namespace engine {

class Input {
public:
    Input() = delete;

    // Text typed so far (letters, digits, spaces; Backspace edits); at most 101 characters.
    static inline std::string keyString;
    // Corrected code of the most recent key-down event.
    static inline int lastKey = 0;

    // Left button: held; up (true from the first release until the next
    // press); went down / went up since the last update.
    static inline bool mouseDown = false;
    static inline bool mouseUp = false;
    static inline bool mousePressed = false;
    static inline bool mouseReleased = false;
    static inline bool rightMouseDown = false;
    static inline bool rightMouseUp = false;
    static inline bool rightMousePressed = false;
    static inline bool rightMouseReleased = false;
    static inline bool middleMouseDown = false;
    static inline bool middleMouseUp = false;
    static inline bool middleMousePressed = false;
    static inline bool middleMouseReleased = false;
    // A wheel event arrived whose delta has not been read yet.
    static inline bool mouseWheel = false;
    // Whether the platform delivers touch events; set by enable().
    static inline bool multiTouchSupported = false;

    // Registers the stage listeners (priority 2) and fills the key-code
    // correction table. Does nothing without Core::stage or when already enabled.
    static void enable();
    // The once-per-step clearing; also gives every joystick and touch its
    // per-step update.
    static void update();

    // Binds a control name to key codes, replacing an earlier binding.
    static void define(const std::string& name, std::vector<int> keys);
    // Held now (a code, or any code of a control; negative: any key).
    static bool check(int code);
    static bool check(const std::string& name);
    // Went down since the last update.
    static bool pressed(int code);
    static bool pressed(const std::string& name);
    // Went up since the last update.
    static bool released(int code);
    static bool released(const std::string& name);

    // Reading the wheel delta consumes it: the latest delta once, then 0.
    static int get_mouseWheelDelta();
    // Pointer position in game pixels (the screen's view undone).
    static int get_mouseX();
    static int get_mouseY();
    // Pointer position on the stage in window pixels.
    static int get_mouseStageX();
    static int get_mouseStageY();

    // The record of joystick device `id`, made (disconnected) on first use.
    static Joystick& joystick(int id);
    // Number of connected joysticks.
    static int get_joysticks();
    static const std::map<int, std::unique_ptr<Touch>>& get_touches() { return _touches; }
    static void touchPoints(const std::function<void(Touch&)>& fn);

    // Corrected code of a key event: the event's keyCode unless the
    // correction table has an entry for "charCode_keyCode" (-1: ignore the event).
    static int keyCode(const platform::KeyboardEvent& event);

    // Removes the listeners from the stage they were registered on (which
    // must still exist) and forgets every state, as at program start. For
    // tests and for a restart of the engine.
    static void reset();

    // The statics by name, as the members of one object (its class name is Input's).
    static Object& statics();

private:
    static void onKeyDown(platform::KeyboardEvent& event);
    static void onKeyUp(platform::KeyboardEvent& event);
    static void onMouseDown(platform::MouseEvent& event);
    static void onMouseUp(platform::MouseEvent& event);
    static void onMouseWheel(platform::MouseEvent& event);
    static void onMiddleMouseDown(platform::MouseEvent& event);
    static void onMiddleMouseUp(platform::MouseEvent& event);
    static void onRightMouseDown(platform::MouseEvent& event);
    static void onRightMouseUp(platform::MouseEvent& event);
    static void onTouchBegin(platform::TouchEvent& event);
    static void onTouchMove(platform::TouchEvent& event);
    static void onTouchEnd(platform::TouchEvent& event);
    static Joystick& connected(const platform::JoystickEvent& event);
    static void onJoyAxisMove(platform::JoystickEvent& event);
    static void onJoyBallMove(platform::JoystickEvent& event);
    static void onJoyButtonDown(platform::JoystickEvent& event);
    static void onJoyButtonUp(platform::JoystickEvent& event);
    static void onJoyHatMove(platform::JoystickEvent& event);

    // The screen's full scale factors (1 before a screen exists).
    static double fullScaleX();
    static double fullScaleY();
    static bool anyIn(const std::vector<int>& codes, int code);
    static bool test(int code, int any, const std::vector<int>* list);

    static inline bool _enabled = false;
    static inline int _touchNum = 0;
    // Per key code: true while held. A code never seen is absent (not held).
    static inline std::unordered_map<int, bool> _key;
    static inline int _keyNum = 0;
    // Codes that went down / up since the last update, in arrival order.
    static inline std::vector<int> _press;
    static inline std::vector<int> _release;
    static inline int _mouseWheelDelta = 0;
    static inline std::map<int, std::unique_ptr<Touch>> _touches;
    static inline std::map<int, std::unique_ptr<Joystick>> _joysticks;
    static inline std::unordered_map<std::string, std::vector<int>> _control;
    static inline std::unordered_map<std::string, int> _nativeCorrection;

    static inline platform::Stage* _listeningOn = nullptr;
    static inline std::vector<platform::ListenerId> _listeners;
};

} // namespace engine
