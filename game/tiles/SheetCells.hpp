#pragma once
// The one table of what the cells of the tile sheets mean. "Sheet.png" (present) and
// "Sheet2.png" (past) share one layout of 16 by 12 cells of 25 pixels, so cell
// (column, row) of either sheet means the same; "Characters.png" holds one figure a
// row. Map building, the tiles, the art generator, the map maker's legend check, the
// map viewer and the map lint all read this table: a cell's meaning is written here
// only.
//
// Every cell the table does not name is a solid block on a platform layer (rows 0
// and 1 and the block (3..8, 6..8) hold the sheet's solid art). Cells of
// kind Background hold art drawn for the background layers; on a platform layer they
// would be solid blocks like any other, which the legend check refuses.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace game {

// What a sheet cell makes on a platform layer.
enum class CellKind {
    Solid,           // a solid block: floors, walls, pillars, crates, machines
    Background,      // background art: walls, bricks, windows, shelves
    OneWay,          // a ledge: stood on from above, passed from below and the sides
    SeeThrough,      // solid, but view cones pass (glass, grating)
    ExitDoor,        // the exit door: a 3 by 3 picture, made from its top-left cell
    RedDoor,         // the door a red key opens: likewise
    OpenDoor,        // the doors' open picture: shown by doors; a backdrop may draw it as art
    Teleport,        // a teleport door: likewise 3 by 3
    RedKey,          // exists in the present only
    EraSwitch,
    Lock,            // a lock: picked, it clears its column of lock cells
    Terminal,        // a hack terminal: turns the cameras off for a while
    CameraDownLeft,  // a camera looking down to the left
    CameraDownRight, // a camera looking down to the right
    Decoration,      // drawn in front, without collision
};

// A block of sheet cells of one kind.
struct SheetSpan {
    int column = 0, row = 0;
    int columns = 1, rows = 1;
    CellKind kind = CellKind::Solid;

    constexpr bool contains(int c, int r) const {
        return c >= column && c < column + columns && r >= row && r < row + rows;
    }
    constexpr bool isOrigin(int c, int r) const { return c == column && r == row; }
};

// The figures of "Characters.png", one a row (50-pixel cells, two map cells tall).
enum class CharacterKind { Player, Guard, FbiGuard, RobotGuard };

struct SheetCells {
    static constexpr int Columns = 16;
    static constexpr int Rows = 12;
    static constexpr int CellSize = 25; // pixels

    // The named cells and blocks.
    static constexpr SheetSpan ExitDoor{0, 3, 3, 3, CellKind::ExitDoor};
    static constexpr SheetSpan RedDoor{3, 3, 3, 3, CellKind::RedDoor};
    static constexpr SheetSpan OpenDoor{6, 3, 3, 3, CellKind::OpenDoor};
    static constexpr SheetSpan Teleport{0, 6, 3, 3, CellKind::Teleport};
    static constexpr SheetSpan RedKey{7, 2, 1, 1, CellKind::RedKey};
    static constexpr SheetSpan EraSwitch{8, 2, 1, 1, CellKind::EraSwitch};
    static constexpr SheetSpan Lock{9, 3, 1, 1, CellKind::Lock};
    static constexpr SheetSpan Terminal{10, 3, 1, 1, CellKind::Terminal};
    static constexpr SheetSpan CameraDownLeft{9, 4, 1, 1, CellKind::CameraDownLeft};
    static constexpr SheetSpan CameraDownRight{9, 5, 1, 1, CellKind::CameraDownRight};

    // Every block of the sheet that is not a plain solid block. No two overlap.
    static constexpr std::array<SheetSpan, 26> Table = {{
        // One-way ledges, drawn as thin slabs at the top of the cell.
        {7, 0, 4, 1, CellKind::OneWay},
        {6, 1, 1, 1, CellKind::OneWay},
        {0, 2, 6, 1, CellKind::OneWay},
        // See-through solids: glass, grating.
        {3, 0, 1, 1, CellKind::SeeThrough},
        {15, 0, 1, 1, CellKind::SeeThrough},
        // Doors: 75 by 75 pictures; their frames are cut from the block at ExitDoor.
        ExitDoor,
        RedDoor,
        OpenDoor,
        Teleport,
        // Objects.
        RedKey,
        EraSwitch,
        Lock,
        Terminal,
        CameraDownLeft,
        CameraDownRight,
        // Decorations: plant, monitor, gramophone, extinguisher, a 2 by 2 wall piece
        // (each of its cells is placed on its own).
        {6, 2, 1, 1, CellKind::Decoration},
        {13, 2, 1, 2, CellKind::Decoration},
        {11, 3, 1, 1, CellKind::Decoration},
        {14, 3, 2, 2, CellKind::Decoration},
        // Background art: walls, bricks, windows, shelves, machines.
        {9, 2, 4, 1, CellKind::Background},
        {14, 2, 2, 1, CellKind::Background},
        {12, 3, 1, 1, CellKind::Background},
        {10, 4, 4, 1, CellKind::Background},
        {10, 5, 6, 1, CellKind::Background},
        {9, 6, 7, 3, CellKind::Background},
        {0, 9, 16, 3, CellKind::Background},
    }};

    // The block holding cell (c, r); null for a plain solid block or a cell off the sheet.
    static constexpr const SheetSpan* spanAt(int c, int r) {
        for (const SheetSpan& span : Table)
            if (span.contains(c, r)) return &span;
        return nullptr;
    }
    static constexpr CellKind kindAt(int c, int r) {
        const SheetSpan* span = spanAt(c, r);
        return span ? span->kind : CellKind::Solid;
    }

    // Door pictures: one object made from the block's top-left cell; the other cells
    // of the block make nothing.
    static constexpr bool isPicture(CellKind kind) {
        return kind == CellKind::ExitDoor || kind == CellKind::RedDoor || kind == CellKind::OpenDoor ||
               kind == CellKind::Teleport;
    }
    // Whether the cell makes a collision tile (entered in the level's PlatformMap).
    static constexpr bool collides(CellKind kind) {
        return kind == CellKind::Solid || kind == CellKind::Background || kind == CellKind::OneWay ||
               kind == CellKind::SeeThrough || kind == CellKind::Lock;
    }

    // The row of "Characters.png" holding a figure.
    static constexpr int characterRow(CharacterKind kind) { return static_cast<int>(kind); }
    static constexpr int CharacterRows = 4;

    // The words the map legend names kinds by ("lock", "oneway", ...).
    static constexpr std::string_view word(CellKind kind) { return _cellWords[static_cast<int>(kind)]; }
    static constexpr std::string_view word(CharacterKind kind) { return _characterWords[static_cast<int>(kind)]; }
    static constexpr std::optional<CellKind> cellKindNamed(std::string_view w) {
        for (std::size_t i = 0; i < _cellWords.size(); ++i)
            if (_cellWords[i] == w) return static_cast<CellKind>(i);
        return std::nullopt;
    }
    static constexpr std::optional<CharacterKind> characterKindNamed(std::string_view w) {
        for (std::size_t i = 0; i < _characterWords.size(); ++i)
            if (_characterWords[i] == w) return static_cast<CharacterKind>(i);
        return std::nullopt;
    }

    // The table's blocks lie on the sheet and never overlap.
    static constexpr bool wellFormed() {
        for (std::size_t i = 0; i < Table.size(); ++i) {
            const SheetSpan& a = Table[i];
            if (a.column < 0 || a.row < 0 || a.column + a.columns > Columns || a.row + a.rows > Rows) return false;
            for (std::size_t j = i + 1; j < Table.size(); ++j) {
                const SheetSpan& b = Table[j];
                if (a.column < b.column + b.columns && b.column < a.column + a.columns && a.row < b.row + b.rows &&
                    b.row < a.row + a.rows)
                    return false;
            }
        }
        return true;
    }

private:
    static constexpr std::array<std::string_view, 15> _cellWords = {
        "solid",    "background", "oneway", "seethrough", "exitdoor", "reddoor",     "opendoor",   "teleport",
        "key",      "switch",     "lock",   "terminal",   "cameraleft", "cameraright", "decoration"};
    static constexpr std::array<std::string_view, 4> _characterWords = {"player", "guard", "fbi", "robot"};
};

static_assert(SheetCells::wellFormed());
static_assert(SheetCells::word(CellKind::Decoration) == "decoration", "one word for every kind");

} // namespace game
