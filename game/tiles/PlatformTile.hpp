#pragma once
// A solid tile of the level map: "Normal" (ground and wall) or "UpOnly" (a
// one-way platform whose hit box is only its top 5 pixels). setFrame decides
// the kind from the sheet cell's kind in SheetCells: one-way cells make "UpOnly"
// tiles, see-through cells see-through solid tiles, every other cell a solid one.

#include <memory>
#include <string>

#include "game/tiles/BaseTile.hpp"

namespace game {

class PlatformTile : public BaseTile {
    EF_CLASS(PlatformTile, "game.tiles.PlatformTile")
    // The values of PlatformType.
    static constexpr const char* NORMAL = "Normal";
    static constexpr const char* UP_ONLY = "UpOnly";

    explicit PlatformTile(std::string PlatformType = NORMAL, bool LoadMap = true, int maxTileSize = 25,
                          int tileSheetColumn = 0, int tileSheetRow = 0, int mapRow = 0, int mapColumn = 0,
                          int width = 25, int height = 25);

    std::string PlatformType;
    // Stops bodies but not a guard's line of sight.
    bool SeeThrough = false;
    // On a lock tile: the door tiles the lock opens (owned by the level's scene).
    std::shared_ptr<PlatformTile> Door1;
    std::shared_ptr<PlatformTile> Door2;
    std::shared_ptr<PlatformTile> Door3;

    SquareModel GetHitBox() const override;
    void setFrame(const TileInfo& info, bool present) override;
    void Reset() override;

    const engine::PropertyTable& propertyTable() const override;

    // The kind rules of setFrame, by sheet cell.
    static bool IsUpOnlyCell(int column, int row);
    static bool IsSeeThroughCell(int column, int row);
};

} // namespace game
