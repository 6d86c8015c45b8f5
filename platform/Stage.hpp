#pragma once
// The stage: the top of the display list, the window's drawing area and the
// source of the window's events ("resize", "activate", "deactivate",
// "enterFrame", keyboard, mouse, touch and joystick events).
//
// One stage exists per process (Stage::current()), created on first use,
// before any window: the window attaches to it later as its host. The
// platform's root display container (root()) is the stage's first child and
// is on the stage from the start. Tests may build their own Stage.

#include <cstdint>
#include <functional>

#include "platform/DisplayObjectContainer.hpp"
#include "platform/KeyboardEvent.hpp"
#include "platform/Sprite.hpp"

namespace platform {

enum class StageAlign { TOP, BOTTOM, LEFT, RIGHT, TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT, CENTER };
enum class StageScaleMode { SHOW_ALL, EXACT_FIT, NO_BORDER, NO_SCALE };
enum class StageQuality { LOW, MEDIUM, HIGH, BEST };
enum class StageDisplayState { NORMAL, FULL_SCREEN, FULL_SCREEN_INTERACTIVE };
enum class MultitouchInputMode { NONE, GESTURE, TOUCH_POINT };

// What the stage asks of its window. The application implements it.
class StageHost {
public:
    virtual ~StageHost() = default;
    virtual void requestSize(int width, int height) = 0;
    virtual void requestDisplayState(StageDisplayState state) = 0;
};

class Stage : public DisplayObjectContainer {
public:
    Stage();
    ~Stage() override;

    // The process's stage, created on first use.
    static Stage& current();

    // The root display container: the stage's first child.
    Sprite& root() { return _root; }

    // Frames per second the application presents at.
    double frameRate = 60;
    StageAlign align = StageAlign::TOP_LEFT;
    StageScaleMode scaleMode = StageScaleMode::NO_SCALE;
    StageQuality quality = StageQuality::HIGH;
    // Background colour 0xRRGGBB.
    std::uint32_t color = 0;

    // Size of the drawing area in window pixels (0 by 0 before a window).
    int stageWidth() const { return _width; }
    int stageHeight() const { return _height; }

    // Asks the window for a new size. Without a window the size changes at
    // once and "resize" is dispatched; with one, "resize" follows when the
    // window has changed.
    void resizeWindow(int width, int height);

    StageDisplayState displayState() const { return _displayState; }
    void setDisplayState(StageDisplayState state);

    // The object keyboard events go to (they bubble up to the stage); null or
    // an object off the stage sends them to the stage itself.
    DisplayObject* focus = nullptr;

    // Asked whether the interface may turn to an orientation (platform numbering).
    std::function<bool(int orientation)> shouldRotateInterface;

    // Touch input: whether the device delivers touch events, and the mode.
    bool multitouchSupported() const { return _multitouchSupported; }
    MultitouchInputMode multitouchInputMode = MultitouchInputMode::NONE;

    // ---- For the window side (the application and tests) ----
    void setHost(StageHost* host) { _host = host; }
    // Records the new size without dispatching.
    void setSize(int width, int height);
    void setMousePosition(double x, double y);
    double stageMouseX() const { return _mouseX; }
    double stageMouseY() const { return _mouseY; }
    void setMultitouchSupported(bool supported) { _multitouchSupported = supported; }
    void setDisplayStateValue(StageDisplayState state) { _displayState = state; }
    // Dispatches the event, without capture or bubbling, on every display
    // object of the stage that listens for its type: the stage first, then
    // the display list in drawing order. Objects added meanwhile wait for the
    // next broadcast; objects removed or destroyed meanwhile are skipped.
    void broadcast(Event& event);
    // Dispatches a key event on the focus object (or the stage).
    void dispatchKeyboardEvent(KeyboardEvent& event);

private:
    Sprite _root;
    StageHost* _host = nullptr;
    int _width = 0;
    int _height = 0;
    double _mouseX = 0;
    double _mouseY = 0;
    bool _multitouchSupported = false;
    StageDisplayState _displayState = StageDisplayState::NORMAL;
};

} // namespace platform
