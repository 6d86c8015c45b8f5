#pragma once
// A display object showing one bitmap at its top-left corner, with its
// filters laid over it. The bitmap is shared: changes to its pixels show at
// the next frame.

#include <cstdint>
#include <memory>

#include "platform/BitmapData.hpp"
#include "platform/BitmapFilter.hpp"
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
    // Applied in order to what is shown (glow, drop shadow); the bitmap's own
    // pixels stay as they are. Replace the list to change it.
    FilterList filters;

    // The pixels as shown: bitmapData itself when there are no filters, else
    // a filtered copy with `padding` spare pixels on every side for the
    // effects (its top-left corner lies at (-padding, -padding)). The copy
    // is kept and redrawn only when the pixels or the filter list change.
    std::shared_ptr<BitmapData> shownData(int& padding) const;

private:
    mutable std::shared_ptr<BitmapData> _filtered;
    mutable const BitmapData* _filteredFrom = nullptr;
    mutable std::uint64_t _filteredVersion = 0;
    mutable FilterList _filteredWith;
    mutable int _filteredPadding = 0;
};

} // namespace platform
