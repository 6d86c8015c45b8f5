#pragma once
// The two tile sheets "assets/Sheet.png" (present) and "assets/Sheet2.png"
// (past): 400 by 300 pixels, 16 columns by 12 rows of 25-pixel cells, one
// layout for both eras (cell (c, r) of the past sheet is the past look of
// cell (c, r) of the present sheet). Every cell is painted apart and keeps to
// its 25 by 25 pixels: a cell placed alone shows nothing of its neighbours on
// the sheet. Art that runs on across cells, the view through the panes of a
// window (two or three panes wide, placed whole), is worked out from each
// cell's place on the sheet, so neighbouring panes still show one view.
//
// What each cell means to the game (ledges, glass, doors, key, switch, lock,
// terminal, cameras, decorations, background art) is the table in
// game/tiles/SheetCells.hpp; the art of every cell with a meaning is drawn
// where that table puts it, and generation stops if a ledge, a see-through
// block or a decoration is drawn elsewhere. Every other cell is a solid block
// on a platform layer: rows 0 and 1 and (3..8, 6..8) hold floors, walls,
// pillars, crates, cabinets, machines, tiles and drums.

#include "game/tiles/SheetCells.hpp"
#include "tools/assetgen/Canvas.hpp"
#include "tools/assetgen/Palette.hpp"

namespace assetgen {

class TileSheetArt {
public:
    static constexpr int kCell = game::SheetCells::CellSize;
    static constexpr int kColumns = game::SheetCells::Columns;
    static constexpr int kRows = game::SheetCells::Rows;

    // The whole sheet of one era.
    static Canvas sheet(const Palette& palette);
};

} // namespace assetgen
