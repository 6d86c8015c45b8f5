#pragma once
// The parts of a level that never change in play (a background layer or the
// plain platforms), drawn once into three 800 x 600 canvases: the level as it
// looks at the start, in the past and in the present. Cells are added with
// addImage, the canvases are closed with FinalizeImage (which shows the start
// image), and each era toggle switches to the image of the new era with no
// redrawing. The start image is complete once FinalizeImage has run. The entity stays at (0, 0): canvas pixel (x, y) is level
// position (x, y).

#include <memory>
#include <optional>

#include "game/tiles/CollabImage.hpp"
#include "game/tiles/TileModel.hpp"

namespace game {

class BackgroundCollab : public TileModel {
    EF_CLASS(BackgroundCollab, "game.tiles.BackgroundCollab")
    BackgroundCollab();

    std::shared_ptr<CollabImage> StartScreen;
    std::shared_ptr<CollabImage> PastScreen;
    std::shared_ptr<CollabImage> PresentScreen;
    // The era sheets "assets/Sheet2.png" and "assets/Sheet.png", shared with
    // the asset cache, the doors and the tiles.
    std::shared_ptr<platform::BitmapData> PastSource;
    std::shared_ptr<platform::BitmapData> PresentSource;

    virtual void FinalizeImage();
    // Copies one cell to (x, y) on the image of each era the cell belongs to
    // (`past`, `present`) and on the start image from the sheet of its start
    // era (`startPresent`), when it belongs to that era.
    virtual void addImage(double x, double y, const TileInfo& tile, bool startPresent, bool past, bool present,
                          int width = 25, int height = 25);
    virtual void updatePresent(bool present);
    // Drops the canvases and this object's references to the sheets; a sheet
    // still used elsewhere stays alive.
    virtual void Destory();

private:
    // While every cell so far starts in one era (`_startEra`), the start image is that
    // era's image and is not drawn cell by cell: it is copied from it at the first
    // cell of the other start era, or by FinalizeImage.
    std::optional<bool> _startEra;
    bool _startMixed = false;
    void _copyStartFromEra();
};

} // namespace game
