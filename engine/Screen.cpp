/*
 * Maps the view's position, origin, scales and rotation onto a sprite's transform, and in BUFFER
 * render mode manages the two screen bitmaps that are drawn into. Each setter stores a value,
 * returns early when it is unchanged, and otherwise rebuilds the transform through update(); the
 * scale setters also raise needsResize. resize() rebuilds the bitmaps and points Core::buffer at
 * the first one. After that, swap() changes which bitmap Core::buffer targets, refresh() clears
 * that buffer, and redraw() shows it. In any other render mode the bitmap operations do nothing,
 * and smoothing goes to the global atlas flag instead.
 */
#include "engine/Screen.hpp"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/Engine.hpp"
#include "engine/Core.hpp"
#include "engine/PropertyTable.hpp"
#include "engine/graphics/Image.hpp"
#include "engine/graphics/atlas/Atlas.hpp"
#include "platform/Stage.hpp"

namespace engine {

namespace {
// Reads the render mode on every call, so a change of mode affects the next call without any
// caching here.
bool buffered() { return Core::get_renderMode() == RenderMode::BUFFER; }
} // namespace

Screen::Screen() : _sprite(std::make_shared<platform::Sprite>()) { init(); }

Screen::~Screen() = default;

void Screen::init() {
    set_originY(0);
    set_originX(0);
    set_y(0);
    set_x(0);
    _angle = 0;
    _current = 0;
    set_scaleY(1);
    set_scaleX(1);
    set_scale(1);
    _color = 0xFF202020;
    // Needed even after the setters: any setter whose value was already set returns without
    // updating, and _angle was stored directly, so the sprite might otherwise keep a stale
    // transform.
    update();
    // Detaches the sprite before it may be reattached, so a repeated init never leaves the sprite
    // under two parents.
    if (_sprite->parent()) _sprite->parent()->removeChild(_sprite.get());
    if (buffered() && Core::engine) Core::engine->addChild(std::static_pointer_cast<platform::DisplayObject>(_sprite));
}

// Builds a transform that scales and rotates about (originX, originY) and then offsets by (x, y).
// For example, with fullScaleX 2, originX 10 and no angle, tx = -20 + 20 + x = x.
void Screen::update() {
    if (!_matrix) _matrix = platform::Matrix();
    platform::Matrix& m = *_matrix;
    m.a = fullScaleX;
    m.b = 0;
    m.c = 0;
    m.d = fullScaleY;
    m.tx = -originX * m.a;
    m.ty = -originY * m.d;
    // The rotation also turns the translation already set, so the origin point stays where it was
    // once the origin offset is added back below.
    if (_angle != 0) m.rotate(_angle);
    m.tx += originX * fullScaleX + x;
    m.ty += originY * fullScaleY + y;
    // The sprite's own transform is scale, rotation, translation.
    _sprite->x = m.tx;
    _sprite->y = m.ty;
    // Recovers the sprite's scale and rotation from the matrix columns; atan2 gives radians, which
    // are converted to degrees.
    _sprite->scaleX = std::hypot(m.a, m.b);
    _sprite->scaleY = std::hypot(m.c, m.d);
    _sprite->rotation = std::atan2(m.b, m.a) * 180 / std::numbers::pi;
}

int Screen::set_x(int value) {
    if (x == value) return value;
    x = value;
    update();
    return x;
}

int Screen::set_y(int value) {
    if (y == value) return value;
    y = value;
    update();
    return y;
}

int Screen::set_originX(int value) {
    if (originX == value) return value;
    originX = value;
    update();
    return originX;
}

int Screen::set_originY(int value) {
    if (originY == value) return value;
    originY = value;
    update();
    return originY;
}

// The full scale is the product of the axis scale and the shared scale; for example, scaleX 2 with
// scale 1.5 gives fullScaleX 3.
double Screen::set_scaleX(double value) {
    if (scaleX == value) return value;
    scaleX = value;
    fullScaleX = scaleX * scale;
    update();
    needsResize = true;
    return scaleX;
}

double Screen::set_scaleY(double value) {
    if (scaleY == value) return value;
    scaleY = value;
    fullScaleY = scaleY * scale;
    update();
    needsResize = true;
    return scaleY;
}

double Screen::set_scale(double value) {
    if (scale == value) return value;
    scale = value;
    fullScaleX = scaleX * scale;
    fullScaleY = scaleY * scale;
    update();
    needsResize = true;
    return scale;
}

double Screen::set_angle(double value) {
    // The angle is taken in degrees and stored in radians; get_angle converts it back.
    const double r = value * Core::RAD;
    if (r == _angle) return value;
    _angle = r;
    update();
    return _angle;
}

double Screen::get_angle() const { return _angle * Core::DEG; }

bool Screen::set_smoothing(bool value) {
    if (buffered()) {
        // Every screen bitmap gets the same flag, so get_smoothing can read the first one alone.
        for (int i = static_cast<int>(_bitmap.size()) - 1; i >= 0; --i) _bitmap[static_cast<std::size_t>(i)]->smoothing = value;
    } else {
        graphics::atlas::Atlas::smooth = value;
    }
    return value;
}

bool Screen::get_smoothing() const {
    // Reports false when there are no bitmaps yet, for example before the first resize.
    if (buffered()) return !_bitmap.empty() && _bitmap[0]->smoothing;
    return graphics::atlas::Atlas::smooth;
}

platform::Point Screen::pointer() const {
    // Falls back to the current stage when Core::stage is not set.
    const platform::Stage& stage = Core::stage ? *Core::stage : platform::Stage::current();
    const platform::Point p(stage.stageMouseX(), stage.stageMouseY());
    return _sprite->globalToLocal(p);
}

// Truncation rounds toward zero, so a local x of -3.7 gives -3 rather than -4.
int Screen::get_mouseX() const { return static_cast<int>(std::trunc(pointer().x)); }
int Screen::get_mouseY() const { return static_cast<int>(std::trunc(pointer().y)); }

void Screen::resize() {
    width = Core::width;
    height = Core::height;
    // With a zero or negative size the old bitmaps are kept; _current and needsResize are still
    // reset below.
    if (buffered() && width > 0 && height > 0) {
        for (const auto& b : _bitmap) disposeBitmap(b);
        _bitmap.clear();
        for (int i = 0; i < 2; ++i) {
            auto b = std::make_shared<platform::Bitmap>(Core::createBitmap(width, height, true),
                                                        platform::PixelSnapping::NEVER, true);
            _sprite->addChild(std::static_pointer_cast<platform::DisplayObject>(b));
            // Only bitmap 0 starts visible, and it matches Core::buffer and _current being 0.
            b->visible = i == 0;
            b->filters = _filters;
            _bitmap.push_back(b);
        }
        Core::buffer = _bitmap[0]->bitmapData;
    }
    _current = 0;
    needsResize = false;
}

void Screen::swap() {
    if (!buffered() || _bitmap.size() < 2) return;
    // Toggles between indices 0 and 1; swap needs both bitmaps, hence the size check.
    _current = 1 - _current;
    Core::buffer = _bitmap[static_cast<std::size_t>(_current)]->bitmapData;
}

void Screen::refresh() {
    if (Core::buffer) Core::buffer->fillRect(Core::bounds, _color);
}

void Screen::redraw() {
    if (!buffered() || _bitmap.size() < 2) return;
    // Shows the bitmap that swap last pointed Core::buffer at and hides the other one.
    _bitmap[static_cast<std::size_t>(_current)]->visible = true;
    _bitmap[static_cast<std::size_t>(1 - _current)]->visible = false;
}

void Screen::addFilter(platform::FilterList filter) {
    // Replaces the whole filter list rather than appending to it; resize copies the list onto the
    // bitmaps it creates.
    _filters = std::move(filter);
    for (const auto& b : _bitmap) b->filters = _filters;
}

void Screen::disposeBitmap(const std::shared_ptr<platform::Bitmap>& bd) {
    if (!bd) return;
    _sprite->removeChild(bd.get());
    // Removes the bitmap from the sprite first, then disposes its pixel data; a null bitmap is
    // ignored.
    if (bd->bitmapData) bd->bitmapData->dispose();
}

std::shared_ptr<graphics::Image> Screen::capture() {
    if (!buffered() || _bitmap.empty()) throw std::logic_error("Screen.capture only supported with buffer rendering");
    // The image is built from a clone of the bitmap at _current, the one Core::buffer points at.
    auto copy = _bitmap[static_cast<std::size_t>(_current)]->bitmapData->clone();
    return std::make_shared<graphics::Image>(graphics::ImageSource(copy));
}

// The view's position, origin and scales read as fields and write through their
// setters, which keep the full scales and the view transform in step; the rotation in
// radians and the refresh colour are stores that update() and refresh() read. The
// full scales, the size taken at the last resize, the sprite, the screen bitmaps, the
// index of the one drawn into and the view transform are read only: the setters,
// resize and swap keep them.
const PropertyTable& Screen::propertyTable() const {
    // Built once, on the first call, on top of Object's table.
    static const PropertyTable table(Object::propertyTable(), {
        computed<Screen>("x", [](const Screen& s) { return s.x; }, [](Screen& s, int v) { s.set_x(v); }),
        computed<Screen>("y", [](const Screen& s) { return s.y; }, [](Screen& s, int v) { s.set_y(v); }),
        computed<Screen>("originX", [](const Screen& s) { return s.originX; },
                         [](Screen& s, int v) { s.set_originX(v); }),
        computed<Screen>("originY", [](const Screen& s) { return s.originY; },
                         [](Screen& s, int v) { s.set_originY(v); }),
        computed<Screen>("scaleX", [](const Screen& s) { return s.scaleX; },
                         [](Screen& s, double v) { s.set_scaleX(v); }),
        computed<Screen>("scaleY", [](const Screen& s) { return s.scaleY; },
                         [](Screen& s, double v) { s.set_scaleY(v); }),
        computed<Screen>("scale", [](const Screen& s) { return s.scale; },
                         [](Screen& s, double v) { s.set_scale(v); }),
        readOnlyField("fullScaleX", &Screen::fullScaleX),
        readOnlyField("fullScaleY", &Screen::fullScaleY),
        field("needsResize", &Screen::needsResize),
        readOnlyField("width", &Screen::width),
        readOnlyField("height", &Screen::height),
        readOnly("mouseX", &Screen::get_mouseX),
        readOnly("mouseY", &Screen::get_mouseY),
        valueReadOnlyField("_sprite", &Screen::_sprite),
        valueReadOnlyField("_bitmap", &Screen::_bitmap),
        readOnlyField("_current", &Screen::_current),
        valueReadOnlyField("_matrix", &Screen::_matrix),
        computed<Screen>("_angle", [](const Screen& s) { return s._angle; },
                         [](Screen& s, double v) {
                             // The value is taken as radians with no degree conversion, unlike the
                             // "angle" property; update() runs directly because no setter does it
                             // here.
                             s._angle = v;
                             s.update();
                         }),
        field("_color", &Screen::_color),
        property("color", &Screen::get_color, &Screen::set_color),
        property("angle", &Screen::get_angle, &Screen::set_angle),
        property("smoothing", &Screen::get_smoothing, &Screen::set_smoothing),
    });
    return table;
}

} // namespace engine
