#include "engine/Engine.hpp"

#include <stdexcept>
#include <string>

#include "engine/Entity.hpp"
#include "engine/HXP.hpp"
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
double clock() { return platform::getTimer(); }

void setScreenScale(double sx, double sy) {
    HXP::screen->set_scaleX(sx);
    HXP::screen->set_scaleY(sy);
}
} // namespace

Engine::Engine(int width, int height, double frameRate, bool fixed, std::optional<RenderMode> renderMode,
               platform::DisplayObjectContainer* root) {
    if (!(frameRate > 0))
        throw std::invalid_argument("Engine: the frame rate must be positive (got " + std::to_string(frameRate) + ")");
    HXP::bounds = platform::Rectangle(0, 0, width, height);
    HXP::assignedFrameRate = frameRate;
    HXP::fixed = fixed;
    HXP::engine = this;
    HXP::width = width;
    HXP::height = height;
    HXP::set_renderMode(renderMode.value_or(RenderMode::HARDWARE));
    if (HXP::randomSeed == 0) HXP::randomizeSeed();
    HXP::entity = std::make_shared<Entity>();
    // timeFlag() measures seconds of the wall clock: its first call reports
    // the seconds since the engine was made.
    HXP::set_time(platform::timeStamp());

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
    if (HXP::engine == this) HXP::engine = nullptr;
}

void Engine::detachFromStage() {
    if (!_listenedStage) return;
    for (auto id : _stageListeners) _listenedStage->removeEventListener(id);
    _stageListeners.clear();
    _listenedStage->shouldRotateInterface = nullptr;
    _listenedStage = nullptr;
}

void Engine::start() {
    if (_complete) return;
    _complete = true;
    if (!_onStage) return;  // onStage() finishes the start when the engine gets there
    resize();
    init();
    startLoop();
}

// ---- Reaching the stage ----------------------------------------------------------------

void Engine::onStage() {
    if (_onStage) return;
    _onStage = true;
    removeEventListener(_addedListener);
    _addedListener = 0;
    HXP::stage = stage();
    setStageProperties();
    Input::enable();
    if (HXP::_goto) checkScene();
    utils::Draw::init();
    _rate = 1000 / HXP::assignedFrameRate;
    _skip = _rate * (maxFrameSkip + 1);
    if (!_complete) return;  // start() runs the init() hook and starts the loop
    init();
    startLoop();
}

void Engine::startLoop() {
    if (_looping) return;
    _looping = true;
    if (HXP::fixed) {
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
    s.frameRate = HXP::assignedFrameRate;
    s.align = platform::StageAlign::TOP_LEFT;
    s.quality = platform::StageQuality::HIGH;
    s.scaleMode = platform::StageScaleMode::NO_SCALE;
    s.setDisplayState(platform::StageDisplayState::NORMAL);
    HXP::windowWidth = s.stageWidth();
    HXP::windowHeight = s.stageHeight();
    resize();

    detachFromStage();
    _listenedStage = &s;
    _stageListeners.push_back(s.addEventListener(platform::Event::RESIZE, [this](platform::Event&) { resize(); }));
    _stageListeners.push_back(s.addEventListener(platform::Event::ACTIVATE, [this](platform::Event&) {
        HXP::focused = true;
        focusGained();
        HXP::get_scene()->focusGained();
    }));
    _stageListeners.push_back(s.addEventListener(platform::Event::DEACTIVATE, [this](platform::Event&) {
        HXP::focused = false;
        focusLost();
        HXP::get_scene()->focusLost();
    }));
    s.shouldRotateInterface = [this](int orientation) {
        bool accepted = false;
        for (int o : HXP::orientations) accepted = accepted || o == orientation;
        if (!accepted) return false;
        std::swap(HXP::width, HXP::height);
        resize();
        return true;
    };
}

void Engine::resize() {
    platform::Stage* s = stage();
    if (!s) return;
    int stageWidth = s->stageWidth();
    int stageHeight = s->stageHeight();
    if (HXP::width == 0) HXP::width = stageWidth;
    if (HXP::height == 0) HXP::height = stageHeight;
    HXP::windowWidth = stageWidth;
    HXP::windowHeight = stageHeight;
    // A stage without a size yet (no window) counts as the logical size, so
    // the scale never becomes 0 (nor a division by 0).
    if (stageWidth <= 0 || stageHeight <= 0 || HXP::width <= 0 || HXP::height <= 0) {
        stageWidth = HXP::width;
        stageHeight = HXP::height;
        setScreenScale(1, 1);
    } else {
        setScreenScale(static_cast<double>(stageWidth) / HXP::width, static_cast<double>(stageHeight) / HXP::height);
    }
    HXP::resize(stageWidth, stageHeight);
}

// ---- The loop ---------------------------------------------------------------------------------

void Engine::onTimer() {
    _time = clock();
    _delta += _time - _last;
    _last = _time;
    if (_delta < _rate) return;
    _gameTime = static_cast<int>(_time);
    HXP::_systemTime = _time - _systemTime;
    if (_delta > _skip) _delta = _skip;
    while (_delta >= _rate) {
        _updateTime = _time;
        _delta -= _rate;
        _prev = _time;
        step();
        _time = clock();
        HXP::_updateTime = _time - _updateTime;
    }
    _renderTime = _time;
    if (!paused) render(_delta / _rate);
    _time = _systemTime = clock();
    HXP::_renderTime = _time - _renderTime;
    HXP::_gameTime = _time - _gameTime;
}

void Engine::step() {
    HXP::elapsed = (1000 / HXP::assignedFrameRate) * HXP::rate * 0.001;
    if (!paused) update();
    if (HXP::consoleEnabled()) HXP::get_console().update();
    Input::update();
    if (!paused) preRender();
}

void Engine::onEnterFrame() {
    _gameTime = _time = clock();
    HXP::_systemTime = _time - _systemTime;
    _updateTime = _time;
    HXP::elapsed = (_time - _last) / 1000;
    if (HXP::elapsed > maxElapsed) HXP::elapsed = maxElapsed;
    HXP::elapsed *= HXP::rate;
    _last = _time;
    if (!paused) update();
    if (HXP::consoleEnabled()) HXP::get_console().update();
    Input::update();
    _renderTime = _time = clock();
    HXP::_updateTime = _time - _updateTime;
    if (paused) {
        _frameLast = _time;
    } else {
        preRender();
        render(0);
    }
    _systemTime = _time = clock();
    HXP::_renderTime = _time - _renderTime;
    HXP::_gameTime = _time - _gameTime;
}

void Engine::update() {
    // Hold the scenes for the whole step: a switch drops HXP's references.
    std::shared_ptr<Scene> scene = HXP::get_scene();
    scene->updateLists();
    if (HXP::_goto) checkScene();
    if (HXP::tweener->active && HXP::tweener->get_hasTween()) HXP::tweener->updateTweens();
    scene = HXP::get_scene();
    if (scene->active) {
        if (scene->get_hasTween()) scene->updateTweens();
        scene->update();
    }
    scene->updateLists(false);
}

void Engine::checkScene() {
    if (!HXP::_goto || !HXP::_scene) return;
    std::shared_ptr<Scene> old = HXP::_scene;
    old->end();
    old->updateLists();
    if (old->autoClear && old->get_hasTween()) old->clearTweens();
    if (old->sprite && old->sprite->parent() == this) removeChild(old->sprite.get());

    HXP::swapScene();
    const std::shared_ptr<Scene>& scene = HXP::_scene;
    if (scene->sprite) addChild(std::static_pointer_cast<platform::DisplayObject>(scene->sprite));
    HXP::camera = &scene->camera;
    scene->updateLists();
    scene->begin();
    scene->updateLists();
}

void Engine::render(double fraction) {
    if (HXP::screen->needsResize) HXP::resize(HXP::windowWidth, HXP::windowHeight);
    const double now = clock();
    if (_frameLast == 0) _frameLast = static_cast<int>(now);
    const bool buffer = HXP::get_renderMode() == RenderMode::BUFFER;
    if (buffer) {
        HXP::screen->swap();
        HXP::screen->refresh();
    }
    utils::Draw::resetTarget();
    // Hold the scene while it draws.
    std::shared_ptr<Scene> scene = HXP::get_scene();
    if (scene->visible) scene->render(fraction);
    if (buffer) HXP::screen->redraw();

    // Frame meter: the mean of the last (up to 10) frame durations.
    const double t = clock();
    const int d = static_cast<int>(t - _frameLast);
    _frameList.push_back(d);
    _frameListSum += d;
    if (_frameList.size() > 10) {
        _frameListSum -= _frameList.front();
        _frameList.erase(_frameList.begin());
    }
    // Frames that took no measurable time give no rate (rather than infinity).
    if (_frameListSum > 0)
        HXP::frameRate = 1000 / (static_cast<double>(_frameListSum) / static_cast<double>(_frameList.size()));
    _frameLast = t;
}

} // namespace engine
