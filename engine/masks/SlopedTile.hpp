#pragma once
// One cell of a sloped grid. Records are never edited once stored: a change
// of a cell stores a new record.

#include "engine/masks/TileType.hpp"

namespace engine::masks {

struct SlopedTile {
    TileType type = TileType::Empty;
    // Gradient of the slope line: pixels of y per pixel of x (positive
    // descends to the right; y grows downwards).
    double slope = 0;
    // y of the slope line at the cell's left edge, in pixels below the cell's
    // top; may lie outside the cell.
    double yOffset = 0;
};

} // namespace engine::masks
