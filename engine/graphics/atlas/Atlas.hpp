#pragma once
// A bitmap seen as a set of tiles: the base of TileAtlas and TextureAtlas.
// It holds one reference of its AtlasData until destroy().
// An engine object, so that a sprite map hands its atlas out by name.

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Object.hpp"
#include "engine/graphics/atlas/AtlasData.hpp"

namespace engine::graphics::atlas {

class AtlasRegion;

class Atlas : public Object {
    EF_CLASS(Atlas, "engine.graphics.atlas.Atlas")
public:
    // Throws std::invalid_argument("Invalid source image.") when the source
    // yields no bitmap (invalidSource: prefixed with the asset path, if it is one).
    explicit Atlas(const AtlasSource& source);
    ~Atlas() override = default;

    // The smoothing flag of every tile-sheet draw (the screen's smoothing
    // writes it in HARDWARE mode).
    static inline bool smooth = false;

    // A region covering a whole image; it holds the reference its data took.
    // Throws like the constructor.
    static std::shared_ptr<AtlasRegion> loadImageAsRegion(const AtlasSource& source);

    // The error of a source that yields no picture: "Invalid source image.", after
    // "path: " when the source is an asset path, so that the message names the file.
    static std::invalid_argument invalidSource(const std::string& path = "");
    static std::invalid_argument invalidSource(const AtlasSource& source);

    void prepareTile(int tile, double x, double y, int layer, double scaleX, double scaleY, double angle,
                     double red, double green, double blue, double alpha);
    virtual void destroy();
    int get_width() const { return _data ? _data->width : 0; }
    int get_height() const { return _data ? _data->height : 0; }
    const std::shared_ptr<AtlasData>& data() const { return _data; }

    const PropertyTable& propertyTable() const override;

protected:
    std::shared_ptr<AtlasData> _data;
};

} // namespace engine::graphics::atlas
