#pragma once
// A security camera: an era tile that owns a view cone. The cone points down
// and to the left (the row of SheetCells::CameraDownLeft, turned 60 degrees) or
// to the right (any other row, -60 degrees), its apex sits at the camera's centre when the camera is
// framed, and it is switched off while the level is in the past. The camera
// and its cone are separate entities of the level's scene.
//
// Its cone is read only by name: a separate entity of the level's scene that the
// camera made and turns.

#include <memory>

#include "game/tiles/BaseTile.hpp"

namespace game {

class LineOfViewModel;

class CameraTile : public BaseTile {
    EF_CLASS(CameraTile, "game.tiles.CameraTile")
    explicit CameraTile(bool LoadMap = true, int maxTileSize = 25, int tileSheetColumn = 0, int tileSheetRow = 0,
                        int mapRow = 0, int mapColumn = 0, int width = 25, int height = 25);

    // The view cone; null after Destory.
    std::shared_ptr<LineOfViewModel> LOV;

    // Frames the tile, turns the cone by the sheet row and puts its apex at
    // the camera's centre (the camera must already stand at its place). The
    // cone's picture is left to its next redraw (Recalc is set).
    void setFrame(const TileInfo& info, bool present) override;
    // The cone is off in the past and on in the present.
    void UpdatePresent(bool present) override;
    void Destory() override;
    void Reset() override;

    const engine::PropertyTable& propertyTable() const override;
};

} // namespace game
