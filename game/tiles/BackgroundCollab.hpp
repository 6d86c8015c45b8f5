#pragma once
// The parts of a level that never change in play (a background layer or the
// plain platforms), drawn once into three 800 x 600 images: the level as it
// looks at the start, in the past and in the present. The start image shares
// the canvas of its era's image unless the map mixes cells of both start eras.
// For a level that may never change era the past and present images can be left
// undrawn (on a 1 x 1 placeholder canvas) until first shown. Cells are added with
// addImage, the canvases are closed with FinalizeImage (which shows the start
// image), and each era toggle switches to the image of the new era with no
// redrawing. The start image is complete once FinalizeImage has run. The entity stays at (0, 0): canvas pixel (x, y) is level
// position (x, y).
//
// Members by name: the two sheets may be written (later cells come from the new
// ones); the three images are read only, as they share canvases this object keeps
// in step.

#include <memory>
#include <optional>
#include <vector>

#include "game/tiles/CollabImage.hpp"
#include "game/tiles/TileModel.hpp"

namespace game {

class BackgroundCollab : public TileModel {
    EF_CLASS(BackgroundCollab, "game.tiles.BackgroundCollab")
    // `erasWhenShown`: the past and present images get their canvases and are drawn
    // only when updatePresent first shows them, from the cells added so far; the
    // start image is drawn cell by cell at once.
    explicit BackgroundCollab(bool erasWhenShown = false);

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

    const engine::PropertyTable& propertyTable() const override;

private:
    // While every cell so far starts in one era (`_startEra`; the present before the
    // first cell), the start image shows that era's canvas and is not drawn cell by
    // cell: it takes a copy of its own at the first cell of the other start era.
    std::optional<bool> _startEra;
    bool _startMixed = false;
    // The cells added, kept while an era image waits to be drawn.
    struct Cell {
        double x, y;
        TileInfo tile;
        bool past, present;
        int width, height;
    };
    std::vector<Cell> _cells;
    bool _pastDrawn = true, _presentDrawn = true;
    void _drawEra(bool present);
};

} // namespace game
