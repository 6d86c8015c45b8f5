/*
 * Keeps a canvas of any size as a grid of bitmap blocks, plus an index map with one pixel per
 * block whose low 24 bits give that block's place in _buffers. Each drawing call goes through
 * eachBlock, which shifts the operation into every block's own coordinates. render() walks the
 * index map and, per block, copies directly, reuses a cached scaled or tinted copy, or draws
 * through a matrix.
 */
#include "engine/graphics/Canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Core.hpp"
#include "engine/PropertyTable.hpp"
#include "engine/graphics/BlendByName.hpp"
#include "engine/graphics/TintByName.hpp"
#include "platform/BitmapData.hpp"
#include "platform/Sprite.hpp"

namespace engine::graphics {

Canvas::Canvas(int width, int height) : _width(width), _height(height) {
    // Outside BUFFER mode the constructor returns before setting blit, so no blocks are made and
    // resize() later only records the size.
    if (Core::get_renderMode() != RenderMode::BUFFER) return;
    layBlocks();
    blit = true;
}

void Canvas::layBlocks() {
    _buffers.clear();
    _midBuffers.clear();
    _ref.reset();
    // Counts round up: a width of 9000 gives ceil(9000 / 4000) = 3 columns. A width of 0 or less
    // gives 0, and then no map or blocks are made.
    _refWidth = _width > 0 ? static_cast<int>(std::ceil(static_cast<double>(_width) / _maxWidth)) : 0;
    _refHeight = _height > 0 ? static_cast<int>(std::ceil(static_cast<double>(_height) / _maxHeight)) : 0;
    if (_refWidth <= 0 || _refHeight <= 0) return;
    _ref = Core::createBitmap(_refWidth, _refHeight);
    // The last column takes the remainder: 9000 % 4000 = 1000, giving widths 4000, 4000 and 1000.
    // For 8000 the last block stays full.
    const int lastW = _width % _maxWidth == 0 ? _maxWidth : _width % _maxWidth;
    const int lastH = _height % _maxHeight == 0 ? _maxHeight : _height % _maxHeight;
    std::uint32_t i = 0;
    for (int r = 0; r < _refHeight; ++r) {
        const int h = r == _refHeight - 1 ? lastH : _maxHeight;
        for (int c = 0; c < _refWidth; ++c) {
            const int w = c == _refWidth - 1 ? lastW : _maxWidth;
            // Blocks are pushed row by row, so cell (c, r) holds r * _refWidth + c under an opaque
            // alpha byte, which render() masks off.
            _ref->setPixel32(c, r, 0xFF000000u | i);
            _buffers.push_back(Core::createBitmap(w, h, true));
            ++i;
        }
    }
}

// Offsets are recovered from each block's place in _buffers: bx wraps to the next row once it
// reaches _width. For width 9000 that gives 0, 4000, 8000, then the next row, which holds only
// while _buffers matches _width.
template <class Op> void Canvas::eachBlock(Op op) {
    double bx = 0, by = 0;
    for (const auto& block : _buffers) {
        op(*block, bx, by);
        bx += _maxWidth;
        if (bx >= _width) {
            bx = 0;
            by += _maxHeight;
        }
    }
}

void Canvas::resize(int width, int height, const char* name) {
    // As large as the largest bitmap at most, and with an index map that is a bitmap.
    constexpr double most = static_cast<double>(platform::BitmapData::MAX_SIDE) * platform::BitmapData::MAX_SIDE;
    // The area may not exceed MAX_SIDE squared, and the block grid, which becomes the index map,
    // may not exceed MAX_SIDE per side; negative sizes count as 0. Both checks run before any
    // member changes.
    const double across = std::ceil(std::max(width, 0) / static_cast<double>(_maxWidth));
    const double down = std::ceil(std::max(height, 0) / static_cast<double>(_maxHeight));
    if (static_cast<double>(std::max(width, 0)) * std::max(height, 0) > most ||
        across > platform::BitmapData::MAX_SIDE || down > platform::BitmapData::MAX_SIDE)
        property_detail::invalidValue(name);
    // The old blocks keep their pixels, and oldWidth is kept because their offsets wrap by the old
    // width.
    std::vector<std::shared_ptr<platform::BitmapData>> old;
    old.swap(_buffers);
    const int oldWidth = _width;
    _width = width;
    _height = height;
    if (!blit) return; // no blocks in HARDWARE mode
    layBlocks();
    // What was drawn stays where it lies on the canvas.
    double ox = 0, oy = 0;
    // Each old block, at its old offset (ox, oy), is copied into every new block, shifted by that
    // block's offset. Pixels are replaced, not blended, so drawn pixels keep their canvas
    // position.
    for (const auto& from : old) {
        eachBlock([&](platform::BitmapData& b, double bx, double by) {
            b.copyPixels(*from, from->rect(), platform::Point(ox - bx, oy - by), false);
        });
        ox += _maxWidth;
        if (ox >= oldWidth) {
            ox = 0;
            oy += _maxHeight;
        }
    }
    // The cached scaled copies no longer match and are redrawn on the next render.
    _redrawBuffers = true;
}

void Canvas::draw(int px, int py, const platform::BitmapData& source, const platform::Rectangle* rect) {
    const platform::Rectangle from = rect ? *rect : source.rect();
    eachBlock([&](platform::BitmapData& b, double bx, double by) {
        // A null rect takes the whole source; it is merged over the existing pixels by alpha.
        b.copyPixels(source, from, platform::Point(px - bx, py - by), true);
    });
    _redrawBuffers = true;
}

void Canvas::fill(const platform::Rectangle& rect, std::uint32_t color, double alpha) {
    std::uint32_t argb;
    // Alpha 0.5 with colour 0xFF0000 gives int(127.5) = 127, so 0x7FFF0000; alpha 0 or less gives
    // 0 whatever the colour.
    if (alpha >= 1) argb = 0xFF000000u | color;
    else if (alpha <= 0) argb = 0;
    else argb = static_cast<std::uint32_t>(alpha * 255) << 24 | (color & 0xFFFFFFu);
    eachBlock([&](platform::BitmapData& b, double bx, double by) {
        _rect = platform::Rectangle(rect.x - bx, rect.y - by, rect.width, rect.height);
        b.fillRect(_rect, argb);
    });
}

void Canvas::drawRect(const platform::Rectangle& rect, std::uint32_t color, double alpha) {
    // An opaque rectangle is a plain pixel fill; a translucent one is drawn as a shape so it
    // blends with what is there.
    if (alpha >= 1) {
        fill(rect, color, 1);
        return;
    }
    // The scratch sprite's graphics are shared through Core and cleared before each block, so one
    // block's shape is not drawn into the next.
    platform::Graphics& g = Core::sprite->graphics();
    eachBlock([&](platform::BitmapData& b, double bx, double by) {
        g.clear();
        g.beginFill(color, alpha);
        g.drawRect(rect.x - bx, rect.y - by, rect.width, rect.height);
        g.drawInto(b);
    });
    g.endFill();
}

void Canvas::fillTexture(const platform::Rectangle& rect, const std::shared_ptr<platform::BitmapData>& texture) {
    platform::Graphics& g = Core::sprite->graphics();
    eachBlock([&](platform::BitmapData& b, double bx, double by) {
        g.clear();
        g.beginBitmapFill(texture);
        g.drawRect(rect.x - bx, rect.y - by, rect.width, rect.height);
        g.drawInto(b);
    });
    g.endFill();
}

void Canvas::drawGraphic(int px, int py, Graphic& source) {
    eachBlock([&](platform::BitmapData& b, double bx, double by) {
        // A zero camera keeps camera scrolling from moving the source on the canvas.
        source.render(b, platform::Point(px - bx, py - by), Core::zero);
    });
}

void Canvas::updateTint() {
    // White at full alpha needs no transform, which lets render() take the direct copy path.
    if (_alpha == 1 && _color == 0xFFFFFF) {
        _tint = nullptr;
        return;
    }
    _tint = &_colorTransform;
    _colorTransform.redMultiplier = _red;
    _colorTransform.greenMultiplier = _green;
    _colorTransform.blueMultiplier = _blue;
    _colorTransform.alphaMultiplier = _alpha;
    _redrawBuffers = true;
}

std::uint32_t Canvas::set_color(std::uint32_t value) {
    // Only the RGB bits count: 0x80FF8000 becomes 0xFF8000, giving multipliers 1, 128 / 255 ≈
    // 0.502 and 0.
    value &= 0xFFFFFFu;
    if (value == _color) return _color;
    _color = value;
    _red = ((value >> 16) & 0xFF) / 255.0;
    _green = ((value >> 8) & 0xFF) / 255.0;
    _blue = (value & 0xFF) / 255.0;
    updateTint();
    return _color;
}

double Canvas::set_alpha(double value) {
    value = std::clamp(value, 0.0, 1.0);
    if (value == _alpha) return _alpha;
    _alpha = value;
    updateTint();
    return _alpha;
}

void Canvas::render(platform::BitmapData& target, const platform::Point& point, const platform::Point& camera) {
    // Scale 2 with scaleX 1.5 gives sx = 3. The first block lands at the point plus the canvas
    // position, less the camera times the scroll factors.
    const double sx = scaleX * scale, sy = scaleY * scale;
    _point.x = point.x + x - camera.x * scrollX;
    _point.y = point.y + y - camera.y * scrollY;
    _rect = platform::Rectangle(0, 0, _maxWidth * sx, _maxHeight * sy);
    const double rowStart = _point.x;
    const platform::BlendMode mode = blend.value_or(platform::BlendMode::NORMAL);
    target.lock();
    for (int r = 0; r < _refHeight; ++r) {
        for (int c = 0; c < _refWidth; ++c) {
            const std::size_t index = _ref->getPixel32(c, r) & 0xFFFFFFu;
            platform::BitmapData& block = *_buffers[index];
            // A plain copy applies only when nothing is rotated, blended, scaled or tinted.
            if (angle == 0 && !blend && sx == 1 && sy == 1 && !_tint) {
                _rect.width = block.width();
                _rect.height = block.height();
                target.copyPixels(block, _rect, _point, true);
            } else if (angle == 0 && !blend) {
                const int w = static_cast<int>(block.width() * sx), h = static_cast<int>(block.height() * sy);
                if (_midBuffers.size() <= index) _midBuffers.resize(index + 1);
                auto& mid = _midBuffers[index];
                bool redraw = _redrawBuffers;
                if (!mid || mid->width() != w || mid->height() != h) {
                    if (mid) mid->dispose();
                    // A size that truncates to 0 leaves no copy, so that block draws nothing.
                    mid = w > 0 && h > 0 ? Core::createBitmap(w, h, true) : nullptr;
                    redraw = true;
                } else if (redraw) {
                    mid->fillRect(mid->rect(), 0);
                }
                if (mid && redraw) {
                    _matrix = platform::Matrix(sx, 0, 0, sy, 0, 0);
                    mid->draw(block, &_matrix, _tint, mode, nullptr, false);
                    ++_redraws;
                }
                if (mid) target.copyPixels(*mid, _rect, _point, true);
            } else {
                // The matrix scales, rotates by angle through Core::RAD, then moves to the block's
                // position.
                _matrix = platform::Matrix(sx, 0, 0, sy, 0, 0);
                if (angle != 0) _matrix.rotate(angle * Core::RAD);
                _matrix.tx += _point.x;
                _matrix.ty += _point.y;
                target.draw(block, &_matrix, _tint, mode, nullptr, false);
            }
            // Each step is a full scaled block, even after a narrower last column, since that
            // column ends the row.
            _point.x += _maxWidth * sx;
        }
        _point.x = rowStart;
        _point.y += _maxHeight * sy;
    }
    target.unlock();
    _redrawBuffers = false;
}

// The canvas's size written by name lays the blocks out again as the constructor
// does, keeping what was drawn where it lies (resize); a size larger than the largest
// bitmap is refused. The blocks, their index map and the sizes that lay them out are
// read only: the renders index the blocks by them. The properties width and height
// are read only.
const PropertyTable& Canvas::propertyTable() const {
    // Size members write through resize(); "color" and "alpha" go through their setters so the
    // tint follows.
    static const PropertyTable table(Graphic::propertyTable(), {
        blendByName(&Canvas::blend),
        field("angle", &Canvas::angle),
        field("scale", &Canvas::scale),
        field("scaleX", &Canvas::scaleX),
        field("scaleY", &Canvas::scaleY),
        valueReadOnlyField("_buffers", &Canvas::_buffers),
        valueReadOnlyField("_midBuffers", &Canvas::_midBuffers),
        field("_redrawBuffers", &Canvas::_redrawBuffers),
        computed<Canvas>("_width", [](const Canvas& c) { return c._width; },
                         [](Canvas& c, int v) { c.resize(v, c._height, "_width"); }),
        computed<Canvas>("_height", [](const Canvas& c) { return c._height; },
                         [](Canvas& c, int v) { c.resize(c._width, v, "_height"); }),
        readOnly("_maxWidth", &Canvas::get_maxWidth),
        readOnly("_maxHeight", &Canvas::get_maxHeight),
        field("_color", &Canvas::_color),
        field("_alpha", &Canvas::_alpha),
        tintByName(&Canvas::_tint, &Canvas::_colorTransform),
        valueField("_colorTransform", &Canvas::_colorTransform),
        valueField("_matrix", &Canvas::_matrix),
        field("_red", &Canvas::_red),
        field("_green", &Canvas::_green),
        field("_blue", &Canvas::_blue),
        valueReadOnlyField("_ref", &Canvas::_ref),
        readOnly("_refWidth", &Canvas::get_refWidth),
        readOnly("_refHeight", &Canvas::get_refHeight),
        valueField("_rect", &Canvas::_rect),
        [] {
            // The drawing surface is the scratch sprite's: it reads as that sprite, borrowed.
            PropertyTable::Property p{"_graphics", {}, {}, {}, {}};
            p.getValue = [](const Object&) { return property_detail::toValue(Core::sprite); };
            return p;
        }(),
        property("color", &Canvas::get_color, &Canvas::set_color),
        property("alpha", &Canvas::get_alpha, &Canvas::set_alpha),
        readOnly("width", &Canvas::get_width),
        readOnly("height", &Canvas::get_height),
    });
    return table;
}

} // namespace engine::graphics
