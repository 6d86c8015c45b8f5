#include "game/tiles/PlatformTile.hpp"

namespace game {

PlatformTile::PlatformTile(std::string platformType, bool loadMap, int maxTileSize, int tileSheetColumn_,
                           int tileSheetRow_, int mapRow, int mapColumn, int width_, int height_)
    : BaseTile(loadMap, maxTileSize, tileSheetColumn_, tileSheetRow_, mapRow, mapColumn, width_, height_),
      PlatformType(std::move(platformType)) {}

bool PlatformTile::IsUpOnlyCell(int column, int row) {
    return (row == 0 && column >= 7 && column <= 10) || (column == 6 && row == 1) ||
           (row == 2 && column >= 0 && column <= 5);
}

bool PlatformTile::IsSeeThroughCell(int column, int row) { return row == 0 && (column == 3 || column == 15); }

SquareModel PlatformTile::GetHitBox() const {
    if (PlatformType == "UpOnly") return SquareModel{double(width), 5, get_xPos(), get_yPos()};
    return TileModel::GetHitBox();
}

void PlatformTile::setFrame(const TileInfo& info, bool present) {
    BaseTile::setFrame(info, present);
    PlatformType = IsUpOnlyCell(info.Col, info.Row) ? "UpOnly" : "Normal";
    SeeThrough = IsSeeThroughCell(info.Col, info.Row);
}

void PlatformTile::Reset() {
    BaseTile::Reset();
    Door1 = nullptr;
    Door2 = nullptr;
    Door3 = nullptr;
}

} // namespace game
