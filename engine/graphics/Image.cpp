/*
 * Builds and draws picture graphics on one of two paths chosen while the source is resolved: the
 * bitmap path copies a clip of _source into _buffer and draws that buffer in render, while the
 * tile path keeps an AtlasRegion and draws it in renderAtlas. Construction runs init for the
 * defaults and then build, which resolves the source variant, applies the clip and, on the bitmap
 * path, makes and fills the buffer. The colour and alpha setters keep the channel multipliers and
 * the tint in step and refill the buffer on the bitmap path. Flipping on the bitmap path swaps
 * _source with a mirrored copy held in _flip, taken from a cache by class name, a cache by bitmap,
 * or made fresh; the tile path mirrors through a negative x scale instead.
 */
#include "engine/graphics/Image.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

#include "engine/Core.hpp"
#include "engine/PropertyTable.hpp"
#include "engine/Screen.hpp"
#include "engine/graphics/BlendByName.hpp"
#include "engine/graphics/TintByName.hpp"
#include "engine/graphics/atlas/Atlas.hpp"
#include "engine/graphics/atlas/AtlasRegion.hpp"
#include "engine/graphics/atlas/TextureAtlas.hpp"
#include "engine/graphics/atlas/TileAtlas.hpp"
#include "platform/Sprite.hpp"

namespace engine::graphics {

// Keyed by class name; nothing in this file removes entries.
std::map<std::string, std::shared_ptr<platform::BitmapData>> Image::_flips;

namespace {
const char* const kInvalidSource = "Invalid source image.";
// Read at each call, so the render mode at construction time decides the draw path.
bool hardware() { return Core::get_renderMode() == RenderMode::HARDWARE; }

// The mirrors of unnamed bitmaps, keyed by the bitmap itself: each entry holds its
// source weakly, so a bitmap made later at the same address is not taken for it.
struct BitmapFlip {
    std::weak_ptr<platform::BitmapData> source;
    std::shared_ptr<platform::BitmapData> mirror;
};
std::map<const platform::BitmapData*, BitmapFlip>& bitmapFlips() {
    static std::map<const platform::BitmapData*, BitmapFlip> flips;
    return flips;
}

// Makes a transparent bitmap of the same size and draws the source mirrored left to right: in a
// 10-wide picture the point at x 2 lands at x 8. It overwrites the engine's shared Core::matrix.
std::shared_ptr<platform::BitmapData> mirrorOf(const platform::BitmapData& source) {
    auto mirror = Core::createBitmap(source.width(), source.height(), true);
    platform::Matrix& m = Core::matrix;
    m = platform::Matrix(-1, 0, 0, 1, mirror->width(), 0);
    mirror->draw(source, &m);
    return mirror;
}

// The part of `r` inside `bounds`; empty (isEmpty()) when they do not overlap or a
// side is not finite.
platform::Rectangle within(const platform::Rectangle& r, const platform::Rectangle& bounds) {
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height))
        return platform::Rectangle();
    // Inputs that do not overlap give a negative side: r (5,5,10,10) in bounds (0,0,8,8) gives
    // (5,5,3,3), while r (20,5,10,10) gives width -12.
    const double left = std::max(r.x, bounds.x), top = std::max(r.y, bounds.y);
    const double right = std::min(r.x + r.width, bounds.x + bounds.width);
    const double bottom = std::min(r.y + r.height, bounds.y + bounds.height);
    return platform::Rectangle(left, top, right - left, bottom - top);
}

// The mirror of an unnamed bitmap, made once per bitmap while it lives.
std::shared_ptr<platform::BitmapData> mirrorOfBitmap(const std::shared_ptr<platform::BitmapData>& source) {
    auto& flips = bitmapFlips();
    // A hit counts only if the weak pointer still locks to this very bitmap; an entry left by a
    // dead bitmap at the same address falls through and is replaced.
    if (auto it = flips.find(source.get()); it != flips.end() && it->second.source.lock() == source)
        return it->second.mirror;
    // Dead entries, and the mirrors they hold strongly, are dropped only here, on a miss.
    std::erase_if(flips, [](const auto& entry) { return entry.second.source.expired(); });
    auto mirror = mirrorOf(*source);
    flips[source.get()] = BitmapFlip{source, mirror};
    return mirror;
}
} // namespace

Image::Image(const ImageSource& source, std::shared_ptr<platform::Rectangle> clipRect, const std::string& name) {
    // smooth is set here and not in init, so ReInit keeps it.
    smooth = false;
    init();
    build(source, std::move(clipRect), name);
}

Image::Image(Deferred) {
    smooth = false;
    init();
}

// Resets the transform, flip state and colour, but not blend, smooth or the buffers.
void Image::init() {
    angle = 0;
    scaleX = scaleY = 1;
    set_scale(1);
    _flipped = false;
    originX = originY = 0;
    _color = 0xFFFFFF;
    _alpha = 1;
    _red = _green = _blue = 1;
}

void Image::build(const ImageSource& source, std::shared_ptr<platform::Rectangle> clipRect, const std::string& name) {
    // Cleared on every build; only the unnamed-bitmap case below sets it again.
    _unnamedBitmap = false;
    // A subclass that set _source or _region before calling build skips the source cases and keeps
    // its own _class.
    if (!_source && !_region) {
        _class = name;
        if (const auto* ta = std::get_if<std::shared_ptr<atlas::TextureAtlas>>(&source)) {
            if (!*ta) throw std::invalid_argument(kInvalidSource);
            blit = false;
            // A null region from the lookup ends in the invalid-source throw below.
            _region = (*ta)->getRegion(name);
        } else if (const auto* r = std::get_if<std::shared_ptr<atlas::AtlasRegion>>(&source)) {
            blit = false;
            // A null region is not checked here and likewise ends in the throw below.
            _region = *r;
        } else if (const auto* tiles = std::get_if<std::shared_ptr<atlas::TileAtlas>>(&source)) {
            if (!*tiles) throw std::invalid_argument(kInvalidSource);
            blit = false;
            _region = (*tiles)->getRegion(0);
        } else {
            if (const auto* path = std::get_if<std::string>(&source)) _class = *path;
            else if (name.empty()) {
                _class = "platform.BitmapData";
                _unnamedBitmap = true;
            }
            if (hardware()) {
                blit = false;
                const auto* bmp = std::get_if<std::shared_ptr<platform::BitmapData>>(&source);
                // Refused here on the hardware path; on the software path a null bitmap leaves
                // _source null and reaches the throw below.
                if (bmp && !*bmp) throw std::invalid_argument(kInvalidSource);
                _region = bmp ? atlas::Atlas::loadImageAsRegion(*bmp)
                              : atlas::Atlas::loadImageAsRegion(std::get<std::string>(source));
            } else if (const auto* bmp = std::get_if<std::shared_ptr<platform::BitmapData>>(&source)) {
                blit = true;
                _source = *bmp;
            } else {
                _source = Core::getBitmap(std::get<std::string>(source));
                blit = true;
            }
        }
        if (_region) {
            // Measured from (0,0) with the region's stored width and height.
            _sourceRect = std::make_shared<platform::Rectangle>(0, 0, _region->rect().width, _region->rect().height);
        } else if (_source) {
            _sourceRect = std::make_shared<platform::Rectangle>(_source->rect());
        }
        if (!_source && !_region) {
            const auto* path = std::get_if<std::string>(&source);
            // Only an asset path is passed on for the message; every other case gives an empty
            // string.
            throw atlas::Atlas::invalidSource(path ? *path : std::string());
        }
    }
    if (clipRect) {
        // Writes into the caller's rectangle, which then becomes _sourceRect itself: a clip
        // (5,5,0,0) on a 64 by 32 source becomes (5,5,64,32).
        if (clipRect->width == 0) clipRect->width = _sourceRect->width;
        if (clipRect->height == 0) clipRect->height = _sourceRect->height;
        // Only the tile path cuts the region; the bitmap path copies the clip out of _source in
        // updateBuffer.
        if (!blit && _region) _region = _region->clip(*clipRect);
        _sourceRect = std::move(clipRect);
    }
    if (blit) {
        _bitmap = std::make_shared<platform::Bitmap>();
        _colorTransform = platform::ColorTransform();
        // The buffer must exist first, as updateBuffer returns early without one.
        createBuffer();
        updateBuffer();
    }
}

void Image::ReInit(const ImageSource& source, std::shared_ptr<platform::Rectangle> clipRect, const std::string& name) {
    init();
    // Clearing both makes build run the source cases again instead of the subclass route.
    _source.reset();
    _region.reset();
    _flip.reset();  // the other orientation of the old source means nothing now
    build(source, std::move(clipRect), name);
}

void Image::setBitmapSource(std::shared_ptr<platform::BitmapData> bitmap) {
    if (!bitmap) throw std::invalid_argument(kInvalidSource);
    blit = true;
    // Neither makes nor refills the buffer: render goes on drawing the old buffer until
    // createBuffer and updateBuffer run.
    _sourceRect = std::make_shared<platform::Rectangle>(bitmap->rect());
    _source = std::move(bitmap);
}

void Image::setAtlasRegion(std::shared_ptr<atlas::AtlasRegion> region) {
    if (!region) throw std::invalid_argument(kInvalidSource);
    blit = false;
    _region = std::move(region);
    _sourceRect = std::make_shared<platform::Rectangle>(0, 0, _region->rect().width, _region->rect().height);
}

void Image::showByName(std::shared_ptr<platform::BitmapData> source, const platform::Rectangle& clip) {
    if (source != _source) {
        // The picture as an image made from it without a name holds it: its mirror is
        // made from it (or, written while flipped, it is the mirror and the picture is
        // made from it), never taken from the old picture's.
        _flip = _flipped ? mirrorOf(*source) : nullptr;
        _source = std::move(source);
        _class = "platform.BitmapData";
        _unnamedBitmap = true;
    }
    // A copy of the clip, so later writes to the caller's rectangle do not move it.
    _sourceRect = std::make_shared<platform::Rectangle>(clip);
    createBuffer();
    // createBuffer comes first so the buffer has the new clip's size before it is filled.
    updateBuffer();
}

void Image::createBuffer() {
    // Truncated and at least 1: a clip 0.5 wide still gets a buffer 1 pixel wide.
    const int w = std::max(1, static_cast<int>(_sourceRect->width));
    const int h = std::max(1, static_cast<int>(_sourceRect->height));
    _buffer = Core::createBitmap(w, h, true);
    _bufferRect = _buffer->rect();
    if (_bitmap) _bitmap->bitmapData = _buffer;
}

void Image::updateBuffer(bool clearFirst) {
    // Returns on the tile path, which has neither.
    if (!_source || !_buffer) return;
    if (clearFirst) _buffer->fillRect(_bufferRect, 0);
    // The flipped source is the mirrored picture: take the mirrored part.
    platform::Rectangle from = *_sourceRect;
    // A source 100 wide with clip x 10 and width 30 copies from x 60, the same pixels mirrored.
    if (_flipped) from.x = _source->width() - from.x - from.width;
    _buffer->copyPixels(*_source, from, platform::Point(0, 0), false);
    if (_tint) _buffer->colorTransform(_bufferRect, *_tint);
}

void Image::updateColorTransform() {
    // White at full alpha means no tint, and the buffer holds the picture untouched.
    if (_alpha == 1 && _color == 0xFFFFFF) {
        _tint = nullptr;
    } else {
        _tint = &_colorTransform;
        _colorTransform.redMultiplier = _red;
        _colorTransform.greenMultiplier = _green;
        _colorTransform.blueMultiplier = _blue;
        _colorTransform.alphaMultiplier = _alpha;
    }
    // Refills the buffer from the source and lays the new tint over it.
    updateBuffer();
}

void Image::clear() {
    // Only the buffer is cleared; the next updateBuffer copies the picture back.
    if (_buffer) _buffer->fillRect(_bufferRect, 0);
}

void Image::centerOrigin() {
    // Truncates: a width of 7 gives originX 3.
    originX = static_cast<int>(get_width() / 2);
    originY = static_cast<int>(get_height() / 2);
}

void Image::centerOO() {
    // Keeps x + originX fixed: x 10, originX 0 and width 20 end with originX 10 and x 0.
    x += originX;
    y += originY;
    centerOrigin();
    x -= originX;
    y -= originY;
}

double Image::set_alpha(double value) {
    // Clamped before the comparison, so 1.5 is stored and compared as 1.
    value = std::clamp(value, 0.0, 1.0);
    if (_alpha == value) return value;
    _alpha = value;
    // The tile path only stores; renderAtlas passes _alpha with each draw.
    if (blit) updateColorTransform();
    return _alpha;
}

std::uint32_t Image::set_color(std::uint32_t value) {
    // Only the low 24 bits count: 0xFF8000 gives red 1, green 128/255 and blue 0.
    value &= 0xFFFFFFu;
    if (_color == value) return value;
    _color = value;
    _red = ((value >> 16) & 0xFF) / 255.0;
    _green = ((value >> 8) & 0xFF) / 255.0;
    _blue = (value & 0xFF) / 255.0;
    if (blit) updateColorTransform();
    return _color;
}

bool Image::set_flipped(bool value) {
    // An image whose class name is set but empty keeps its state; this early return gives back the
    // asked value, not the stored one.
    if (_flipped == value || (_class && _class->empty())) return value;
    _flipped = value;
    // The tile path only records the flag, and renderAtlas mirrors with a negative x scale.
    if (blit && _source) {
        auto old = _source;
        // Unflipping takes back the picture kept in _flip; flipping again reuses a mirror already
        // held there.
        if (!value || _flip) {
            _source = _flip;
        } else if (_unnamedBitmap) {
            _source = mirrorOfBitmap(old);
        } else if (_class && _flips.count(*_class)) {
            _source = _flips[*_class];
        } else {
            _source = mirrorOf(*old);
            // With no class name the mirror is made and not cached.
            if (_class) _flips[*_class] = _source;
        }
        // The replaced picture is kept so the next flip swaps back without making anything.
        _flip = old;
        updateBuffer();
    }
    return _flipped;
}

int Image::get_width() const {
    if (blit) return static_cast<int>(_bufferRect.width);
    if (!_region) return 0;
    // A rotated region stores its sides swapped, so they are swapped back here.
    return static_cast<int>(_region->rotated ? _region->rect().height : _region->rect().width);
}

int Image::get_height() const {
    if (blit) return static_cast<int>(_bufferRect.height);
    if (!_region) return 0;
    return static_cast<int>(_region->rotated ? _region->rect().width : _region->rect().height);
}

void Image::render(platform::BitmapData& target, const platform::Point& point, const platform::Point& camera) {
    const double sx = _scale * scaleX, sy = _scale * scaleY;
    // Computed before the buffer check, so _point is updated even with no buffer.
    _point.x = point.x + x - originX - camera.x * scrollX;
    _point.y = point.y + y - originY - camera.y * scrollY;
    if (!_buffer) return;
    // Unrotated, unscaled and unblended, the buffer is copied straight in with its alpha merged.
    if (angle == 0 && sx == 1 && sy == 1 && !blend) {
        target.copyPixels(*_buffer, _bufferRect, _point, true);
        return;
    }
    platform::Matrix& m = Core::matrix;
    // Scales about the origin and moves the origin to _point plus origin: with originX 10 and sx
    // 2, buffer x 10 lands at _point.x + 10.
    m = platform::Matrix(sx, 0, 0, sy, -originX * sx, -originY * sy);
    if (angle != 0) m.rotate(angle * Core::RAD);
    m.tx += originX + _point.x;
    m.ty += originY + _point.y;
    target.draw(*_buffer, &m, nullptr, blend.value_or(platform::BlendMode::NORMAL), nullptr,
                _bitmap && _bitmap->smoothing);
}

void Image::renderAtlas(int layer, const platform::Point& point, const platform::Point& camera) {
    if (!_region) return;
    // Without a screen no full-scale factor is applied.
    const double fsx = Core::screen ? Core::screen->fullScaleX : 1;
    const double fsy = Core::screen ? Core::screen->fullScaleY : 1;
    double sx = _scale * scaleX, sy = _scale * scaleY;
    _point.x = point.x + x - originX - camera.x * scrollX;
    _point.y = point.y + y - originY - camera.y * scrollY;
    if (angle == 0) {
        if (sx != 1 || sy != 1) {
            // The origin is scaled too: originX 10 at sx 2 puts the left edge 20 left of x.
            _point.x = point.x + x - originX * sx - camera.x * scrollX;
            _point.y = point.y + y - originY * sy - camera.y * scrollY;
        }
        // A negative x scale draws leftward from the point, so the point moves to the right edge
        // first: width 32 at sx 1 adds 32.
        if (_flipped) _point.x += _sourceRect->width * sx;
        _point.x = std::floor(_point.x * fsx);
        // Floored in screen pixels: 10.6 at full scale 2 gives 21.
        _point.y = std::floor(_point.y * fsy);
        _region->draw(_point.x, _point.y, layer, sx * fsx * (_flipped ? -1 : 1), sy * fsy, 0, _red, _green, _blue,
                      _alpha);
        return;
    }
    const double r = angle * Core::RAD;
    const double cs = std::cos(r), sn = std::sin(r);
    // When rotated, the flip is only the sign of sx, with no shift of the point.
    if (_flipped) sx = -sx;
    const double a = sx * cs * fsx, b = sx * sn * fsx, c = -sy * sn * fsy, d = sy * cs * fsy;
    // Folds the origin into the translation so the picture turns about its origin, then truncates
    // toward zero in screen pixels.
    const double tx = std::trunc((-originX * sx * cs + originY * sy * sn + originX + _point.x) * fsx);
    const double ty = std::trunc((-originX * sx * sn - originY * sy * cs + originY + _point.y) * fsy);
    _region->drawMatrix(tx, ty, a, b, c, d, layer, _red, _green, _blue, _alpha);
}

std::shared_ptr<Image> Image::createRect(int width, int height, std::uint32_t color, double alpha) {
    // Negative sides are allowed and use their absolute size; only zero throws.
    if (width == 0 || height == 0) throw std::invalid_argument("Illegal rect, sizes cannot be 0.");
    // Opaque white, so set_color and set_alpha give the final colour as a tint.
    auto bitmap = Core::createBitmap(std::abs(width), std::abs(height), true, 0xFFFFFFFF);
    // On the tile path set_color and set_alpha only store the values, which renderAtlas applies at
    // draw time.
    std::shared_ptr<Image> image = hardware() ? std::make_shared<Image>(atlas::Atlas::loadImageAsRegion(bitmap))
                                              : std::make_shared<Image>(bitmap);
    image->set_color(color);
    image->set_alpha(alpha);
    return image;
}

std::shared_ptr<Image> Image::createCircle(int radius, std::uint32_t color, double alpha) {
    if (radius == 0) throw std::invalid_argument("Illegal circle, radius cannot be 0.");
    const int r = std::abs(radius);
    platform::Graphics& g = Core::sprite->graphics();
    // The engine's shared sprite is cleared first, so anything drawn into it before is dropped.
    g.clear();
    g.beginFill(0xFFFFFF);
    g.drawCircle(r, r, r);
    // Transparent, 2r by 2r, with the circle centred at (r, r) reaching each edge.
    auto bitmap = Core::createBitmap(2 * r, 2 * r, true, 0);
    g.drawInto(*bitmap);
    std::shared_ptr<Image> image = hardware() ? std::make_shared<Image>(atlas::Atlas::loadImageAsRegion(bitmap))
                                              : std::make_shared<Image>(bitmap);
    image->set_color(color);
    image->set_alpha(alpha);
    return image;
}

// On the bitmap path the source picture and its clip rectangle are written through
// showByName, which makes the buffer again: a picture keeps the clip where it lies on
// it (or shows whole where none of it does); a clip rectangle takes the source's size
// for a side of 0, as the constructor does, and is cut to the picture, a rectangle
// that shows none of it being refused. Null, and either on the tile path (whose
// region was cut when the image was made), is refused. What is made from the picture
// (its mirror, the buffer, the display bitmap, the region, the buffer's rectangle and
// the cache key) is read only: the renders and the flips rely on their staying in
// step. The flip state writes through the flip setter, which swaps the source and
// its mirror. The colour's parts and the tint are plain stores, as the colour and
// alpha setters keep them; _matrix is the engine's scratch matrix, which every image
// shares, and _flips the mirrors by class name that every image shares.
const PropertyTable& Image::propertyTable() const {
    static const PropertyTable table(Graphic::propertyTable(), {
        field("angle", &Image::angle),
        field("scaleX", &Image::scaleX),
        field("scaleY", &Image::scaleY),
        field("originX", &Image::originX),
        field("originY", &Image::originY),
        blendByName(&Image::blend),
        field("smooth", &Image::smooth),
        valueReadOnly("clipRect", &Image::get_clipRect),
        computed<Image>(
            "_source", [](const Image& i) { return i._source; },
            [](Image& i, std::shared_ptr<platform::BitmapData> picture) {
                if (!picture || !i.blit || !i._source) property_detail::invalidValue("_source");
                // A clip (0,0,64,64) on a 32 by 32 picture becomes (0,0,32,32); a clip at x 40
                // shows the whole picture.
                const platform::Rectangle clip = within(*i._sourceRect, picture->rect());
                i.showByName(picture, clip.isEmpty() ? picture->rect() : clip);
            }),
        computed<Image>(
            "_sourceRect", [](const Image& i) { return i.get_clipRect(); },
            [](Image& i, platform::Rectangle clip) {
                if (!i.blit || !i._source) property_detail::invalidValue("_sourceRect");
                // Zero sides take the size of the source now shown, which while flipped is the
                // mirror, of the same size.
                if (clip.width == 0) clip.width = i._source->width();
                if (clip.height == 0) clip.height = i._source->height();
                // On a 100 by 50 source, (10,0,0,20) becomes (10,0,100,20) and then (10,0,90,20).
                clip = within(clip, i._source->rect());
                if (clip.isEmpty()) property_detail::invalidValue("_sourceRect");
                i.showByName(i._source, clip);
            }),
        valueReadOnlyField("_buffer", &Image::_buffer),
        valueReadOnlyField("_bufferRect", &Image::_bufferRect),
        valueReadOnlyField("_bitmap", &Image::_bitmap),
        valueReadOnlyField("_region", &Image::_region),
        field("_alpha", &Image::_alpha),
        field("_color", &Image::_color),
        tintByName(&Image::_tint, &Image::_colorTransform),
        valueField("_colorTransform", &Image::_colorTransform),
        sharedValue("_matrix", &Core::matrix),
        field("_red", &Image::_red),
        field("_green", &Image::_green),
        field("_blue", &Image::_blue),
        valueReadOnlyField("_class", &Image::_class),
        property("_flipped", &Image::get_flipped, &Image::set_flipped),
        valueReadOnlyField("_flip", &Image::_flip),
        field("_scale", &Image::_scale),
        sharedReadOnly("_flips", &Image::_flips),
        property("scale", &Image::get_scale, &Image::set_scale),
        property("alpha", &Image::get_alpha, &Image::set_alpha),
        property("color", &Image::get_color, &Image::set_color),
        property("flipped", &Image::get_flipped, &Image::set_flipped),
        readOnly("width", &Image::get_width),
        readOnly("height", &Image::get_height),
        property("scaledWidth", &Image::get_scaledWidth, &Image::set_scaledWidth),
        property("scaledHeight", &Image::get_scaledHeight, &Image::set_scaledHeight),
    });
    return table;
}

} // namespace engine::graphics
