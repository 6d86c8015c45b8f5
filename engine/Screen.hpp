#pragma once
// The engine's view onto the stage: a display sprite carrying the global
// view transform (position, rotation origin, scale, rotation), in BUFFER
// mode the two screen bitmaps drawn into and shown in turn, and the pointer
// position in game pixels. One screen exists, Core::screen, made when the
// render mode is first set.
//
// A game point p is shown on the stage at
// R(angle) * (S * (p - origin)) + S * origin + (x, y), S scaling by
// (fullScaleX, fullScaleY). Changing a scale sets needsResize; the engine
// then resizes at its next render.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Object.hpp"
#include "platform/Bitmap.hpp"
#include "platform/BitmapFilter.hpp"
#include "platform/Matrix.hpp"
#include "platform/Sprite.hpp"

namespace engine {

namespace graphics {
class Image;
}

class Screen : public Object {
    EF_CLASS(Screen, "engine.Screen")
public:
    Screen();
    virtual ~Screen();

    int x = 0;
    int y = 0;
    int originX = 0;
    int originY = 0;
    double scaleX = 1;
    double scaleY = 1;
    double scale = 1;
    double fullScaleX = 1;
    double fullScaleY = 1;
    bool needsResize = false;
    int width = 0;
    int height = 0;

    virtual void init();
    virtual void update();
    virtual int set_x(int value);
    virtual int set_y(int value);
    virtual int set_originX(int value);
    virtual int set_originY(int value);
    virtual double set_scaleX(double value);
    virtual double set_scaleY(double value);
    virtual double set_scale(double value);
    // Degrees, counter-clockwise on screen; returns the stored radians.
    virtual double set_angle(double value);
    virtual double get_angle() const;
    virtual bool set_smoothing(bool value);
    virtual bool get_smoothing() const;
    virtual std::uint32_t get_color() const { return _color; }
    // Ignores its value: the refresh colour stays.
    virtual std::uint32_t set_color(std::uint32_t value) { return value; }
    // Pointer position in game pixels, truncated toward zero.
    virtual int get_mouseX() const;
    virtual int get_mouseY() const;

    virtual void resize();
    virtual void swap();
    virtual void refresh();
    virtual void redraw();
    // Replaces the filter list laid over what the screen shows (BUFFER mode:
    // the shown bitmap is drawn through it; the buffer itself stays unfiltered).
    virtual void addFilter(platform::FilterList filter);
    virtual void disposeBitmap(const std::shared_ptr<platform::Bitmap>& bd);
    // BUFFER mode: an image of a copy of the shown bitmap. HARDWARE mode:
    // throws std::logic_error("Screen.capture only supported with buffer rendering").
    virtual std::shared_ptr<graphics::Image> capture();

    const std::shared_ptr<platform::Sprite>& sprite() const { return _sprite; }
    const std::vector<std::shared_ptr<platform::Bitmap>>& bitmaps() const { return _bitmap; }
    int current() const { return _current; }
    const platform::FilterList& filters() const { return _filters; }
    const platform::Matrix& matrix() const { return *_matrix; }
    double angleRadians() const { return _angle; }

    const PropertyTable& propertyTable() const override;

private:
    platform::Point pointer() const;

    std::shared_ptr<platform::Sprite> _sprite;
    std::vector<std::shared_ptr<platform::Bitmap>> _bitmap;
    int _current = 0;
    std::optional<platform::Matrix> _matrix;
    double _angle = 0;
    std::uint32_t _color = 0xFF202020;
    platform::FilterList _filters;
};

} // namespace engine
