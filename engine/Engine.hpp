#pragma once
// The root of the game's display tree and the owner of the main loop. It
// turns the platform clock into whole update steps of equal length, runs each
// step (scene lists, tweens, scene update, debug console, input snapshot, the
// subclass's preRender hook), then draws one frame told how far the clock has
// run into the next step. It performs the scene switches the rest of the
// program only requests (Core::set_scene), and keeps the stage's size and focus
// in Core.
//
// Two-phase start: the constructor sets up Core and puts the engine on the
// stage with the engine's own resize() (C++ runs no override from a base
// constructor); start(), called once the whole object exists, runs resize()
// again and the init() hook, so a subclass's overrides take effect, and then
// starts the loop. Engine::create<T>(args...) does both.
//
// Driving the loop: the platform's 4 ms timer calls onTimer(), which reads
// platform::getTimer() (install a platform::FakeClock in tests and call
// onTimer() or TimerQueue::runDue()). step() runs one update step without
// any clock, for tests and for playing levels through in simulation.
//
// Ownership: whoever makes the engine owns it (it is no shared object); its
// display parent only refers to it. Core::engine points at it while it lives.

#include <memory>
#include <optional>
#include <vector>

#include "engine/RenderMode.hpp"
#include "platform/EventDispatcher.hpp"
#include "engine/Object.hpp"
#include "platform/Sprite.hpp"
#include "platform/Timer.hpp"

namespace platform {
class DisplayObjectContainer;
}

namespace engine {

class Engine : public platform::Sprite, public Object {
    EF_CLASS(Engine, "engine.Engine")
public:
    // width, height: logical size in pixels (0: the stage's); frameRate: steps
    // per second (must be positive); fixed: fixed-step loop on the platform
    // timer (else one variable step per platform frame); renderMode: HARDWARE
    // when not given. root: the display container to join (the stage's root
    // when null). Throws std::invalid_argument for a frame rate that is not positive.
    explicit Engine(int width = 0, int height = 0, double frameRate = 60, bool fixed = false,
                    std::optional<RenderMode> renderMode = std::nullopt,
                    platform::DisplayObjectContainer* root = nullptr);
    ~Engine() override;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Makes a T (an Engine subclass) and starts it.
    template <class T, class... Args> static std::unique_ptr<T> create(Args&&... args) {
        auto engine = std::make_unique<T>(std::forward<Args>(args)...);
        engine->start();
        return engine;
    }

    // Second phase of construction: once on the stage, runs resize() and the
    // init() hook (the overrides now) and starts the loop. When the engine
    // reaches the stage only later, that happens then. A second call does nothing.
    void start();

    // When true, steps skip update() and preRender(), and no frame is drawn;
    // the input snapshot and the console still run.
    bool paused = false;
    // Cap of one variable step, in seconds.
    double maxElapsed = 0.0333;
    // Catch-up limit: the backlog kept is maxFrameSkip + 1 steps long.
    int maxFrameSkip = 5;
    // Interval of the loop timer in milliseconds.
    int tickRate = 4;

    // One update step of the loop, with no clock: Core::elapsed, update()
    // unless paused, the console when one exists, Input::update(), preRender()
    // unless paused.
    void step();

    // Per-step hook of the subclass, after the update and the input snapshot.
    virtual void preRender() {}
    // Performs a pending scene switch.
    virtual void checkScene();
    // The fixed-step tick: runs every whole step the clock has accumulated
    // (at most maxFrameSkip + 1), then one render with the leftover fraction.
    virtual void onTimer();
    // The variable-step frame (when not fixed).
    virtual void onEnterFrame();
    virtual void onStage();
    // Adapts the screen to the stage size.
    virtual void resize();
    virtual void setStageProperties();
    // Draws one frame; `fraction` is the part of a step already elapsed (0 to 1).
    virtual void render(double fraction = 0);
    // One update: scene lists, a pending switch, the global tweens, the
    // scene's tweens and update, the removals queued meanwhile.
    virtual void update();
    virtual void focusLost() {}
    virtual void focusGained() {}
    // Hook run once the engine is complete and on the stage.
    virtual void init() {}

    // Milliseconds of clock time not yet consumed by steps.
    double delta() const { return _delta; }
    // Length of one step in milliseconds.
    double stepLength() const { return _rate; }

    const PropertyTable& propertyTable() const override;

private:
    // Leaves the stage's listeners and hooks.
    void detachFromStage();
    void startLoop();

    double _delta = 0;
    double _time = 0;
    double _last = 0;
    std::unique_ptr<platform::Timer> _timer;
    double _rate = 0;
    double _skip = 0;
    double _prev = 0;
    double _updateTime = 0;
    double _renderTime = 0;
    double _gameTime = 0;
    double _systemTime = 0;
    double _frameLast = 0;
    int _frameListSum = 0;
    std::vector<int> _frameList;

    bool _onStage = false;
    bool _complete = false;
    bool _looping = false;
    platform::Stage* _listenedStage = nullptr;
    platform::ListenerId _addedListener = 0;
    platform::ListenerId _enterFrameListener = 0;
    std::vector<platform::ListenerId> _stageListeners;
};

} // namespace engine
