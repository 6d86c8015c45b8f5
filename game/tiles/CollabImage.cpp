#include "game/tiles/CollabImage.hpp"

#include "engine/HXP.hpp"

namespace game {

CollabImage::CollabImage(std::shared_ptr<platform::BitmapData> sheet_, int width, int height)
    : CollabImage(std::move(sheet_), engine::HXP::createBitmap(width, height, true, 0)) {}

CollabImage::CollabImage(std::shared_ptr<platform::BitmapData> sheet_, std::shared_ptr<platform::BitmapData> canvas)
    : engine::graphics::Image(canvas), Bit(std::move(canvas)), sheet(std::move(sheet_)) {}

void CollabImage::Finalize() {
    if (Bit) ReInit(Bit);
}

void CollabImage::addImage(double x, double y, const TileInfo& tile, int width, int height,
                           const std::shared_ptr<platform::BitmapData>& from) {
    const std::shared_ptr<platform::BitmapData>& cells = from ? from : sheet;
    if (!cells || !Bit) return;
    Bit->copyPixels(*cells, platform::Rectangle(tile.Col * width, tile.Row * height, width, height),
                    platform::Point(x, y), true);
}

void CollabImage::Destory() {
    sheet = nullptr;
    Bit = nullptr;
}

} // namespace game
