#pragma once
// The cheapest picture graphic: a whole picture drawn at an offset from its
// entity, with no origin, scale, rotation, mirroring, tint or alpha. Bitmap
// path: a straight pixel copy; tile path: one untransformed tile, its
// position floored after the screen's full scale.

#include <memory>
#include <string>
#include <variant>

#include "engine/Graphic.hpp"
#include "platform/Rectangle.hpp"

namespace engine::graphics {

namespace atlas {
class AtlasRegion;
}

using StampSource = std::variant<std::shared_ptr<atlas::AtlasRegion>, std::shared_ptr<platform::BitmapData>,
                                 std::string>;

class Stamp : public Graphic {
    EF_CLASS(Stamp, "engine.graphics.Stamp")
public:
    // Throws std::invalid_argument("Invalid source image.") when the source
    // yields nothing ("path: Invalid source image." for an asset path).
    explicit Stamp(const StampSource& source, int x = 0, int y = 0);

    void render(platform::BitmapData& target, const platform::Point& point, const platform::Point& camera) override;
    void renderAtlas(int layer, const platform::Point& point, const platform::Point& camera) override;
    void setBitmapSource(std::shared_ptr<platform::BitmapData> bitmap);
    void setAtlasRegion(std::shared_ptr<atlas::AtlasRegion> region);
    int get_width() const;
    int get_height() const;
    // The picture drawn: its bitmap on the bitmap path, its region on the tile
    // path (the other is null).
    const std::shared_ptr<platform::BitmapData>& source() const { return _source; }
    const std::shared_ptr<atlas::AtlasRegion>& region() const { return _region; }

    const PropertyTable& propertyTable() const override;

private:
    std::shared_ptr<platform::BitmapData> _source;
    platform::Rectangle _sourceRect;
    std::shared_ptr<atlas::AtlasRegion> _region;
};

} // namespace engine::graphics
