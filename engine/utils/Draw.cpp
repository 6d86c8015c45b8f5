/*
 * Immediate drawing helpers. Each call draws at once, with world coordinates shifted by the draw
 * camera, into the current target bitmap: Core::buffer after resetTarget, or the bitmap chosen by
 * setTarget. In BUFFER render mode, the vector calls use the core sprite's Graphics. They clear it
 * before each shape and copy it into the target with drawSprite, while line, circle, rect and
 * hitbox often write pixels or fillRects straight into the target. In the other mode, shapes go
 * onto an overlay sprite on the stage, where they stay until resetTarget clears the surface.
 */
#include "engine/utils/Draw.hpp"

#include <cmath>
#include <cstdlib>

#include "engine/Entity.hpp"
#include "engine/Graphic.hpp"
#include "engine/Core.hpp"
#include "platform/Stage.hpp"

namespace engine::utils {

// The render mode is read on every call, not cached.
bool Draw::buffer() { return Core::get_renderMode() == RenderMode::BUFFER; }

platform::Graphics& Draw::surface() {
    // Built on first use; the mode in force at that moment picks the surface for the rest of the
    // run.
    if (!_graphics) init();
    return *_graphics;
}

void Draw::init() {
    if (!buffer()) {
        _overlay = std::make_shared<platform::Sprite>();
        // Without a stage, the overlay is created but not added to any display list.
        if (Core::stage) Core::stage->addChild(std::static_pointer_cast<platform::DisplayObject>(_overlay));
        _graphics = &_overlay->graphics();
    } else {
        _graphics = &Core::sprite->graphics();
    }
}

void Draw::resetTarget() {
    // Returns to the screen buffer and the current scene camera, drops the blend mode and wipes
    // whatever the surface holds.
    _target = Core::buffer;
    _camera = nullptr;
    blend.reset();
    surface().clear();
}

void Draw::setTarget(std::shared_ptr<platform::BitmapData> target, const platform::Point* camera,
                     std::optional<platform::BlendMode> blendMode) {
    _target = std::move(target);
    // The current scene's camera is followed rather than held: the scene may be
    // replaced and freed before the next resetTarget.
    _camera = camera == Core::camera ? nullptr : camera ? camera : &Core::zero;
    blend = blendMode;
}

void Draw::drawSprite() {
    if (!_target) return;
    // Copies the surface's shapes into the target with an identity matrix, using normal blending
    // when no blend mode was set.
    surface().drawInto(*_target, platform::Matrix(), nullptr, blend.value_or(platform::BlendMode::NORMAL));
}

void Draw::drawToScreen() { drawSprite(); }

// A null camera means the current scene's camera, read through Core::camera on each call.
const platform::Point& Draw::camera() { return _camera ? *_camera : *Core::camera; }

void Draw::pixel(int x, int y, std::uint32_t argb) {
    if (_target) _target->setPixel32(x, y, argb);
}

void Draw::resetLineStyle() { surface().lineStyle(0); }

void Draw::line(int x1, int y1, int x2, int y2, std::uint32_t color) {
    // Outside BUFFER mode, the line is drawn as a vector line instead of pixels.
    if (!buffer()) {
        linePlus(x1, y1, x2, y2, color);
        return;
    }
    // Forces full opacity; any alpha byte passed in is overwritten.
    color |= 0xFF000000u;
    // Camera offsets are truncated to whole pixels. dx and dy were measured before the shift,
    // which leaves them unchanged.
    const int cx = static_cast<int>(camera().x), cy = static_cast<int>(camera().y);
    const int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    x1 -= cx; x2 -= cx; y1 -= cy; y2 -= cy;
    if (dx == 0 && dy == 0) {
        pixel(x1, y1, color);
        return;
    }
    // Straight lines step one pixel at a time; the loop stops short of the end point, which is
    // plotted after it.
    if (dx == 0) {
        const int step = y2 > y1 ? 1 : -1;
        for (int y = y1; y != y2; y += step) pixel(x1, y, color);
        pixel(x2, y2, color);
        return;
    }
    if (dy == 0) {
        const int step = x2 > x1 ? 1 : -1;
        for (int x = x1; x != x2; x += step) pixel(x, y1, color);
        pixel(x2, y2, color);
        return;
    }
    const int xs = x2 > x1 ? 1 : -1, ys = y2 > y1 ? 1 : -1;
    // e starts at 0.5, so the minor coordinate changes halfway through a step. Example: (0,0) to
    // (4,2) has slope 0.5 and plots (0,0), (1,1), (2,1), (3,2) and then the end point (4,2).
    double e = 0.5;
    int x = x1, y = y1;
    // The longer axis advances every pixel and the shorter one only when e reaches 1, so the line
    // has no gaps.
    if (dy < dx) {
        const double slope = static_cast<double>(dy) / dx;
        while (x != x2) {
            pixel(x, y, color);
            e += slope;
            x += xs;
            if (e >= 1) { y += ys; e -= 1; }
        }
    } else {
        const double slope = static_cast<double>(dx) / dy;
        while (y != y2) {
            pixel(x, y, color);
            e += slope;
            y += ys;
            if (e >= 1) { x += xs; e -= 1; }
        }
    }
    pixel(x2, y2, color);
}

void Draw::linePlus(int x1, int y1, int x2, int y2, std::uint32_t color, double alpha, double thick) {
    platform::Graphics& g = surface();
    const platform::Point& c = camera();
    // In BUFFER mode, the shared surface is cleared first, so only this line is copied into the
    // target.
    if (buffer()) g.clear();
    // LineScaleMode NONE keeps the stroke width in pixels whatever scaling applies.
    g.lineStyle(thick, color, alpha, false, platform::LineScaleMode::NONE);
    g.moveTo(x1 - c.x, y1 - c.y);
    g.lineTo(x2 - c.x, y2 - c.y);
    if (buffer()) drawSprite();
    else resetLineStyle();
}

void Draw::rect(int x, int y, int width, int height, std::uint32_t color, double alpha) {
    const platform::Point& c = camera();
    const double px = x - c.x, py = y - c.y;
    if (buffer()) {
        // An opaque, unblended rectangle goes straight to fillRect on the target, through the
        // shared Core::rect scratch.
        if (alpha >= 1 && !blend) {
            Core::rect = platform::Rectangle(px, py, width, height);
            if (_target) _target->fillRect(Core::rect, color | 0xFF000000u);
            return;
        }
        // A translucent or blended rectangle goes through the surface, so drawSprite applies alpha
        // and the blend mode.
        surface().clear();
        surface().beginFill(color & 0xFFFFFFu, alpha);
        surface().drawRect(px, py, width, height);
        drawSprite();
        return;
    }
    surface().beginFill(color & 0xFFFFFFu, alpha);
    surface().drawRect(px, py, width, height);
    surface().endFill();
}

void Draw::rectPlus(double x, double y, double width, double height, std::uint32_t color, double alpha, bool fill,
                    double thick) {
    // Only the RGB bits are kept; opacity comes from `alpha` alone.
    color &= 0xFFFFFFu;
    const platform::Point& c = camera();
    platform::Graphics& g = surface();
    if (buffer()) g.clear();
    // A filled rectangle gets no outline; an outlined one gets no fill, and `thick` is its stroke
    // width.
    if (fill) g.beginFill(color, alpha);
    else g.lineStyle(thick, color, alpha);
    g.drawRect(x - c.x, y - c.y, width, height);
    g.endFill();
    if (buffer()) drawSprite();
    else resetLineStyle();
}

void Draw::circle(int x, int y, int radius, std::uint32_t color) {
    if (!buffer()) {
        circlePlus(x, y, radius, color, 1, false);
        return;
    }
    color |= 0xFF000000u;
    const int cx = x - static_cast<int>(camera().x), cy = y - static_cast<int>(camera().y);
    // Midpoint circle: f is the error term. px walks along one octant while py drops whenever f is
    // non-negative, and each point is mirrored into all eight octants.
    int f = 1 - radius, ddx = 1, ddy = -2 * radius, px = 0, py = radius;
    pixel(cx, cy + radius, color);
    pixel(cx, cy - radius, color);
    pixel(cx + radius, cy, color);
    pixel(cx - radius, cy, color);
    // A zero or negative radius plots only the four axis points, which for 0 are all the centre.
    if (radius <= 0) return;
    while (px < py) {
        if (f >= 0) {
            py -= 1;
            ddy += 2;
            f += ddy;
        }
        px += 1;
        ddx += 2;
        f += ddx;
        pixel(cx + px, cy + py, color);
        pixel(cx - px, cy + py, color);
        pixel(cx + px, cy - py, color);
        pixel(cx - px, cy - py, color);
        pixel(cx + py, cy + px, color);
        pixel(cx - py, cy + px, color);
        pixel(cx + py, cy - px, color);
        pixel(cx - py, cy - px, color);
    }
}

void Draw::circlePlus(int x, int y, double radius, std::uint32_t color, double alpha, bool fill, int thick) {
    color &= 0xFFFFFFu;
    const platform::Point& c = camera();
    platform::Graphics& g = surface();
    if (buffer()) g.clear();
    if (fill) {
        g.beginFill(color, alpha);
        g.drawCircle(x - c.x, y - c.y, radius);
        g.endFill();
    } else {
        g.lineStyle(thick, color, alpha);
        g.drawCircle(x - c.x, y - c.y, radius);
    }
    if (buffer()) drawSprite();
    else if (!fill) resetLineStyle();
}

void Draw::hitbox(const Entity& e, bool outline, std::uint32_t color, double alpha) {
    const platform::Point& c = camera();
    double ex = e.get_x(), ey = e.get_y();
    // Camera-following entities get Core::camera added before the draw camera is subtracted. With
    // the two cameras equal, the box lands at the entity's own coordinates.
    if (e.followCamera) {
        ex += Core::camera->x;
        ey += Core::camera->y;
    }
    const double bx = ex - e.originX - c.x, by = ey - e.originY - c.y;
    if (buffer()) {
        // The outline is four one-pixel fillRects along the box edges, at truncated coordinates;
        // it ignores alpha and the blend mode.
        if (outline) {
            if (!_target) return;
            color |= 0xFF000000u;
            const int x0 = static_cast<int>(bx), y0 = static_cast<int>(by);
            _target->fillRect(platform::Rectangle(x0, y0, e.width, 1), color);
            _target->fillRect(platform::Rectangle(x0, y0 + e.height - 1, e.width, 1), color);
            _target->fillRect(platform::Rectangle(x0, y0, 1, e.height), color);
            _target->fillRect(platform::Rectangle(x0 + e.width - 1, y0, 1, e.height), color);
            return;
        }
        if (alpha >= 1 && !blend) {
            Core::rect = platform::Rectangle(bx, by, e.width, e.height);
            if (_target) _target->fillRect(Core::rect, color | 0xFF000000u);
            return;
        }
        surface().clear();
        surface().beginFill(color & 0xFFFFFFu, alpha);
        surface().drawRect(bx, by, e.width, e.height);
        drawSprite();
        return;
    }
    surface().beginFill(color & 0xFFFFFFu, alpha);
    surface().drawRect(bx, by, e.width, e.height);
    surface().endFill();
}

void Draw::curve(int x1, int y1, int x2, int y2, int x3, int y3, double thick, std::uint32_t color, double alpha) {
    const platform::Point& c = camera();
    platform::Graphics& g = surface();
    if (buffer()) g.clear();
    g.lineStyle(thick, color & 0xFFFFFFu, alpha);
    g.moveTo(x1 - c.x, y1 - c.y);
    g.curveTo(x2 - c.x, y2 - c.y, x3 - c.x, y3 - c.y);
    if (buffer()) drawSprite();
    else resetLineStyle();
}

void Draw::graphic(Graphic& g, int x, int y) {
    // Bitmap drawing: without a target (HARDWARE mode) there is nothing to draw into.
    if (!g.get_visible() || !_target) return;
    // A relative graphic is drawn at the given point, any other at the origin.
    if (g.relative) Core::point.setTo(x, y);
    else Core::point.setTo(0, 0);
    // The graphic always receives the scene camera, not one chosen by setTarget.
    Core::point2.setTo(Core::camera->x, Core::camera->y);
    g.render(*_target, Core::point, Core::point2);
}

void Draw::entity(const Entity& e, int x, int y, bool addEntityPosition) {
    if (!e.visible || !e.get_graphic()) return;
    if (addEntityPosition) {
        double ex = e.get_x(), ey = e.get_y();
        if (e.followCamera) {
            ex += Core::camera->x;
            ey += Core::camera->y;
        }
        // The entity's position is added to the offset, and the sum is truncated to whole pixels.
        graphic(*e.get_graphic(), static_cast<int>(x + ex), static_cast<int>(y + ey));
    } else {
        graphic(*e.get_graphic(), x, y);
    }
}

void Draw::text(const std::string& text, double x, double y, const graphics::TextOptions& options) {
    // Bitmap drawing: without a target (HARDWARE mode) there is nothing to draw into.
    if (!_target) return;
    // A fresh Text is built for each call and rendered with the draw camera.
    graphics::Text t(text, x, y, 0, 0, options);
    t.render(*_target, Core::zero, camera());
}

} // namespace engine::utils
