#pragma once
// The two tile sheets "assets/Sheet.png" (present) and "assets/Sheet2.png"
// (past): 400 by 300 pixels, 16 columns by 12 rows of 25-pixel cells, one
// layout for both eras (cell (c, r) of the past sheet is the past look of
// cell (c, r) of the present sheet).
//
// What the map builder makes of a cell:
//   one-way ledges (drawn as thin slabs at the top):  (7..10, 0), (6, 1), (0..5, 2)
//   see-through solids (glass, grating):              (3, 0), (15, 0)
//   doors, 75 by 75 frames cut from (0, 75, 225, 150): exit "Blue" closed (0..2, 3..5),
//     red closed (3..5, 3..5), open (6..8, 3..5), teleport (0..2, 6..8)
//   red key (7, 2); era switch (8, 2); lock cell (9, 3); hack terminal (10, 3);
//   cameras looking down-left (9, 4) and down-right (9, 5);
//   decorations without collision: (6, 2), (13, 2), (13, 3), (11, 3), and the
//     2 by 2 piece (14..15, 3..4)
// Every other cell is a solid block on a platform layer and background art on
// a background layer. The sheet offers for each use:
//   solid blocks: rows 0 and 1 (but the cells above) and (3..8, 6..8): floors,
//     walls, pillars, crates, cabinets, machines, tiles, drums;
//   background: (9..12, 2), (14..15, 2), (12, 3), (10..13, 4), (10..15, 5),
//     (9..15, 6..8) and rows 9 to 11: walls, bricks, windows, shelves, machines.

#include "tools/assetgen/Canvas.hpp"
#include "tools/assetgen/Palette.hpp"

namespace assetgen {

class TileSheetArt {
public:
    static constexpr int kCell = 25;
    static constexpr int kColumns = 16;
    static constexpr int kRows = 12;

    // The whole sheet of one era.
    static Canvas sheet(const Palette& palette);
};

} // namespace assetgen
