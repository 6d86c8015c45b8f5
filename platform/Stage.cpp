/*
 * Sets up the process's stage with its root container as first child, and sends size and
 * display-state changes to the window host when one is attached, applying them at once otherwise.
 * broadcast first walks the whole display list, noting each listener with its liveness flag, and
 * only then dispatches, so listeners added meanwhile wait and ones removed or destroyed are
 * skipped.
 */
#include "platform/Stage.hpp"

#include <utility>
#include <vector>

namespace platform {

Stage::Stage() {
    _stage = this;
    addChild(&_root);
}

Stage::~Stage() {
    focus = nullptr;
    removeChildren();
    _stage = nullptr; // the base destructors must not treat this as a live stage
}

Stage& Stage::current() {
    static Stage stage;
    return stage;
}

void Stage::resizeWindow(int width, int height) {
    if (_host) {
        _host->requestSize(width, height);
        return;
    }
    // With no host, an unchanged size dispatches no "resize".
    if (width == _width && height == _height) return;
    setSize(width, height);
    Event resized(Event::RESIZE);
    dispatchEvent(resized);
}

void Stage::setDisplayState(StageDisplayState state) {
    if (_host) {
        _host->requestDisplayState(state);
        return;
    }
    _displayState = state;
}

void Stage::setSize(int width, int height) {
    // Negative sizes clamp to zero: setSize(-5, 300) stores 0 by 300.
    _width = width < 0 ? 0 : width;
    _height = height < 0 ? 0 : height;
}

void Stage::setMousePosition(double x, double y) {
    _mouseX = x;
    _mouseY = y;
}

namespace {
void collect(DisplayObject* object, const std::string& type,
             std::vector<std::pair<DisplayObject*, std::shared_ptr<const bool>>>& out) {
    if (object->hasEventListener(type)) out.emplace_back(object, object->liveness());
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(object))
        for (int i = 0; i < container->numChildren(); ++i) collect(container->getChildAt(i), type, out);
}
} // namespace

void Stage::broadcast(Event& event) {
    std::vector<std::pair<DisplayObject*, std::shared_ptr<const bool>>> listeners;
    collect(this, event.type(), listeners);
    // Calls the EventDispatcher version directly, so the event reaches only this object, with no
    // capture or bubbling.
    for (auto& [object, alive] : listeners)
        if (*alive && object->stage() == this) object->EventDispatcher::dispatchEvent(event);
}

void Stage::dispatchKeyboardEvent(KeyboardEvent& event) {
    if (focus && focus != this && focus->stage() == this)
        focus->dispatchEvent(event);
    else
        dispatchEvent(event);
}

} // namespace platform
