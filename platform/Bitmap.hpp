#pragma once
// A display object showing one bitmap at its top-left corner. The bitmap is
// shared: changes to its pixels show at the next frame.

#include <memory>

#include "platform/BitmapData.hpp"
#include "platform/DisplayObject.hpp"

namespace platform {

enum class PixelSnapping { NEVER, AUTO, ALWAYS };

class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, PixelSnapping snapping = PixelSnapping::AUTO,
                    bool smooth = false)
        : bitmapData(std::move(data)), pixelSnapping(snapping), smoothing(smooth) {}

    // May be null: the bitmap then draws nothing.
    std::shared_ptr<BitmapData> bitmapData;
    PixelSnapping pixelSnapping;
    // Bilinear filtering when scaled or rotated.
    bool smoothing;
};

} // namespace platform
