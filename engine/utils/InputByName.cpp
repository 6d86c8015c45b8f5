// The input statics by name.

#include <map>

#include "engine/PropertyTable.hpp"
#include "engine/utils/Input.hpp"

namespace engine {

// The pointer flags, the last key and the text typed are plain stores (the text up
// to the 101 characters the key handler keeps), and so are the named controls. What
// enable() and the event handlers keep in step is read only: the listening state,
// the held keys and their count, the codes pressed and released this step (their
// counts are the lengths of the lists), the wheel's delta, the touches and the
// joysticks (each borrowed, valid until the input is reset) and the key-code
// corrections. Reading "mouseWheelDelta" consumes the delta, as its getter does;
// "_mouseWheelDelta" reads it as it is.
Object& Input::statics() {
    class InputStatics : public Object {
    public:
        std::string_view className() const override { return "engine.utils.Input"; }
        const PropertyTable& propertyTable() const override {
            using S = InputStatics;
            static const PropertyTable table(Object::propertyTable(), {
                computed<S>("keyString", [](const S&) { return keyString; },
                            [](S&, const std::string& v) {
                                if (v.size() > 101) property_detail::invalidValue("keyString");
                                keyString = v;
                            }),
                sharedValue("lastKey", &lastKey),
                sharedValue("mouseDown", &mouseDown),
                sharedValue("mouseUp", &mouseUp),
                sharedValue("mousePressed", &mousePressed),
                sharedValue("mouseReleased", &mouseReleased),
                sharedValue("rightMouseDown", &rightMouseDown),
                sharedValue("rightMouseUp", &rightMouseUp),
                sharedValue("rightMousePressed", &rightMousePressed),
                sharedValue("rightMouseReleased", &rightMouseReleased),
                sharedValue("middleMouseDown", &middleMouseDown),
                sharedValue("middleMouseUp", &middleMouseUp),
                sharedValue("middleMousePressed", &middleMousePressed),
                sharedValue("middleMouseReleased", &middleMouseReleased),
                sharedValue("mouseWheel", &mouseWheel),
                sharedReadOnly("multiTouchSupported", &multiTouchSupported),
                computed<S>("mouseWheelDelta", [](const S&) { return get_mouseWheelDelta(); }),
                computed<S>("mouseX", [](const S&) { return get_mouseX(); }),
                computed<S>("mouseY", [](const S&) { return get_mouseY(); }),
                computed<S>("mouseStageX", [](const S&) { return get_mouseStageX(); }),
                computed<S>("mouseStageY", [](const S&) { return get_mouseStageY(); }),
                computed<S>("touches", [](const S&) { return touchesByName(); }),
                computed<S>("joysticks", [](const S&) { return get_joysticks(); }),
                sharedReadOnly("_enabled", &_enabled),
                sharedReadOnly("_touchNum", &_touchNum),
                sharedReadOnly("_key", &_key),
                sharedReadOnly("_keyNum", &_keyNum),
                sharedReadOnly("_press", &_press),
                computed<S>("_pressNum", [](const S&) { return static_cast<int>(_press.size()); }),
                sharedReadOnly("_release", &_release),
                computed<S>("_releaseNum", [](const S&) { return static_cast<int>(_release.size()); }),
                sharedReadOnly("_mouseWheelDelta", &_mouseWheelDelta),
                computed<S>("_touches", [](const S&) { return touchesByName(); }),
                computed<S>("_joysticks", [](const S&) {
                    std::map<int, Joystick*> joysticks;
                    for (const auto& [id, joystick] : _joysticks) joysticks.emplace(id, joystick.get());
                    return joysticks;
                }),
                sharedValue("_control", &_control),
                sharedReadOnly("_nativeCorrection", &_nativeCorrection),
            });
            return table;
        }

    private:
        static std::map<int, Touch*> touchesByName() {
            std::map<int, Touch*> touches;
            for (const auto& [id, touch] : _touches) touches.emplace(id, touch.get());
            return touches;
        }
    };
    static InputStatics statics;
    return statics;
}

} // namespace engine
