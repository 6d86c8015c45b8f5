#pragma once
// The engine's picture graphic: a rectangle of a source picture drawn at the
// owner's position with origin, scale, rotation (degrees, counter-clockwise
// on screen), horizontal mirroring, colour tint, opacity and blend mode.
//
// Two draw paths, fixed at construction: the bitmap path (blit) copies the
// picture into a private buffer, tinted there, and render() copies or
// matrix-draws the buffer into the target; the tile path draws an
// AtlasRegion through renderAtlas(), which appends one tile to its data's
// batch. HARDWARE mode and atlas sources take the tile path.
//
// Tile-path positions are in screen pixels after multiplying by the screen's
// full scale, floored for unrotated pictures and truncated toward zero for
// rotated ones.
//
// The clip rectangle is shared with the caller: a zero width or height in it
// is replaced by the source's, in place.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/Graphic.hpp"
#include "platform/Bitmap.hpp"
#include "platform/BlendMode.hpp"
#include "platform/ColorTransform.hpp"
#include "platform/Matrix.hpp"
#include "platform/Rectangle.hpp"

namespace engine::graphics {

namespace atlas {
class AtlasRegion;
class TextureAtlas;
class TileAtlas;
} // namespace atlas

// Texture atlas (with the region name), region, tile atlas (region 0),
// bitmap, or asset path.
using ImageSource = std::variant<std::shared_ptr<atlas::TextureAtlas>, std::shared_ptr<atlas::AtlasRegion>,
                                 std::shared_ptr<atlas::TileAtlas>, std::shared_ptr<platform::BitmapData>,
                                 std::string>;

class Image : public Graphic {
    EF_CLASS(Image, "engine.graphics.Image")
public:
    // Throws std::invalid_argument("Invalid source image.") when no source
    // case yields a picture ("path: Invalid source image." for an asset path).
    explicit Image(const ImageSource& source, std::shared_ptr<platform::Rectangle> clipRect = nullptr,
                   const std::string& name = "");

    // Throws "Illegal rect, sizes cannot be 0." for a zero side.
    static std::shared_ptr<Image> createRect(int width, int height, std::uint32_t color = 0xFFFFFF,
                                             double alpha = 1);
    // Throws "Illegal circle, radius cannot be 0." for radius 0.
    static std::shared_ptr<Image> createCircle(int radius, std::uint32_t color = 0xFFFFFF, double alpha = 1);

    double angle = 0;
    double scaleX = 1;
    double scaleY = 1;
    double originX = 0;
    double originY = 0;
    std::optional<platform::BlendMode> blend;
    // Stored only.
    bool smooth = false;

    void render(platform::BitmapData& target, const platform::Point& point, const platform::Point& camera) override;
    void renderAtlas(int layer, const platform::Point& point, const platform::Point& camera) override;

    // Re-initialises the image on a new source (keeps `smooth`).
    virtual void ReInit(const ImageSource& source, std::shared_ptr<platform::Rectangle> clipRect = nullptr,
                        const std::string& name = "");
    virtual void setBitmapSource(std::shared_ptr<platform::BitmapData> bitmap);
    virtual void setAtlasRegion(std::shared_ptr<atlas::AtlasRegion> region);
    virtual void init();
    virtual void createBuffer();
    virtual void updateBuffer(bool clearFirst = false);
    virtual void updateColorTransform();
    virtual void clear();
    virtual void centerOrigin();
    virtual void centerOO();

    virtual double get_scale() const { return _scale; }
    virtual double set_scale(double value) { return _scale = value; }
    virtual double get_alpha() const { return _alpha; }
    virtual double set_alpha(double value);
    virtual std::uint32_t get_color() const { return _color; }
    virtual std::uint32_t set_color(std::uint32_t value);
    virtual bool get_flipped() const { return _flipped; }
    virtual bool set_flipped(bool value);
    virtual int get_width() const;
    virtual int get_height() const;
    virtual double get_scaledWidth() const { return get_width() * scaleX * _scale; }
    virtual double set_scaledWidth(double value) { return scaleX = value / _scale / get_width(); }
    virtual double get_scaledHeight() const { return get_height() * scaleY * _scale; }
    virtual double set_scaledHeight(double value) { return scaleY = value / _scale / get_height(); }
    virtual const platform::Rectangle& get_clipRect() const { return *_sourceRect; }

    const std::optional<std::string>& className_() const { return _class; }
    const std::shared_ptr<atlas::AtlasRegion>& region() const { return _region; }
    const std::shared_ptr<platform::BitmapData>& source() const { return _source; }
    const std::shared_ptr<platform::BitmapData>& buffer() const { return _buffer; }
    bool hasTint() const { return _tint != nullptr; }

    const PropertyTable& propertyTable() const override;

    // Mirrored bitmaps by class name, shared by all images. An image of a bitmap
    // given without a name is mirrored through a cache keyed by that bitmap instead,
    // so two such images never show each other's mirror.
    static std::map<std::string, std::shared_ptr<platform::BitmapData>> _flips;

protected:
    struct Deferred {};
    // For subclasses that set _source or _region first, then call build().
    explicit Image(Deferred);
    // Bitmap path: shows `clip` of `source` from now on, with the buffer made again.
    // A new source is held as an image made from it without a name holds it.
    void showByName(std::shared_ptr<platform::BitmapData> source, const platform::Rectangle& clip);
    // Construction steps after init(): the source cases (skipped when a
    // subclass already set _source or _region), the clip and the buffer.
    void build(const ImageSource& source, std::shared_ptr<platform::Rectangle> clipRect, const std::string& name);

    std::shared_ptr<platform::BitmapData> _source;
    std::shared_ptr<platform::Rectangle> _sourceRect = std::make_shared<platform::Rectangle>();
    std::shared_ptr<platform::BitmapData> _buffer;
    platform::Rectangle _bufferRect;
    std::shared_ptr<platform::Bitmap> _bitmap;
    std::shared_ptr<atlas::AtlasRegion> _region;
    double _alpha = 1;
    std::uint32_t _color = 0xFFFFFF;
    platform::ColorTransform* _tint = nullptr;
    platform::ColorTransform _colorTransform;
    double _red = 1, _green = 1, _blue = 1;
    std::optional<std::string> _class;
    // Made from a bitmap given without a name (see _flips).
    bool _unnamedBitmap = false;
    bool _flipped = false;
    std::shared_ptr<platform::BitmapData> _flip;
    double _scale = 1;
};

} // namespace engine::graphics
