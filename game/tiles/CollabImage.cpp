#include "game/tiles/CollabImage.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/Core.hpp"
#include "engine/PropertyTable.hpp"
#include "engine/graphics/atlas/AtlasRegion.hpp"
#include "game/foundation/ComputedMember.hpp"

namespace game {

namespace {

// Canvases of released images, kept for the next level's build: a new 800 x 600
// canvas costs a fresh allocation that the system zero-fills page by page, several
// times the cost of clearing one already in hand. At most one level's worth.
constexpr std::size_t PooledCanvases = 9;

std::vector<std::shared_ptr<platform::BitmapData>>& canvasPool() {
    static std::vector<std::shared_ptr<platform::BitmapData>> pool;
    return pool;
}

// A transparent canvas: a pooled one nothing else holds any more, or a new one.
std::shared_ptr<platform::BitmapData> takeCanvas(int width, int height) {
    auto& pool = canvasPool();
    for (auto it = pool.begin(); it != pool.end(); ++it) {
        auto& canvas = *it;
        if (canvas.use_count() != 1 || canvas->width() != width || canvas->height() != height) continue;
        auto taken = std::move(canvas);
        pool.erase(it);
        std::fill_n(taken->mutableData(), static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
        return taken;
    }
    return engine::Core::createBitmap(width, height, true, 0);
}

// Keeps the canvas for the next images; one shared by two images comes back twice.
// Small canvases (placeholders) cost little to make and are not kept.
void giveBackCanvas(std::shared_ptr<platform::BitmapData> canvas) {
    auto& pool = canvasPool();
    if (!canvas || canvas->disposed() || pool.size() >= PooledCanvases || canvas->width() * canvas->height() < 4096 ||
        std::find(pool.begin(), pool.end(), canvas) != pool.end())
        return;
    pool.push_back(std::move(canvas));
}

// Which cells of a sheet are wholly opaque (copied row by row, no merging), found
// once per cell. Kept for the sheets in use (the two era sheets), keyed by the sheet
// itself, its version and the cell size.
class OpaqueCells {
public:
    bool opaque(const std::shared_ptr<platform::BitmapData>& sheet, int col, int row, int width, int height) {
        Sheet& s = find(sheet, width, height);
        const std::size_t at = static_cast<std::size_t>(row) * static_cast<std::size_t>(s.columns) + col;
        if (s.known[at] == Unknown) s.known[at] = scan(*sheet, col * width, row * height, width, height) ? Opaque : Not;
        return s.known[at] == Opaque;
    }

private:
    enum : std::uint8_t { Unknown, Opaque, Not };
    struct Sheet {
        std::weak_ptr<platform::BitmapData> bitmap;
        std::uint64_t version = 0;
        int width = 0, height = 0, columns = 0;
        std::vector<std::uint8_t> known;
    };
    std::vector<Sheet> _sheets;

    Sheet& find(const std::shared_ptr<platform::BitmapData>& sheet, int width, int height) {
        // Drop what belongs to sheets gone or changed since.
        std::erase_if(_sheets, [](const Sheet& s) {
            const auto bitmap = s.bitmap.lock();
            return !bitmap || bitmap->version() != s.version;
        });
        for (Sheet& s : _sheets)
            if (s.bitmap.lock() == sheet && s.width == width && s.height == height) return s;
        Sheet& s = _sheets.emplace_back();
        s.bitmap = sheet;
        s.version = sheet->version();
        s.width = width;
        s.height = height;
        s.columns = sheet->width() / width;
        s.known.assign(static_cast<std::size_t>(s.columns) * static_cast<std::size_t>(sheet->height() / height), Unknown);
        return s;
    }

    static bool scan(const platform::BitmapData& sheet, int x, int y, int width, int height) {
        std::uint32_t all = 0xFFFFFFFFu;
        for (int row = 0; row < height; ++row) {
            const std::uint32_t* p = sheet.data() + static_cast<std::size_t>(y + row) * sheet.width() + x;
            for (int col = 0; col < width; ++col) all &= p[col];
        }
        return (all >> 24) == 0xFF;
    }
};

OpaqueCells& opaqueCells() {
    static OpaqueCells cells;
    return cells;
}

} // namespace

CollabImage::CollabImage(std::shared_ptr<platform::BitmapData> sheet_, int width, int height)
    : CollabImage(std::move(sheet_), takeCanvas(width, height)) {}

CollabImage::CollabImage(std::shared_ptr<platform::BitmapData> sheet_, std::shared_ptr<platform::BitmapData> canvas)
    : engine::graphics::Image(canvas), Bit(std::move(canvas)), sheet(std::move(sheet_)) {}

CollabImage::~CollabImage() {
    _releaseRegion();
    giveBackCanvas(std::move(Bit));
}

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
    const int sx = tile.Col * width, sy = tile.Row * height;
    const int dx = static_cast<int>(x), dy = static_cast<int>(y);
    const bool inside = dx == x && dy == y && sx >= 0 && sy >= 0 && sx + width <= cells->width() &&
                        sy + height <= cells->height() && dx >= 0 && dy >= 0 && dx + width <= Bit->width() &&
                        dy + height <= Bit->height();
    if (!inside || cells->disposed() || Bit->disposed() || cells == Bit) {
        Bit->copyPixels(*cells, platform::Rectangle(sx, sy, width, height), platform::Point(x, y), true);
        return;
    }
    // The cell lies wholly on both bitmaps: merge it row by row. An opaque source
    // pixel, or any source pixel over a transparent one, is copied as it is (what
    // the merge would give); only the rest is mixed.
    std::uint32_t* canvas = Bit->mutableData();
    const std::uint32_t* sheetPixels = cells->data();
    if (opaqueCells().opaque(cells, tile.Col, tile.Row, width, height)) {
        for (int row = 0; row < height; ++row)
            std::copy_n(sheetPixels + static_cast<std::size_t>(sy + row) * cells->width() + sx, width,
                        canvas + static_cast<std::size_t>(dy + row) * Bit->width() + dx);
        return;
    }
    for (int row = 0; row < height; ++row) {
        const std::uint32_t* src = sheetPixels + static_cast<std::size_t>(sy + row) * cells->width() + sx;
        std::uint32_t* dst = canvas + static_cast<std::size_t>(dy + row) * Bit->width() + dx;
        for (int col = 0; col < width; ++col) {
            const std::uint32_t alpha = src[col] >> 24;
            if (alpha == 0) continue;
            dst[col] = (alpha == 255 || (dst[col] >> 24) == 0) ? src[col] : platform::BitmapData::blend(dst[col], src[col]);
        }
    }
}

void CollabImage::useCanvas(std::shared_ptr<platform::BitmapData> canvas) {
    if (!canvas || canvas == Bit) return;
    giveBackCanvas(std::move(Bit));
    Bit = std::move(canvas);
}

void CollabImage::ownCopy() {
    if (!Bit) return;
    auto own = takeCanvas(Bit->width(), Bit->height());
    std::copy_n(Bit->data(), static_cast<std::size_t>(Bit->width()) * static_cast<std::size_t>(Bit->height()),
                own->mutableData());
    useCanvas(std::move(own));
}

void CollabImage::newCanvas(int width, int height) { useCanvas(takeCanvas(width, height)); }

void CollabImage::Destory() {
    _releaseRegion();
    sheet = nullptr;
    giveBackCanvas(std::move(Bit));
    Bit = nullptr;
}

// The canvas is read only (pooled, maybe shared with another image: useCanvas,
// ownCopy and newCanvas change it), and so are the picture shown and its rectangle,
// which Finalize takes from the canvas; the sheet cells are copied from is `source`.
const engine::PropertyTable& CollabImage::propertyTable() const {
    using T = CollabImage;
    static const engine::PropertyTable table(engine::graphics::Image::propertyTable(), {
        engine::valueReadOnlyField("_source", &T::_source),
        engine::valueReadOnly("_sourceRect", &T::get_clipRect),
        engine::valueReadOnlyField("Bit", &T::Bit),
        computedMember<T, std::shared_ptr<platform::BitmapData>>(
            "source", [](const T& c) { return c.sheet; },
            [](T& c, std::shared_ptr<platform::BitmapData> sheet) { c.sheet = std::move(sheet); }),
    });
    return table;
}

} // namespace game
