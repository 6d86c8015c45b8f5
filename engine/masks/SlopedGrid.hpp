#pragma once
// The mask for tile maps with slopes: a grid of equal cells, each empty,
// solid, or split by a straight line into a solid and an empty part. Answers
// the tests against rectangle masks, plain entity boxes and points; circles
// test themselves against it.
//
// Cells are addressed (column, row) by index. With `usePositions` set,
// getTile, setTile, clearTile, setRect and clearRect take pixel positions
// and sizes instead, divided by the tile size and truncated toward zero. The
// collision tests always use indices.
//
// Cells are found by the floor of (pixel offset / tile size), so a point or
// box left of or above the grid never reaches column or row 0. The grid's
// corner is its owner's position plus its offset (its offset alone without
// an owner), also when the grid sits in a mask list.

#include <memory>
#include <vector>

#include "engine/masks/Hitbox.hpp"
#include "engine/masks/SlopedTile.hpp"
#include "platform/Rectangle.hpp"

namespace engine::masks {

class SlopedGrid : public Hitbox {
    EF_CLASS(SlopedGrid, "engine.masks.SlopedGrid")
public:
    // Sizes in pixels. Throws std::invalid_argument "Illegal Grid, sizes
    // cannot be 0." when any of the four sizes is 0. Every cell starts as
    // the shared empty record.
    SlopedGrid(int width, int height, int tileWidth, int tileHeight, int x = 0, int y = 0);

    // The record every cell never set refers to, and getTile's answer
    // outside the grid: (Empty, 0, 0), never changed.
    static const std::shared_ptr<const SlopedTile>& emptyTile();

    bool usePositions = false;
    int columns = 0;
    int rows = 0;
    // data[row][column]; `rows` rows of `columns` records each.
    std::vector<std::vector<std::shared_ptr<const SlopedTile>>> data;

    // Solid cells, edges against empty cells and slope lines of the cells on
    // screen. Nothing without an owner.
    void debugDraw(platform::Graphics& graphics, double scaleX, double scaleY) override;
    // Against a plain mask (its owner's hit box); false when it has no owner.
    bool collideMask(Mask& other) override;
    // Against a rectangle mask's box.
    bool collideHitbox(Hitbox& other) override;

    // Whether the box (world pixels) reaches a solid part of a cell, the
    // grid's top-left corner being at (gridLeft, gridTop). Writes the box's
    // position relative to the grid into the scratch rectangle's x and y.
    bool collideBox(double left, double top, double width, double height, double gridLeft, double gridTop);

    int get_tileWidth() const { return static_cast<int>(_tile.width); }
    int get_tileHeight() const { return static_cast<int>(_tile.height); }

    // Gives the grid the size a fresh grid of this size and its tile has: the
    // columns and rows counted again, the box set through the setters (so it
    // reaches the owner or the holding list). Cells inside the new grid keep their
    // records by (column, row); new cells are empty. A 0 throws "Illegal Grid,
    // sizes cannot be 0." and changes nothing. The tile stays: the records hold
    // their offsets in its pixels.
    void reshape(int width, int height);

    void setRect(int column = 0, int row = 0, int width = 1, int height = 1, TileType type = TileType::Solid,
                 double slope = 0, double yOffset = 0);
    void clearRect(int column = 0, int row = 0, int width = 1, int height = 1);
    // The cell's record; the shared empty record outside the grid.
    const SlopedTile& getTile(int column = 0, int row = 0) const;
    bool checkTile(int column, int row) const;
    // Stores a new Empty record (not the shared one).
    void clearTile(int column = 0, int row = 0);
    // Stores a new record; `yOffset` is a fraction of the tile height. The
    // corner shorthands ignore slope and yOffset. Ignored outside the grid.
    void setTile(int column = 0, int row = 0, TileType type = TileType::Solid, double slope = 0, double yOffset = 0);
    // Whether (x2, y2) lies in the solid part of `tile` for a cell whose
    // top-left corner is (x1, y1): on or above the line for AboveSlope,
    // strictly below for BelowSlope; false for other kinds. The line is
    // extended beyond the cell.
    bool collidePointInSlope(double x1, double y1, double x2, double y2, const SlopedTile& tile) const;
    // Whether the point (world pixels) lies in a solid part of the grid.
    bool collidePoint(double x, double y);

    const PropertyTable& propertyTable() const override;

private:
    // The record for a cell given by index (shared empty outside).
    const SlopedTile& tileAt(int column, int row) const;
    std::shared_ptr<const SlopedTile> makeTile(TileType type, double slope, double yOffset) const;
    int toColumn(int value) const;
    int toRow(int value) const;
    void drawCell(platform::Graphics& graphics, const SlopedTile& tile, int column, int row, double x, double y,
                  double w, double h, double scaleY) const;
    TileType typeAt(int column, int row) const;

    platform::Rectangle _tile;
};

} // namespace engine::masks
