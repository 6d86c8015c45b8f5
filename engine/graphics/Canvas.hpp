#pragma once
// A drawing surface of any size for the bitmap path (BUFFER mode), split
// into blocks of at most 4000 by 4000 pixels. Every drawing operation is
// applied to every block; render() copies the blocks side by side into the
// target, scaled, rotated, blended and tinted as set. A scaled or tinted
// canvas keeps a prepared copy per block, redrawn only when stale. In
// HARDWARE mode a canvas has no blocks and draws nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Graphic.hpp"
#include "engine/PropertyTable.hpp"
#include "platform/BlendMode.hpp"
#include "platform/ColorTransform.hpp"
#include "platform/Matrix.hpp"
#include "platform/Rectangle.hpp"

namespace engine::graphics {

class Canvas : public Graphic {
    EF_CLASS(Canvas, "engine.graphics.Canvas")
public:
    // A negative size makes no blocks in that direction.
    Canvas(int width, int height);

    std::optional<platform::BlendMode> blend;
    double angle = 0;
    double scale = 1;
    double scaleX = 1;
    double scaleY = 1;

    // Lays the source rectangle (all of it when null) over the canvas at (x, y).
    void draw(int x, int y, const platform::BitmapData& source, const platform::Rectangle* rect = nullptr);
    // Sets the pixels to one colour: opaque for alpha >= 1, transparent for
    // alpha <= 0, else alpha byte int(alpha * 255).
    void fill(const platform::Rectangle& rect, std::uint32_t color = 0, double alpha = 1);
    void drawRect(const platform::Rectangle& rect, std::uint32_t color = 0, double alpha = 1);
    void fillTexture(const platform::Rectangle& rect, const std::shared_ptr<platform::BitmapData>& texture);
    void drawGraphic(int x, int y, Graphic& source);
    void shift(int x = 0, int y = 0) { drawGraphic(x, y, *this); }

    std::uint32_t get_color() const { return _color; }
    std::uint32_t set_color(std::uint32_t value);
    double get_alpha() const { return _alpha; }
    double set_alpha(double value);
    int get_width() const { return _width; }
    int get_height() const { return _height; }

    void render(platform::BitmapData& target, const platform::Point& point, const platform::Point& camera) override;

    const std::vector<std::shared_ptr<platform::BitmapData>>& blocks() const { return _buffers; }
    const std::shared_ptr<platform::BitmapData>& indexMap() const { return _ref; }
    // Scaled copies made or redrawn since construction (for tests).
    int redraws() const { return _redraws; }

    const PropertyTable& propertyTable() const override;

private:
    int get_maxWidth() const { return _maxWidth; }
    int get_maxHeight() const { return _maxHeight; }
    int get_refWidth() const { return _refWidth; }
    int get_refHeight() const { return _refHeight; }

    template <class Op> void eachBlock(Op op);
    // Makes the blocks and their index map for the current size (BUFFER mode).
    void layBlocks();
    // A new size by name, `name` being the member written: see propertyTable().
    void resize(int width, int height, const char* name);
    void updateTint();

    std::vector<std::shared_ptr<platform::BitmapData>> _buffers;
    std::vector<std::shared_ptr<platform::BitmapData>> _midBuffers;
    bool _redrawBuffers = false;
    int _width;
    int _height;
    int _maxWidth = 4000;
    int _maxHeight = 4000;
    std::uint32_t _color = 0xFFFFFF;
    double _alpha = 1;
    platform::ColorTransform* _tint = nullptr;
    platform::ColorTransform _colorTransform;
    platform::Matrix _matrix;
    double _red = 1, _green = 1, _blue = 1;
    std::shared_ptr<platform::BitmapData> _ref;
    int _refWidth = 0;
    int _refHeight = 0;
    platform::Rectangle _rect;
    int _redraws = 0;
};

} // namespace engine::graphics
