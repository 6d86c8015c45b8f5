#pragma once
// One tile of an AtlasData: its rectangle in the bitmap and its index on
// the data's tile sheet. Drawn by position, scale and angle (draw) or by
// position and a 2x2 matrix (drawMatrix), each appending one tile record to
// the data's batch. A region holds one reference of its data until destroy().
// An engine object, so that an image hands its region out by name.

#include <memory>
#include <optional>
#include <string>

#include "engine/Object.hpp"
#include "platform/Point.hpp"
#include "platform/Rectangle.hpp"

namespace engine::graphics::atlas {

class AtlasData;

class AtlasRegion : public Object {
    EF_CLASS(AtlasRegion, "engine.graphics.atlas.AtlasRegion")
public:
    // Regions are made by AtlasData::createRegion, which takes the reference.
    AtlasRegion(std::shared_ptr<AtlasData> parent, int tileIndex, const platform::Rectangle& rect);
    // A region of data made from a bitmap (no name) releases its reference
    // when it goes: nothing else could ever release it, and the data would
    // keep its pixels to the end of the program. Pooled data (made from an
    // asset name) stays pooled until destroy(), as a cache of that asset.
    ~AtlasRegion() override;
    AtlasRegion(const AtlasRegion&) = delete;
    AtlasRegion& operator=(const AtlasRegion&) = delete;

    // Drawing turns the tile a further 90 degrees (sprite-sheet "r" = "y").
    bool rotated = false;
    const int tileIndex;

    double get_width() const { return _rect.width; }
    double get_height() const { return _rect.height; }
    const platform::Rectangle& rect() const { return _rect; }
    // Null after destroy().
    const std::shared_ptr<AtlasData>& parent() const { return _parent; }

    // Angle in degrees, counter-clockwise on screen; colours 0..1.
    void draw(double x, double y, int layer, double scaleX = 1, double scaleY = 1, double angle = 0,
              double red = 1, double green = 1, double blue = 1, double alpha = 1);
    void drawMatrix(double tx, double ty, double a, double b, double c, double d, int layer, double red = 1,
                    double green = 1, double blue = 1, double alpha = 1);
    // A new region for a part of this one (coordinates relative to it).
    std::shared_ptr<AtlasRegion> clip(const platform::Rectangle& clipRect,
                                      std::optional<platform::Point> center = std::nullopt) const;
    // Releases the reference; a second call does nothing. Do not draw after.
    void destroy();

    std::string toString() const;

    const PropertyTable& propertyTable() const override;

private:
    platform::Rectangle _rect;
    std::shared_ptr<AtlasData> _parent;
};

} // namespace engine::graphics::atlas
