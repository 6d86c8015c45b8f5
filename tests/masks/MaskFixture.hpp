#pragma once
// Shared pieces of the mask tests: entities made on the heap as the engine
// expects, one 10 x 10 shape of every mask kind with its top-left corner at
// the entity's position, and a readable log of debug drawing.

#include <cstdio>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/Entity.hpp"
#include "engine/Core.hpp"
#include "engine/masks/Circle.hpp"
#include "engine/masks/Grid.hpp"
#include "engine/masks/Hitbox.hpp"
#include "engine/masks/Masklist.hpp"
#include "engine/masks/Pixelmask.hpp"
#include "engine/masks/Polygon.hpp"
#include "engine/masks/SlopedGrid.hpp"
#include "platform/BitmapData.hpp"
#include "platform/Graphics.hpp"
#include "platform/Trace.hpp"

namespace masks_test {

using EntityPtr = std::shared_ptr<engine::Entity>;

inline EntityPtr entityAt(double x, double y, std::shared_ptr<engine::Mask> mask = nullptr) {
    return std::make_shared<engine::Entity>(x, y, nullptr, std::move(mask));
}

// The mask an entity collides with: its own, or its HITBOX.
inline engine::Mask& maskOf(const EntityPtr& e) { return e->get_mask() ? *e->get_mask() : *e->HITBOX; }

inline std::vector<platform::Point> square(double size) {
    return {{0, 0}, {size, 0}, {size, size}, {0, size}};
}

inline std::shared_ptr<platform::BitmapData> opaqueBitmap(int w, int h) {
    return platform::BitmapData::create(w, h, true, 0xFF000000);
}

// One 10 x 10 shape of each kind at (x, y): its solid area is [x, x + 10) by
// [y, y + 10) (the grids hold one solid 10-pixel cell in a 20 x 20 grid).
inline EntityPtr plainAt(double x, double y) {
    auto e = entityAt(x, y);
    e->setHitbox(10, 10);
    return e;
}
inline EntityPtr hitboxAt(double x, double y) { return entityAt(x, y, std::make_shared<engine::masks::Hitbox>(10, 10)); }
inline EntityPtr gridAt(double x, double y) {
    auto grid = std::make_shared<engine::masks::Grid>(20, 20, 10, 10);
    grid->setTileXY(0, 0);
    return entityAt(x, y, grid);
}
inline EntityPtr slopedAt(double x, double y) {
    auto grid = std::make_shared<engine::masks::SlopedGrid>(20, 20, 10, 10);
    grid->setTile(0, 0);
    return entityAt(x, y, grid);
}
inline EntityPtr circleAt(double x, double y) { return entityAt(x, y, std::make_shared<engine::masks::Circle>(5)); }
inline EntityPtr polygonAt(double x, double y) {
    return entityAt(x, y, std::make_shared<engine::masks::Polygon>(square(10)));
}
inline EntityPtr pixelAt(double x, double y) {
    return entityAt(x, y, std::make_shared<engine::masks::Pixelmask>(opaqueBitmap(10, 10)));
}
inline EntityPtr listAt(double x, double y) {
    auto list = std::make_shared<engine::masks::Masklist>();
    list->add(std::make_shared<engine::masks::Hitbox>(10, 10));
    return entityAt(x, y, list);
}

// Captures the trace lines written while it lives.
class TraceCapture {
public:
    TraceCapture() {
        _previous = platform::setTraceSink(
            [this](std::string_view, int, std::string_view message) { lines.emplace_back(message); });
    }
    ~TraceCapture() { platform::setTraceSink(_previous); }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;
    std::vector<std::string> lines;

private:
    platform::TraceSink _previous;
};

// Sets the game size and camera for a drawing test and puts them back.
class ScreenSetup {
public:
    ScreenSetup(int width, int height, double cameraX = 0, double cameraY = 0)
        : _width(engine::Core::width), _height(engine::Core::height), _camera(*engine::Core::camera) {
        engine::Core::width = width;
        engine::Core::height = height;
        engine::Core::camera->setTo(cameraX, cameraY);
    }
    ~ScreenSetup() {
        engine::Core::width = _width;
        engine::Core::height = _height;
        *engine::Core::camera = _camera;
    }
    ScreenSetup(const ScreenSetup&) = delete;
    ScreenSetup& operator=(const ScreenSetup&) = delete;

private:
    int _width, _height;
    platform::Point _camera;
};

inline std::string num(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

// The drawing as text: "style 1 ffffff 0.3", "rect x y w h", "line x1 y1 x2 y2"
// (a move followed by a line), "fill 0000ff 0.3", "to x y", "end",
// "ellipse x y w h".
inline std::vector<std::string> drawingLog(const platform::Graphics& g) {
    using G = platform::Graphics;
    std::vector<std::string> log;
    const auto& commands = g.commands();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const auto& c = commands[i];
        if (auto* s = std::get_if<G::LineStyle>(&c)) {
            char colour[16];
            std::snprintf(colour, sizeof colour, "%06x", s->color);
            log.push_back("style " + num(s->thickness) + " " + colour + " " + num(s->alpha));
        } else if (auto* r = std::get_if<G::DrawRect>(&c)) {
            log.push_back("rect " + num(r->x) + " " + num(r->y) + " " + num(r->width) + " " + num(r->height));
        } else if (auto* m = std::get_if<G::MoveTo>(&c)) {
            const auto* l = i + 1 < commands.size() ? std::get_if<G::LineTo>(&commands[i + 1]) : nullptr;
            if (l && !std::holds_alternative<G::BeginFill>(commands[i > 0 ? i - 1 : i])) {
                log.push_back("line " + num(m->x) + " " + num(m->y) + " " + num(l->x) + " " + num(l->y));
                ++i;
            } else {
                log.push_back("move " + num(m->x) + " " + num(m->y));
            }
        } else if (auto* t = std::get_if<G::LineTo>(&c)) {
            log.push_back("to " + num(t->x) + " " + num(t->y));
        } else if (auto* f = std::get_if<G::BeginFill>(&c)) {
            char colour[16];
            std::snprintf(colour, sizeof colour, "%06x", f->color);
            log.push_back("fill " + std::string(colour) + " " + num(f->alpha));
        } else if (std::holds_alternative<G::EndFill>(c)) {
            log.push_back("end");
        } else if (auto* e = std::get_if<G::DrawEllipse>(&c)) {
            log.push_back("ellipse " + num(e->x) + " " + num(e->y) + " " + num(e->width) + " " + num(e->height));
        } else {
            log.push_back("other");
        }
    }
    return log;
}

} // namespace masks_test
