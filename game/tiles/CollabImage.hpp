#pragma once
// An engine image over a canvas bitmap it owns, onto which sheet cells are
// copied one by one when a level is built. What the image shows is brought
// up to date with the canvas only by Finalize(). A canvas may be shared by two
// images that show the same picture (see useCanvas). Released canvases are
// kept (one level's worth) and handed, cleared, to the next images made.

#include <memory>

#include "engine/graphics/Image.hpp"
#include "game/tiles/TileInfo.hpp"
#include "platform/BitmapData.hpp"

namespace game {

class CollabImage : public engine::graphics::Image {
    EF_CLASS(CollabImage, "game.tiles.CollabImage")
    // `sheet` is the sheet cells are copied from unless another is named;
    // the canvas is width x height pixels, fully transparent.
    CollabImage(std::shared_ptr<platform::BitmapData> sheet, int width, int height);
    // Over `canvas` as it stands, usually another image's (see useCanvas).
    CollabImage(std::shared_ptr<platform::BitmapData> sheet, std::shared_ptr<platform::BitmapData> canvas);

    // The canvas.
    std::shared_ptr<platform::BitmapData> Bit;
    // Shared with the asset cache and every other user of the sheet.
    std::shared_ptr<platform::BitmapData> sheet;

    // Shows the canvas as composed so far.
    virtual void Finalize();
    // Copies the sheet cell (tile.Col * width, tile.Row * height, width x
    // height) of `from` (or `sheet`) to (x, y), alpha merged and clipped to
    // the canvas; flip flags are not applied.
    virtual void addImage(double x, double y, const TileInfo& tile, int width = 25, int height = 25,
                          const std::shared_ptr<platform::BitmapData>& from = nullptr);
    // Drops this image's references to the sheet and the canvas; the shared
    // sheet stays alive for its other users.
    virtual void Destory();

    // Draws onto and shows `canvas` from now on (typically another image's, so
    // that both show one picture, drawn once); its own canvas goes back to the
    // pool. Shown at the next Finalize().
    void useCanvas(std::shared_ptr<platform::BitmapData> canvas);
    // Draws onto a canvas of its own from now on, starting as a copy of the one
    // it shares. Shown at the next Finalize().
    void ownCopy();

    const engine::PropertyTable& propertyTable() const override;
    // Draws onto a transparent width x height canvas of its own from now on.
    // Shown at the next Finalize().
    void newCanvas(int width, int height);

    ~CollabImage() override;

private:
    void _releaseRegion();
};

} // namespace game
