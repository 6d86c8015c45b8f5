/*
 * Measures a parsed tile set and maps raw cell values to sheet cells. The constructor requires an
 * image, names the sheet from the last image's source and derives Columns, Rows and the id range
 * MinNumber to MaxNumber. GetColumnRow clears the three flip bits, turns the remaining id into a
 * row and column, and reports the bits as flags. Writing MinNumber, Columns or Rows by name
 * derives MaxNumber again.
 */
#include "game/tiles/CustomLevelTiles.hpp"

#include <algorithm>
#include <limits>

#include "engine/PropertyTable.hpp"
#include "game/foundation/ComputedMember.hpp"
#include "tmx/TiledError.hpp"

namespace game {

namespace {

std::string describe(const tmx::TiledTileSet& tileset) {
    if (tileset.name) return "Tile set '" + *tileset.name + "'";
    return "Tile set with first id " + std::to_string(tileset.firstgid);
}

} // namespace

CustomLevelTiles::CustomLevelTiles(const tmx::TiledTileSet& tileset) {
    if (tileset.images.empty()) throw tmx::TiledError(describe(tileset) + " has no <image>.");
    // When a set lists several images only the last one is used; a missing source counts as an
    // empty name.
    const tmx::TiledImage& image = tileset.images.back();
    GetTileName(image.source.value_or(""));
    CalcMinMax(tileset, image);
}

void CustomLevelTiles::GetTileName(const std::string& source) {
    TilesheetName = source == "tilesheet.png" ? "NormalTiles" : source;
}

void CustomLevelTiles::CalcMinMax(const tmx::TiledTileSet& tileset, const tmx::TiledImage& image) {
    // Without these checks a missing tile size divides by zero and an image
    // narrower than a tile gives an empty sheet whose lookups divide by zero.
    if (tileset.tilewidth <= 0 || tileset.tileheight <= 0)
        throw tmx::TiledError(describe(tileset) + " has no tile size (tilewidth and tileheight must be positive).");
    if (image.width < tileset.tilewidth || image.height < tileset.tileheight)
        throw tmx::TiledError(describe(tileset) + ": image '" + image.source.value_or("") + "' (" +
                              std::to_string(image.width) + " x " + std::to_string(image.height) +
                              ") is smaller than one tile.");
    // Integer division drops partial cells: a 100-pixel-wide image of 32-pixel tiles gives 3
    // columns.
    Columns = image.width / tileset.tilewidth;
    Rows = image.height / tileset.tileheight;
    MinNumber = tileset.firstgid;
    _deriveMaxNumber();
}

void CustomLevelTiles::_deriveMaxNumber() {
    // Worked in 64 bits and clamped to the int32 range so that large sheets cannot overflow: 4
    // rows of 8 columns from first id 1 give 32.
    std::int64_t last = static_cast<std::int64_t>(Rows) * Columns + MinNumber - 1;
    MaxNumber = static_cast<std::int32_t>(std::clamp<std::int64_t>(last, std::numeric_limits<std::int32_t>::min(),
                                                                   std::numeric_limits<std::int32_t>::max()));
}

TileInfo CustomLevelTiles::GetColumnRow(std::int32_t gid) const {
    // Taken as unsigned so the top bits can be masked: 0x80000005 gives id 5 with the horizontal
    // flag set.
    const std::uint32_t raw = static_cast<std::uint32_t>(gid);
    const std::int32_t id = static_cast<std::int32_t>(
        raw & ~(FlippedDiagonallyFlag | FlippedVerticallyFlag | FlippedHorizontallyFlag));
    TileInfo info;
    // Ids outside the set, including 0 when the set starts at 1, get column -1, which
    // DataLoadedFromTiles tests to decide whether a set owns the id.
    if (id < MinNumber || id > MaxNumber) {
        info.Col = -1;
        info.Row = 0;
    } else {
        // With MinNumber 1 and 8 columns, id 10 is offset 9, which gives row 1, column 1.
        info.Row = (id - MinNumber) / Columns;
        info.Col = (id - MinNumber) % Columns;
    }
    info.Flipped_Horizontally = (raw & FlippedHorizontallyFlag) != 0;
    info.Flipped_vertically = (raw & FlippedVerticallyFlag) != 0;
    info.Flipped_diagonally = (raw & FlippedDiagonallyFlag) != 0;
    return info;
}

std::string CustomLevelTiles::formatPos(std::int32_t n) const {
    std::string text = std::to_string(n);
    // 7 becomes "07", 12 stays "12", and -5, already two characters long, stays "-5".
    return text.size() == 1 ? "0" + text : text;
}

const engine::PropertyTable& CustomLevelTiles::propertyTable() const {
    using T = CustomLevelTiles;
    // A sheet measures at least one cell a side: the lookup divides by Columns.
    auto sheetSide = [](std::int32_t T::*side, const char* name) {
        return computedMember<T, std::int32_t>(
            name, [side](const T& t) { return t.*side; },
            [side, name](T& t, std::int32_t cells) {
                if (cells < 1) engine::property_detail::invalidValue(name);
                t.*side = cells;
                t._deriveMaxNumber();
            });
    };
    static const engine::PropertyTable table(engine::Object::propertyTable(), {
        engine::valueField("TilesheetName", &T::TilesheetName),
        computedMember<T, std::int32_t>(
            "MinNumber", [](const T& t) { return t.MinNumber; },
            [](T& t, std::int32_t first) {
                // MaxNumber moves with the first id: 32 cells starting at 101 end at 132.
                t.MinNumber = first;
                t._deriveMaxNumber();
            }),
        engine::readOnlyField("MaxNumber", &T::MaxNumber),
        sheetSide(&T::Columns, "Columns"),
        sheetSide(&T::Rows, "Rows"),
        computedMember<T, double>("FlippedHorizontallyFlag", [](const T&) { return FlippedHorizontallyFlag; }),
        computedMember<T, double>("FlippedVerticallyFlag", [](const T&) { return FlippedVerticallyFlag; }),
        computedMember<T, double>("FlippedDiagonallyFlag", [](const T&) { return FlippedDiagonallyFlag; }),
    });
    return table;
}

} // namespace game
