/*
 * Returns what a Bitmap shows through its filters, keeping one padded copy and redrawing it only
 * when the source object, its version or the filter list differs from the last draw.
 */
#include "platform/Bitmap.hpp"

#include <algorithm>

namespace platform {

std::shared_ptr<BitmapData> Bitmap::shownData(int& padding) const {
    padding = 0;
    // With no filters, or with null or disposed data, the bitmap's own data is shown and the
    // padding stays 0.
    if (filters.empty() || !bitmapData || bitmapData->disposed()) return bitmapData;
    if (_filtered && _filteredFrom == bitmapData.get() && _filteredVersion == bitmapData->version() &&
        _filteredWith == filters) {
        padding = _filteredPadding;
        return _filtered;
    }
    // The copy is padded by the largest padding any filter asks for: a 10 by 10 bitmap with
    // filters of padding 4 and 6 gets padding 6 and a 22 by 22 copy.
    for (const auto& f : filters)
        if (f) padding = std::max(padding, f->padding());
    const int w = bitmapData->width() + 2 * padding, h = bitmapData->height() + 2 * padding;
    // The same copy is refilled while its size holds, so a presenter keeps its texture.
    if (!_filtered || _filtered->width() != w || _filtered->height() != h) _filtered = BitmapData::create(w, h, true, 0);
    _filtered->fillRect(_filtered->rect(), 0);
    _filtered->copyPixels(*bitmapData, bitmapData->rect(), Point(padding, padding));
    for (const auto& f : filters)
        if (f) f->apply(*_filtered);
    _filtered->touch();
    _filteredFrom = bitmapData.get();
    _filteredVersion = bitmapData->version();
    _filteredWith = filters;
    _filteredPadding = padding;
    return _filtered;
}

} // namespace platform
