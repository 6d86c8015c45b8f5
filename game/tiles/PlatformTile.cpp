/*
 * Solid map tiles whose kind is chosen in setFrame from the sheet cell they show. An UpOnly tile
 * collides only along its top 5 pixels. Reset drops the links a lock tile keeps to its doors.
 */
#include "game/tiles/PlatformTile.hpp"

#include "engine/PropertyTable.hpp"
#include "game/tiles/SheetCells.hpp"

namespace game {

PlatformTile::PlatformTile(std::string platformType, bool loadMap, int maxTileSize, int tileSheetColumn_,
                           int tileSheetRow_, int mapRow, int mapColumn, int width_, int height_)
    : BaseTile(loadMap, maxTileSize, tileSheetColumn_, tileSheetRow_, mapRow, mapColumn, width_, height_),
      PlatformType(std::move(platformType)) {}

// A cell off the sheet, or one the table does not name, is Solid, so both tests are false for it.
bool PlatformTile::IsUpOnlyCell(int column, int row) { return SheetCells::kindAt(column, row) == CellKind::OneWay; }

bool PlatformTile::IsSeeThroughCell(int column, int row) {
    return SheetCells::kindAt(column, row) == CellKind::SeeThrough;
}

SquareModel PlatformTile::GetHitBox() const {
    // A strip as wide as the tile and 5 pixels high at its top-left corner.
    if (PlatformType == UP_ONLY) return SquareModel{double(width), 5, get_xPos(), get_yPos()};
    return TileModel::GetHitBox();
}

void PlatformTile::setFrame(const TileInfo& info, bool present) {
    BaseTile::setFrame(info, present);
    // Overrides whatever PlatformType the constructor was given: the cell decides. This runs after
    // the base class has set the frame.
    PlatformType = IsUpOnlyCell(info.Col, info.Row) ? UP_ONLY : NORMAL;
    SeeThrough = IsSeeThroughCell(info.Col, info.Row);
}

void PlatformTile::Reset() {
    // The base reset runs first; after it the tile no longer holds its three door tiles.
    BaseTile::Reset();
    Door1 = nullptr;
    Door2 = nullptr;
    Door3 = nullptr;
}

const engine::PropertyTable& PlatformTile::propertyTable() const {
    using T = PlatformTile;
    static const engine::PropertyTable table(BaseTile::propertyTable(), {
        engine::valueField("PlatformType", &T::PlatformType),
        engine::field("SeeThrough", &T::SeeThrough),
        engine::valueField("Door1", &T::Door1),
        engine::valueField("Door2", &T::Door2),
        engine::valueField("Door3", &T::Door3),
    });
    return table;
}

} // namespace game
