#pragma once
// An engine image over a canvas bitmap it owns, onto which sheet cells are
// copied one by one when a level is built. What the image shows is brought
// up to date with the canvas only by Finalize(). Released canvases are kept
// (one level's worth) and handed, cleared, to the next images made.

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

    ~CollabImage() override;

private:
    void _releaseRegion();
    CollabImage(std::shared_ptr<platform::BitmapData> sheet, std::shared_ptr<platform::BitmapData> canvas);
};

} // namespace game
