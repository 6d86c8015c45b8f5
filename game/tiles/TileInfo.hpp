#pragma once
// Result of looking a cell value up in a tile set: the sheet cell and the
// three flip flags of the value. Col == -1 means the value is not in the set.

#include <cstdint>

namespace game {

struct TileInfo {
    std::int32_t Row = 0;
    std::int32_t Col = 0;
    bool Flipped_Horizontally = false;
    bool Flipped_vertically = false;
    bool Flipped_diagonally = false;
};

} // namespace game
