#pragma once
// An atlas cut into a regular grid of regions, row by row, left to right.
// Spacing is the gap after each tile; a partial tile at the right or bottom
// edge is not cut.

#include <memory>
#include <vector>

#include "engine/graphics/atlas/Atlas.hpp"

namespace engine::graphics::atlas {

class TileAtlas : public Atlas {
    EF_CLASS(TileAtlas, "engine.graphics.atlas.TileAtlas")
public:
    // Throws std::invalid_argument for a tile width or height below 1.
    TileAtlas(const AtlasSource& source, int tileWidth, int tileHeight, int spacingX = 0, int spacingY = 0);

    void prepareTiles(int width, int height, int tileWidth, int tileHeight, int spacingX, int spacingY);
    // Null outside 0 .. count - 1.
    std::shared_ptr<AtlasRegion> getRegion(int index) const;
    int regionCount() const { return static_cast<int>(_regions.size()); }

    const PropertyTable& propertyTable() const override;

private:
    std::vector<std::shared_ptr<AtlasRegion>> _regions;
};

} // namespace engine::graphics::atlas
