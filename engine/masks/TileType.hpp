#pragma once
// Cell kinds of the sloped grid. A grid stores only Empty, Solid, AboveSlope
// and BelowSlope; the four corner shorthands are turned into slope cells by
// SlopedGrid::setTile.

namespace engine::masks {

enum class TileType {
    Empty,       // nothing solid
    Solid,       // the whole cell
    AboveSlope,  // the part on or above the slope line
    BelowSlope,  // the part strictly below the slope line
    TopLeft,     // shorthand: solid triangle in the upper left
    TopRight,    // shorthand: solid triangle in the upper right
    BottomLeft,  // shorthand: solid triangle in the lower left
    BottomRight, // shorthand: solid triangle in the lower right
};

} // namespace engine::masks
