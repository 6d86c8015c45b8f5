/*
 * Display-list node behaviour: the local transform built from scale, rotation and position, and
 * its concatenation up the parent chain for coordinate conversion and mouse position. Event
 * dispatch runs capture, target and bubble phases along the parent chain. A change of stage sends
 * removed and added events to the object itself, and destruction clears stage focus and detaches
 * the object from its parent.
 */
#include "platform/DisplayObject.hpp"

#include <numbers>
#include <vector>

#include "platform/DisplayObjectContainer.hpp"
#include "platform/Stage.hpp"

namespace platform {

DisplayObject::~DisplayObject() {
    // Clearing focus keeps the stage from holding a pointer to a destroyed object.
    if (_stage && _stage->focus == this) _stage->focus = nullptr;
    if (_parent) _parent->detach(this);
}

Matrix DisplayObject::localMatrix() const {
    Matrix m;
    // The calls come in the order scale, rotation, then translation by x and y. Rotation is in
    // degrees turned into radians, so 90 gives pi/2, and a zero rotation skips the rotate call.
    m.scale(scaleX, scaleY);
    if (rotation != 0) m.rotate(rotation * std::numbers::pi / 180.0);
    m.translate(x, y);
    return m;
}

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = localMatrix();
    // Each ancestor's local matrix is concatenated after the one below it, so the result maps
    // object space to the top of the chain.
    for (const DisplayObject* p = _parent; p; p = p->_parent) m.concat(p->localMatrix());
    return m;
}

Point DisplayObject::globalToLocal(const Point& p) const {
    Matrix m = concatenatedMatrix();
    // A transform that cannot be inverted, such as a scale of 0 anywhere up the chain, maps every
    // point to (0, 0).
    if (!m.invert()) return Point(0, 0);
    return Point(m.transformX(p.x, p.y), m.transformY(p.x, p.y));
}

Point DisplayObject::localToGlobal(const Point& p) const {
    const Matrix m = concatenatedMatrix();
    return Point(m.transformX(p.x, p.y), m.transformY(p.x, p.y));
}

double DisplayObject::mouseX() const {
    // An object that is off stage reads the mouse from the current stage.
    const Stage& s = _stage ? *_stage : Stage::current();
    return globalToLocal(Point(s.stageMouseX(), s.stageMouseY())).x;
}

double DisplayObject::mouseY() const {
    const Stage& s = _stage ? *_stage : Stage::current();
    return globalToLocal(Point(s.stageMouseX(), s.stageMouseY())).y;
}

EventDispatcher* DisplayObject::parentDispatcher() const { return _parent; }

bool DisplayObject::dispatchEvent(Event& event) {
    // The path from the target's parent up to the top, fixed when the dispatch starts.
    std::vector<DisplayObject*> ancestors;
    for (DisplayObject* p = _parent; p; p = p->_parent) ancestors.push_back(p);
    // An object with no parent leaves the event to the plain dispatcher.
    if (ancestors.empty()) return EventDispatcher::dispatchEvent(event);

    event._target = this;
    event._stopped = event._stoppedImmediate = false;
    auto finish = [&] {
        event._currentTarget = nullptr;
        event._phase = Event::Phase::NONE;
        return !event._defaultPrevented;
    };

    // Holding the ancestors' liveness tokens lets a listener destroy any of them safely.
    std::vector<std::shared_ptr<bool>> alive;
    // The tokens are taken before any listener runs. A listener that destroys an ancestor flips
    // its flag, and the shared_ptr keeps the flag readable afterwards.
    for (auto* a : ancestors) alive.push_back(a->_alive);
    const std::shared_ptr<bool> selfAlive = _alive;

    event._phase = Event::Phase::CAPTURING;
    // Capture runs from the outermost ancestor (the last index) down to the parent, skipping
    // destroyed ones. A false return from runListeners skips the stop check for that ancestor.
    for (std::size_t i = ancestors.size(); i-- > 0;) {
        if (!*alive[i]) continue;
        if (!ancestors[i]->runListeners(event, true)) continue;
        if (event._stopped) return finish();
    }
    event._phase = Event::Phase::AT_TARGET;
    // The target's listeners run only while the target still lives, and a stop here ends the
    // dispatch before bubbling.
    if (*selfAlive) {
        runListeners(event, false);
        if (event._stopped) return finish();
    }
    if (event.bubbles()) {
        event._phase = Event::Phase::BUBBLING;
        // Bubbling goes from the parent outward, and only for events that bubble.
        for (std::size_t i = 0; i < ancestors.size(); ++i) {
            if (!*alive[i]) continue;
            if (!ancestors[i]->runListeners(event, false)) continue;
            if (event._stopped) break;
        }
    }
    // finish resets currentTarget and phase, and returns true unless a listener prevented the
    // default.
    return finish();
}

void DisplayObject::setStage(Stage* stage) {
    // Setting the same stage again sends no events.
    if (_stage == stage) return;
    if (_stage && _stage->focus == this) _stage->focus = nullptr;
    if (_stage) {
        Event removed(Event::REMOVED_FROM_STAGE);
        // Uses the base dispatch rather than the capture and bubble walk. removed is sent while
        // _stage is still the old stage, and added after the new one is set.
        EventDispatcher::dispatchEvent(removed);
    }
    _stage = stage;
    if (stage) {
        Event added(Event::ADDED_TO_STAGE);
        EventDispatcher::dispatchEvent(added);
    }
}

} // namespace platform
