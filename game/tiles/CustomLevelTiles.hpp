#pragma once
// One tile set's lookup: which cell of its sheet (column, row) a raw cell
// value of a layer names, and how it is flipped. The sheet is measured from
// the tile set's last <image>; tile sets that cannot be measured (no image,
// no tile size, an image smaller than one tile) are refused with TiledError.
//
// Members by name: MinNumber, Columns and Rows may be written (a sheet of at least
// one cell a side), and MaxNumber, the set's last id, follows them; the flip masks
// are fixed.

#include <cstdint>
#include <string>

#include "game/tiles/TileInfo.hpp"
#include "tmx/TiledImage.hpp"
#include "tmx/TiledTileSet.hpp"

namespace game {

class CustomLevelTiles : public engine::Object {
    EF_CLASS(CustomLevelTiles, "game.tiles.CustomLevelTiles")
    explicit CustomLevelTiles(const tmx::TiledTileSet& tileset);
    virtual ~CustomLevelTiles() = default;

    // The decimal text of n, with a "0" in front when it is one character long.
    virtual std::string formatPos(std::int32_t n) const;
    // `gid` is the raw cell value, flip bits included.
    virtual TileInfo GetColumnRow(std::int32_t gid) const;
    virtual void CalcMinMax(const tmx::TiledTileSet& tileset, const tmx::TiledImage& image);
    // The sheet's name: the image source, "tilesheet.png" renamed "NormalTiles".
    virtual void GetTileName(const std::string& source);

    std::string TilesheetName;
    std::int32_t MinNumber = 0;   // first gid of the set
    std::int32_t MaxNumber = 0;   // last gid of the set
    std::int32_t Columns = 0;     // sheet size in cells
    std::int32_t Rows = 0;

    static constexpr std::uint32_t FlippedHorizontallyFlag = 0x80000000u;
    static constexpr std::uint32_t FlippedVerticallyFlag = 0x40000000u;
    static constexpr std::uint32_t FlippedDiagonallyFlag = 0x20000000u;

    const engine::PropertyTable& propertyTable() const override;

private:
    // MaxNumber from MinNumber, Columns and Rows.
    void _deriveMaxNumber();
};

} // namespace game
