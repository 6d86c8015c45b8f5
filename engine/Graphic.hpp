#pragma once
// Base of everything an entity can show (Image, Spritemap, Text, Stamp, Canvas,
// Graphiclist). It draws nothing itself; kinds override the hooks.
//
// Draw paths: a graphic takes one for its whole life, recorded in `blit`
// (written by the kinds' constructors only): true draws into a bitmap in
// render(), false appends tiles to the current layer's tile batch in
// renderAtlas().
//
// Placement: a kind draws at the passed point plus (x, y) minus the camera
// times (scrollX, scrollY). Graphics are shared objects (std::shared_ptr) and
// keep no link to the entities that show them.

#include <memory>

#include "engine/Object.hpp"
#include "platform/BitmapData.hpp"
#include "platform/Point.hpp"

namespace engine {

class Graphic : public Object {
    EF_CLASS(Graphic, "engine.Graphic")
public:
    Graphic();
    ~Graphic() override = default;

    // When true, the scene calls update() once per step for every entity that
    // shows the graphic, whether or not the entity itself is active.
    bool active = false;
    // Offset from the point the owner passes, in pixels.
    double x = 0;
    double y = 0;
    // Camera factors: 0 pins the graphic to the screen, 1 scrolls it fully.
    double scrollX = 1;
    double scrollY = 1;
    // True: the owner passes its display position; false: (0, 0).
    bool relative = true;

    virtual void resume() { active = true; }
    virtual void pause() { active = false; }
    // Tile path: appends the graphic's tiles to the batch of `layer`.
    virtual void renderAtlas(int layer, const platform::Point& point, const platform::Point& camera) {}
    // Bitmap path: draws into `target`.
    virtual void render(platform::BitmapData& target, const platform::Point& point, const platform::Point& camera) {}
    // Releases what the graphic holds.
    virtual void destroy() {}
    // Advances the graphic by one step.
    virtual void update() {}
    // When false, the owning entity draws nothing (update still runs).
    virtual bool set_visible(bool value) { return _visible = value; }
    virtual bool get_visible() const { return _visible; }

    // The draw path: true = render(), false = renderAtlas().
    bool get_blit() const { return blit; }

    const PropertyTable& propertyTable() const override;

protected:
    bool blit = false;
    // Scratch point for a kind's drawing position.
    platform::Point _point;

private:
    bool _visible = true;
};

} // namespace engine
