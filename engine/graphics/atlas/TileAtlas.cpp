/*
 * Cuts the atlas data's bitmap into equal tiles at construction. prepareTiles asks the data for
 * one region per grid cell and appends them to _regions row by row, which getRegion indexes. A
 * further call appends more regions and does not clear the earlier ones.
 */
#include "engine/graphics/atlas/TileAtlas.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/Core.hpp"
#include "engine/PropertyTable.hpp"
#include "engine/graphics/atlas/AtlasRegion.hpp"

namespace engine::graphics::atlas {

TileAtlas::TileAtlas(const AtlasSource& source, int tileWidth, int tileHeight, int spacingX, int spacingY)
    : Atlas(source) {
    prepareTiles(_data->width, _data->height, tileWidth, tileHeight, spacingX, spacingY);
}

void TileAtlas::prepareTiles(int width, int height, int tileWidth, int tileHeight, int spacingX, int spacingY) {
    if (tileWidth < 1 || tileHeight < 1) {
        throw std::invalid_argument("Tile width and height must be positive, got " + std::to_string(tileWidth) +
                                    " by " + std::to_string(tileHeight) + ".");
    }
    // The counts ignore spacing: a 100 by 64 sheet with 32 by 32 tiles gives 3 columns and 2 rows,
    // six regions.
    const int cols = static_cast<int>(std::floor(static_cast<double>(width) / tileWidth));
    const int rows = static_cast<int>(std::floor(static_cast<double>(height) / tileHeight));
    Core::rect.width = tileWidth;
    Core::rect.height = tileHeight;
    Core::point.setTo(0, 0);
    for (int y = 0; y < rows; ++y) {
        Core::rect.y = static_cast<double>(tileHeight + spacingY) * y;
        for (int x = 0; x < cols; ++x) {
            // The step is the tile size plus spacing, so with spacingX 2, column 2 starts at x 68.
            // Index 4 on the sheet above is row 1, column 1.
            Core::rect.x = static_cast<double>(tileWidth + spacingX) * x;
            _regions.push_back(_data->createRegion(Core::rect, Core::point));
        }
    }
}

std::shared_ptr<AtlasRegion> TileAtlas::getRegion(int index) const {
    // A negative or too-large index answers null instead of throwing.
    if (index < 0 || index >= static_cast<int>(_regions.size())) return nullptr;
    return _regions[static_cast<std::size_t>(index)];
}


// The regions, row by row, are read only: cut once from the sheet.
const PropertyTable& TileAtlas::propertyTable() const {
    static const PropertyTable table(Atlas::propertyTable(), {
        valueReadOnlyField("_regions", &TileAtlas::_regions),
    });
    return table;
}
} // namespace engine::graphics::atlas
