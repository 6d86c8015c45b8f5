#include "platform/Stage.hpp"

namespace platform {

Stage::Stage() {
    _stage = this;
    addChild(&_root);
}

Stage::~Stage() {
    focus = nullptr;
    removeChildren();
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
    _width = width < 0 ? 0 : width;
    _height = height < 0 ? 0 : height;
}

void Stage::setMousePosition(double x, double y) {
    _mouseX = x;
    _mouseY = y;
}

void Stage::dispatchKeyboardEvent(KeyboardEvent& event) {
    if (focus && focus != this && focus->stage() == this)
        focus->dispatchEvent(event);
    else
        dispatchEvent(event);
}

} // namespace platform
