#pragma once
// The tile-grid mask: a rectangle mask whose area is divided into equal
// tiles, each solid or clear. Collides tile by tile with plain masks,
// rectangle masks and other grids; circles and polygons test themselves
// against it through getTileXY().
//
// Cells are addressed (column, row) by tile index. With `usePositions` set,
// setTile, clearTile, getTile, setRect and clearRect take pixel positions
// and sizes instead, divided by the tile size and truncated toward zero.
// The collision tests, clone and the loaders always use tile indices.
//
// Cells are found by the floor of (pixel offset / tile size), so a box or a
// sample left of or above the grid never reaches column or row 0. The box
// tests place the grid at its owner's position plus its own offset, also
// when the grid sits in a mask list.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/masks/Hitbox.hpp"
#include "platform/Point.hpp"
#include "platform/Rectangle.hpp"

namespace engine::masks {

class Pixelmask;

class Grid : public Hitbox {
    EF_CLASS(Grid, "engine.masks.Grid")
public:
    // Sizes in pixels. Throws std::invalid_argument "Illegal Grid, sizes
    // cannot be 0." when any of the four sizes is 0. A grid narrower than
    // one tile (or with a negative ratio) has no columns.
    Grid(int width, int height, int tileWidth, int tileHeight, int x = 0, int y = 0);

    // When true, the tile operations above take pixel values.
    bool usePositions = false;
    // The grid's size in tiles: pixel size / tile size, truncated. Changing
    // width or height later through the setters does not change them; reshape
    // (and a write of the size, the columns, the rows or the tile by name) does.
    int columns = 0;
    int rows = 0;
    // data[row][column]; a row grows when one of its cells is written, and a
    // cell never written reads as clear.
    std::vector<std::vector<bool>> data;

    // Solid tiles as faint white outlines, blue edges between solid and
    // clear tiles inside the grid; only the tiles on screen. Nothing without
    // an owner.
    void debugDraw(platform::Graphics& graphics, double scaleX, double scaleY) override;
    // Against a plain mask: any solid tile under its owner's hit box.
    bool collideMask(Mask& other) override;
    // Against a rectangle mask: any solid tile under its box.
    bool collideHitbox(Hitbox& other) override;

    // Writes the smaller component of `axis` into point.x and the larger
    // into point.y.
    void squareProjection(const math::Vector& axis, platform::Point& point) const;
    // A tile solid in both grids at one place; grids that only touch do not
    // collide. Sampled over the overlap in steps of the smaller tile size.
    virtual bool collideGrid(Grid& other);
    // Pixel masks cannot be tested against tiles here: traces a warning and
    // answers false.
    virtual bool collidePixelmask(Pixelmask& other);

    int get_tileWidth() const { return static_cast<int>(_tile.width); }
    int get_tileHeight() const { return static_cast<int>(_tile.height); }

    // Gives the grid the shape a fresh grid of these sizes has: the tile, the
    // columns and rows counted again, the box set through the setters (so it
    // reaches the owner or the holding list). Cells inside the new grid keep their
    // values by (column, row); the others are cleared. Sizes as the constructor
    // takes them: a 0 throws "Illegal Grid, sizes cannot be 0." and changes nothing.
    void reshape(int width, int height, int tileWidth, int tileHeight);
    void reshape(int width, int height) { reshape(width, height, get_tileWidth(), get_tileHeight()); }

    // A new grid of the same size, tiles and offset, with the same cells;
    // detached, with `usePositions` false.
    std::shared_ptr<Grid> clone() const;

    // One text cell per tile, rows in order; no separator ends the text.
    std::string saveToString(std::string_view columnSep = ",", std::string_view rowSep = "\n",
                             std::string_view solid = "true", std::string_view empty = "false") const;
    // Reads rows of integers (decimal, or hexadecimal after 0x): above 0 is
    // solid, anything else (also text that is no integer) clear. Empty rows
    // and cells are skipped and keep their values. An empty separator splits
    // between characters.
    void loadFromString(std::string_view text, std::string_view columnSep = ",", std::string_view rowSep = "\n");
    // array[row][column], above 0 solid. Each row is read across the first
    // row's length (a shorter row's missing cells are cleared) or its own
    // length when that is longer.
    void loadFrom2DArray(const std::vector<std::vector<int>>& array);

    void setRect(int x = 0, int y = 0, int width = 1, int height = 1, bool solid = true);
    void clearRect(int x = 0, int y = 0, int width = 1, int height = 1);
    // By tile index always; false outside the grid.
    bool getTileXY(int column = 0, int row = 0) const;
    bool getTile(int column = 0, int row = 0) const;
    // Whether the cell lies inside the grid.
    bool checkTile(int column, int row) const;
    void clearTile(int column = 0, int row = 0);
    // By tile index always; ignored outside the grid.
    void setTileXY(int column = 0, int row = 0, bool solid = true);
    void setTile(int column = 0, int row = 0, bool solid = true);

    const PropertyTable& propertyTable() const override;

private:
    // World position of the grid's top-left corner.
    double left() const { return ownerX(*this) + _x; }
    double top() const { return ownerY(*this) + _y; }
    // Any solid tile under the box (world pixels).
    bool collideBox(const platform::Rectangle& box);
    int toColumn(int value) const;
    int toRow(int value) const;

    platform::Rectangle _tile;
};

} // namespace engine::masks
