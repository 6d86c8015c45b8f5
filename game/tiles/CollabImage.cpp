#include "game/tiles/CollabImage.hpp"

#include "engine/Core.hpp"
#include "engine/graphics/atlas/AtlasRegion.hpp"

namespace game {

CollabImage::CollabImage(std::shared_ptr<platform::BitmapData> sheet_, int width, int height)
    : CollabImage(std::move(sheet_), engine::Core::createBitmap(width, height, true, 0)) {}

CollabImage::CollabImage(std::shared_ptr<platform::BitmapData> sheet_, std::shared_ptr<platform::BitmapData> canvas)
    : engine::graphics::Image(canvas), Bit(std::move(canvas)), sheet(std::move(sheet_)) {}

CollabImage::~CollabImage() { _releaseRegion(); }

// In the batched render mode each showing of the canvas registers it as a
// texture atlas that lives until its region is destroyed: without this every
// level build would keep its canvases (about 2 MB each) for the whole run.
void CollabImage::_releaseRegion() {
    if (region()) region()->destroy();
}

void CollabImage::Finalize() {
    if (!Bit) return;
    _releaseRegion();
    ReInit(Bit);
}

void CollabImage::addImage(double x, double y, const TileInfo& tile, int width, int height,
                           const std::shared_ptr<platform::BitmapData>& from) {
    const std::shared_ptr<platform::BitmapData>& cells = from ? from : sheet;
    if (!cells || !Bit) return;
    Bit->copyPixels(*cells, platform::Rectangle(tile.Col * width, tile.Row * height, width, height),
                    platform::Point(x, y), true);
}

void CollabImage::Destory() {
    _releaseRegion();
    sheet = nullptr;
    Bit = nullptr;
}

} // namespace game
