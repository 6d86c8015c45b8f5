/*
 * Fills Core's statics from the constructor arguments, adds itself under a root, and waits both
 * for start() and for reaching the stage; whichever of the two comes second runs init() and starts
 * the loop. The loop runs either on a fixed timer (onTimer steps in whole _rate slices, catching
 * up at most to _skip, and renders with the leftover fraction) or once per ENTER_FRAME with a
 * variable elapsed capped by maxElapsed. update() applies a pending scene switch through
 * checkScene(), and render() draws the current scene and keeps a frame-rate meter. The stage
 * listeners are kept in _stageListeners so detachFromStage() can remove them on re-attachment or
 * destruction.
 */
#include "engine/Engine.hpp"

#include <stdexcept>
#include <string>

#include "engine/Entity.hpp"
#include "engine/PropertyTable.hpp"
#include "engine/Core.hpp"
#include "engine/Scene.hpp"
#include "engine/Screen.hpp"
#include "engine/Tweener.hpp"
#include "engine/utils/Draw.hpp"
#include "engine/utils/Input.hpp"
#include "platform/Clock.hpp"
#include "platform/Stage.hpp"
#include "platform/TimerEvent.hpp"

namespace engine {

namespace {
// The loop treats these readings as milliseconds: onEnterFrame divides their difference by 1000 to
// get seconds.
double clock() { return platform::getTimer(); }

void setScreenScale(double sx, double sy) {
    Core::screen->set_scaleX(sx);
    Core::screen->set_scaleY(sy);
}
} // namespace

Engine::Engine(int width, int height, double frameRate, bool fixed, std::optional<RenderMode> renderMode,
               platform::DisplayObjectContainer* root) {
    // Written as a negation so that NaN is rejected as well as zero and negative rates.
    if (!(frameRate > 0))
        throw std::invalid_argument("Engine: the frame rate must be positive (got " + std::to_string(frameRate) + ")");
    Core::bounds = platform::Rectangle(0, 0, width, height);
    Core::assignedFrameRate = frameRate;
    Core::fixed = fixed;
    Core::engine = this;
    Core::width = width;
    Core::height = height;
    Core::set_renderMode(renderMode.value_or(RenderMode::HARDWARE));
    // A seed set before construction is kept; only the zero seed is replaced by a random one.
    if (Core::randomSeed == 0) Core::randomizeSeed();
    Core::entity = std::make_shared<Entity>();
    // timeFlag() measures seconds of the wall clock: its first call reports
    // the seconds since the engine was made.
    Core::set_time(platform::timeStamp());

    // The listener id is kept so onStage() can remove this one-shot listener.
    _addedListener = addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event&) { onStage(); });
    if (!root) root = &platform::Stage::current().root();
    root->addChild(this);
}

Engine::~Engine() {
    detachFromStage();
    // The scene's and the screen's sprites outlive the engine: take them off
    // the stage properly rather than leave them pointing at it.
    removeChildren();
    if (_enterFrameListener) removeEventListener(_enterFrameListener);
    _timer.reset();
    // Another engine may have taken Core::engine since; only this engine's own entry is cleared.
    if (Core::engine == this) Core::engine = nullptr;
}

void Engine::detachFromStage() {
    // A no-op when no stage was listened to, so the destructor and setStageProperties() can both
    // call it.
    if (!_listenedStage) return;
    for (auto id : _stageListeners) _listenedStage->removeEventListener(id);
    _stageListeners.clear();
    _listenedStage->shouldRotateInterface = nullptr;
    _listenedStage = nullptr;
}

void Engine::start() {
    // A second start() returns here, so init() and the loop start at most once from this path.
    if (_complete) return;
    _complete = true;
    if (!_onStage) return;  // onStage() finishes the start when the engine gets there
    resize();
    init();
    startLoop();
}

// ---- Reaching the stage ----------------------------------------------------------------

void Engine::onStage() {
    // Guards against a repeated ADDED_TO_STAGE, e.g. after the engine is removed and re-added.
    if (_onStage) return;
    _onStage = true;
    removeEventListener(_addedListener);
    _addedListener = 0;
    Core::stage = stage();
    setStageProperties();
    Input::enable();
    // A scene set before reaching the stage is switched in here, before the first frame.
    if (Core::_goto) checkScene();
    utils::Draw::init();
    // Milliseconds per step: 60 fps gives 16.67; with maxFrameSkip 3, _skip is 16.67 * 4 = 66.67
    // ms of backlog at most.
    _rate = 1000 / Core::assignedFrameRate;
    _skip = _rate * (maxFrameSkip + 1);
    if (!_complete) return;  // start() runs the init() hook and starts the loop
    init();
    startLoop();
}

void Engine::startLoop() {
    // Keeps a second call from adding a second timer or ENTER_FRAME listener.
    if (_looping) return;
    _looping = true;
    if (Core::fixed) {
        // _prev and _last start at the same reading so the first tick's delta counts only time
        // since the loop began.
        _last = _prev = clock();
        _timer = std::make_unique<platform::Timer>(tickRate);
        _timer->addEventListener(platform::TimerEvent::TIMER, [this](platform::Event&) { onTimer(); });
        _timer->start();
    } else {
        _last = clock();
        _enterFrameListener =
            addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { onEnterFrame(); });
    }
}

void Engine::setStageProperties() {
    platform::Stage& s = *stage();
    s.frameRate = Core::assignedFrameRate;
    s.align = platform::StageAlign::TOP_LEFT;
    s.quality = platform::StageQuality::HIGH;
    s.scaleMode = platform::StageScaleMode::NO_SCALE;
    s.setDisplayState(platform::StageDisplayState::NORMAL);
    Core::windowWidth = s.stageWidth();
    Core::windowHeight = s.stageHeight();
    resize();

    // Drops listeners from an earlier stage so that repeated calls never register them twice.
    detachFromStage();
    _listenedStage = &s;
    _stageListeners.push_back(s.addEventListener(platform::Event::RESIZE, [this](platform::Event&) { resize(); }));
    _stageListeners.push_back(s.addEventListener(platform::Event::ACTIVATE, [this](platform::Event&) {
        Core::focused = true;
        focusGained();
        Core::get_scene()->focusGained();
    }));
    _stageListeners.push_back(s.addEventListener(platform::Event::DEACTIVATE, [this](platform::Event&) {
        Core::focused = false;
        focusLost();
        Core::get_scene()->focusLost();
    }));
    // A rotation is accepted only if the orientation is in Core::orientations; the logical width
    // and height then swap before resizing.
    s.shouldRotateInterface = [this](int orientation) {
        bool accepted = false;
        for (int o : Core::orientations) accepted = accepted || o == orientation;
        if (!accepted) return false;
        std::swap(Core::width, Core::height);
        resize();
        return true;
    };
}

void Engine::resize() {
    platform::Stage* s = stage();
    if (!s) return;
    int stageWidth = s->stageWidth();
    int stageHeight = s->stageHeight();
    // A zero logical size means "take the stage's size".
    if (Core::width == 0) Core::width = stageWidth;
    if (Core::height == 0) Core::height = stageHeight;
    Core::windowWidth = stageWidth;
    Core::windowHeight = stageHeight;
    // A stage without a size yet (no window) counts as the logical size, so
    // the scale never becomes 0 (nor a division by 0).
    if (stageWidth <= 0 || stageHeight <= 0 || Core::width <= 0 || Core::height <= 0) {
        stageWidth = Core::width;
        stageHeight = Core::height;
        setScreenScale(1, 1);
    } else {
        // E.g. a 1280x720 stage over a 640x360 logical size gives a scale of 2 on both axes.
        setScreenScale(static_cast<double>(stageWidth) / Core::width, static_cast<double>(stageHeight) / Core::height);
    }
    Core::resize(stageWidth, stageHeight);
}

// ---- The loop ---------------------------------------------------------------------------------

void Engine::onTimer() {
    _time = clock();
    _delta += _time - _last;
    _last = _time;
    // Time accumulates across ticks until at least one whole step is due.
    if (_delta < _rate) return;
    _gameTime = static_cast<int>(_time);
    Core::_systemTime = _time - _systemTime;
    // E.g. a 200 ms stall with _skip 66.67 is cut to 66.67, giving at most 4 steps of 16.67
    // instead of 12.
    if (_delta > _skip) _delta = _skip;
    while (_delta >= _rate) {
        _updateTime = _time;
        _delta -= _rate;
        _prev = _time;
        step();
        _time = clock();
        Core::_updateTime = _time - _updateTime;
    }
    _renderTime = _time;
    // The leftover delta over _rate lies in [0, 1) and tells render how far the next step has
    // come.
    if (!paused) render(_delta / _rate);
    _time = _systemTime = clock();
    Core::_renderTime = _time - _renderTime;
    Core::_gameTime = _time - _gameTime;
}

void Engine::step() {
    // Each fixed step covers the same game time: 60 fps at rate 1 gives 0.01667 seconds.
    Core::elapsed = (1000 / Core::assignedFrameRate) * Core::rate * 0.001;
    if (!paused) update();
    if (Core::consoleEnabled()) Core::get_console().update();
    Input::update();
    if (!paused) preRender();
}

void Engine::onEnterFrame() {
    _gameTime = _time = clock();
    Core::_systemTime = _time - _systemTime;
    _updateTime = _time;
    // Milliseconds since the last frame in seconds, e.g. 50 ms gives 0.05; the cap applies before
    // rate scales it.
    Core::elapsed = (_time - _last) / 1000;
    if (Core::elapsed > maxElapsed) Core::elapsed = maxElapsed;
    Core::elapsed *= Core::rate;
    _last = _time;
    if (!paused) update();
    if (Core::consoleEnabled()) Core::get_console().update();
    Input::update();
    _renderTime = _time = clock();
    Core::_updateTime = _time - _updateTime;
    if (paused) {
        // Moving the meter's start while paused keeps paused time out of the next measured frame.
        _frameLast = _time;
    } else {
        preRender();
        render(0);
    }
    _systemTime = _time = clock();
    Core::_renderTime = _time - _renderTime;
    Core::_gameTime = _time - _gameTime;
}

void Engine::update() {
    // Hold the scenes for the whole step: a switch drops Core's references.
    std::shared_ptr<Scene> scene = Core::get_scene();
    scene->updateLists();
    // The switch happens before tweens and the scene update, so they act on the new scene.
    if (Core::_goto) checkScene();
    if (Core::tweener->active && Core::tweener->get_hasTween()) Core::tweener->updateTweens();
    // Fetched again because checkScene() may have replaced the current scene.
    scene = Core::get_scene();
    if (scene->active) {
        if (scene->get_hasTween()) scene->updateTweens();
        scene->update();
    }
    scene->updateLists(false);
}

void Engine::checkScene() {
    if (!Core::_goto || !Core::_scene) return;
    std::shared_ptr<Scene> old = Core::_scene;
    old->end();
    old->updateLists();
    if (old->autoClear && old->get_hasTween()) old->clearTweens();
    // The old sprite is removed only if it is still this engine's child.
    if (old->sprite && old->sprite->parent() == this) removeChild(old->sprite.get());

    // Makes the pending scene current; the old one stays alive through the local reference.
    Core::swapScene();
    const std::shared_ptr<Scene>& scene = Core::_scene;
    if (scene->sprite) addChild(std::static_pointer_cast<platform::DisplayObject>(scene->sprite));
    // Lists are updated before and after begin(), so entities added in begin() are in place for
    // the first update.
    scene->updateLists();
    scene->begin();
    scene->updateLists();
}

void Engine::render(double fraction) {
    // A resize flagged on the screen is applied here, just before drawing.
    if (Core::screen->needsResize) Core::resize(Core::windowWidth, Core::windowHeight);
    const double now = clock();
    // The first render seeds the meter so its first duration is not measured from zero.
    if (_frameLast == 0) _frameLast = static_cast<int>(now);
    const bool buffer = Core::get_renderMode() == RenderMode::BUFFER;
    // In buffer mode the screen swaps and refreshes before drawing and redraws after; hardware
    // mode skips both.
    if (buffer) {
        Core::screen->swap();
        Core::screen->refresh();
    }
    utils::Draw::resetTarget();
    // Hold the scene while it draws.
    std::shared_ptr<Scene> scene = Core::get_scene();
    if (scene->visible) scene->render(fraction);
    if (buffer) Core::screen->redraw();

    // Frame meter: the mean of the last (up to 10) frame durations.
    const double t = clock();
    const int d = static_cast<int>(t - _frameLast);
    _frameList.push_back(d);
    _frameListSum += d;
    // Keeps the last 10 durations; e.g. 16, 17 and 16 ms sum to 49, a mean of 16.33 and about 61.2
    // fps.
    if (_frameList.size() > 10) {
        _frameListSum -= _frameList.front();
        _frameList.erase(_frameList.begin());
    }
    // Frames that took no measurable time give no rate (rather than infinity).
    if (_frameListSum > 0)
        Core::frameRate = 1000 / (static_cast<double>(_frameListSum) / static_cast<double>(_frameList.size()));
    _frameLast = t;
}


// "paused" and the variable step's cap are plain stores the loop reads; the catch-up
// limit takes a count from 0 up and re-derives the backlog kept from it. The timer's
// interval is read only (the timer runs at it from the start of the loop), and so are
// the loop's clock readings, the step length and the frame statistics: the loop writes
// them as it runs.
const PropertyTable& Engine::propertyTable() const {
    // Built once on first use and shared by all engines.
    static const PropertyTable table(Object::propertyTable(), {
        field("paused", &Engine::paused),
        field("maxElapsed", &Engine::maxElapsed),
        computed<Engine>("maxFrameSkip", [](const Engine& e) { return e.maxFrameSkip; },
                         [](Engine& e, int v) {
                             if (v < 0) property_detail::invalidValue("maxFrameSkip");
                             e.maxFrameSkip = v;
                             // _skip is re-derived from the current _rate: v 2 at 16.67 ms gives
                             // 50 ms.
                             e._skip = e._rate * (static_cast<double>(v) + 1);
                         }),
        readOnlyField("tickRate", &Engine::tickRate),
        readOnlyField("_delta", &Engine::_delta),
        readOnlyField("_time", &Engine::_time),
        readOnlyField("_last", &Engine::_last),
        computed<Engine>("_timer", [](const Engine& e) { return e._timer.get(); }),
        readOnlyField("_rate", &Engine::_rate),
        readOnlyField("_skip", &Engine::_skip),
        readOnlyField("_prev", &Engine::_prev),
        readOnlyField("_updateTime", &Engine::_updateTime),
        readOnlyField("_renderTime", &Engine::_renderTime),
        readOnlyField("_gameTime", &Engine::_gameTime),
        readOnlyField("_systemTime", &Engine::_systemTime),
        readOnlyField("_frameLast", &Engine::_frameLast),
        readOnlyField("_frameListSum", &Engine::_frameListSum),
        valueReadOnlyField("_frameList", &Engine::_frameList),
    });
    return table;
}
} // namespace engine
