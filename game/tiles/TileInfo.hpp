#pragma once
// Result of looking a cell value up in a tile set: the sheet cell and the
// three flip flags of the value. Col == -1 means the value is not in the set.
// Its values are members by name.

#include <cstdint>

#include "engine/Object.hpp"

namespace game {

struct TileInfo : engine::Object {
    EF_CLASS(TileInfo, "game.tiles.TileInfo")
    std::int32_t Row = 0;
    std::int32_t Col = 0;
    bool Flipped_Horizontally = false;
    bool Flipped_vertically = false;
    bool Flipped_diagonally = false;

    const engine::PropertyTable& propertyTable() const override;
};

} // namespace game
