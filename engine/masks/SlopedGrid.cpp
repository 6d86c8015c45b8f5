/*
 * Builds grids of tiles that are empty, solid or cut by a straight line, and tests points and
 * boxes against them. Cells live in data as rows of shared, immutable tile records; every unset
 * cell points at one shared empty record, and each lookup through tileAt that falls outside the
 * grid or onto a null cell reads that record too. Cells are written through makeTile, which turns
 * corner shorthands into slope records measured in tile pixels. Point and box tests both settle
 * slope cells with collidePointInSlope.
 */
#include "engine/masks/SlopedGrid.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Entity.hpp"
#include "engine/Core.hpp"
#include "engine/masks/CellIndex.hpp"
#include "engine/masks/GridCells.hpp"
#include "platform/Graphics.hpp"

namespace engine::masks {

namespace {
constexpr std::uint32_t EDGE = 0x0000FF;

void line(platform::Graphics& graphics, double x1, double y1, double x2, double y2) {
    graphics.moveTo(x1, y1);
    graphics.lineTo(x2, y2);
}
} // namespace

// Built on first use and shared by every unset cell of every grid, and returned for any lookup
// outside the cells.
const std::shared_ptr<const SlopedTile>& SlopedGrid::emptyTile() {
    static const std::shared_ptr<const SlopedTile> tile = std::make_shared<const SlopedTile>();
    return tile;
}

SlopedGrid::SlopedGrid(int width, int height, int tileWidth, int tileHeight, int x, int y) {
    static const CheckTable table = extendChecks({check(&SlopedGrid::collideHitbox)});
    setChecks(table);
    // Sizes are checked before any field is set.
    GridCells::checkSizes(width, height, tileWidth, tileHeight);
    columns = GridCells::count(width, tileWidth);
    rows = GridCells::count(height, tileHeight);
    // The tile size is kept as a rectangle at 0, 0; only its width and height are read, and the
    // slope records' offsets are in its pixels.
    _tile = platform::Rectangle(0, 0, tileWidth, tileHeight);
    _height = height;
    _x = x;
    _y = y;
    _width = width;
    // rows lists of columns cells, each the shared empty record; max(…, 0) keeps a negative count
    // from becoming a huge size.
    data.assign(static_cast<std::size_t>(std::max(rows, 0)),
                std::vector<std::shared_ptr<const SlopedTile>>(static_cast<std::size_t>(std::max(columns, 0)),
                                                               emptyTile()));
}

void SlopedGrid::reshape(int width, int height) {
    // The tile size stays as built; only the cell counts change.
    GridCells::checkSizes(width, height, get_tileWidth(), get_tileHeight());
    columns = GridCells::count(width, get_tileWidth());
    rows = GridCells::count(height, get_tileHeight());
    // Existing cells keep their row and column; added rows and columns get the empty record, and
    // those beyond the new size are dropped.
    data.resize(static_cast<std::size_t>(std::max(rows, 0)));
    for (auto& cells : data) cells.resize(static_cast<std::size_t>(std::max(columns, 0)), emptyTile());
    set_width(width);
    set_height(height);
}

// ---- Cells ---------------------------------------------------------------------------------

bool SlopedGrid::checkTile(int column, int row) const {
    return column >= 0 && column < columns && row >= 0 && row < rows;
}

// With usePositions, values are pixels turned into cells by the tile size; otherwise they are cell
// indices already.
int SlopedGrid::toColumn(int value) const { return usePositions ? GridCells::toCell(value, _tile.width) : value; }
int SlopedGrid::toRow(int value) const { return usePositions ? GridCells::toCell(value, _tile.height) : value; }

const SlopedTile& SlopedGrid::tileAt(int column, int row) const {
    // Out of range, a row or column shorter than the counts say, or a null cell all read as the
    // shared empty record, so callers always get a reference.
    if (!checkTile(column, row) || static_cast<std::size_t>(row) >= data.size()) return *emptyTile();
    const auto& cells = data[row];
    if (static_cast<std::size_t>(column) >= cells.size() || !cells[column]) return *emptyTile();
    return *cells[column];
}

const SlopedTile& SlopedGrid::getTile(int column, int row) const { return tileAt(toColumn(column), toRow(row)); }

// Offsets are stored in pixels: the corner kinds use 0 or the full tile height, other kinds scale
// yOffset by it, e.g. 0.5 on 16-pixel tiles gives 8.
std::shared_ptr<const SlopedTile> SlopedGrid::makeTile(TileType type, double slope, double yOffset) const {
    const double th = _tile.height;
    switch (type) {
    // On square tiles: TopLeft is a line from bottom-left to top-right, solid above it, the
    // top-left triangle; TopRight runs top-left to bottom-right, solid above; BottomLeft the same
    // line, solid below; BottomRight the first line, solid below.
    case TileType::TopLeft: return std::make_shared<const SlopedTile>(TileType::AboveSlope, -1, th);
    case TileType::TopRight: return std::make_shared<const SlopedTile>(TileType::AboveSlope, 1, 0);
    case TileType::BottomLeft: return std::make_shared<const SlopedTile>(TileType::BelowSlope, 1, 0);
    case TileType::BottomRight: return std::make_shared<const SlopedTile>(TileType::BelowSlope, -1, th);
    default: return std::make_shared<const SlopedTile>(type, slope, yOffset * th);
    }
}

void SlopedGrid::setTile(int column, int row, TileType type, double slope, double yOffset) {
    column = toColumn(column);
    row = toRow(row);
    // Cells outside the grid are ignored without error.
    if (!checkTile(column, row) || static_cast<std::size_t>(row) >= data.size() ||
        static_cast<std::size_t>(column) >= data[row].size())
        return;
    data[row][column] = makeTile(type, slope, yOffset);
}

void SlopedGrid::clearTile(int column, int row) { setTile(column, row, TileType::Empty); }

void SlopedGrid::setRect(int column, int row, int width, int height, TileType type, double slope, double yOffset) {
    // In pixel mode the width and height are converted like positions, so they become cell counts
    // as well.
    if (usePositions) {
        column = toColumn(column);
        row = toRow(row);
        width = toColumn(width);
        height = toRow(height);
    }
    // Clipped to the grid; each cell in range then gets a record of its own.
    const GridCells::Range cells = GridCells::clip(column, row, width, height, columns, rows);
    for (int r = cells.row0; r < cells.row1 && static_cast<std::size_t>(r) < data.size(); ++r)
        for (int c = cells.column0; c < cells.column1 && static_cast<std::size_t>(c) < data[r].size(); ++c)
            data[r][c] = makeTile(type, slope, yOffset);
}

void SlopedGrid::clearRect(int column, int row, int width, int height) {
    setRect(column, row, width, height, TileType::Empty);
}

// ---- Collisions ----------------------------------------------------------------------------

bool SlopedGrid::collidePointInSlope(double x1, double y1, double x2, double y2, const SlopedTile& tile) const {
    // The line runs through (x1, y1 + yOffset), going slope pixels down per pixel right; both
    // sides carry the tile width, which keeps the comparison's direction for a positive width.
    // Example: slope 1, offset 0, cell at 0, 0, tile 16: point (8, 4) is not below (64 > 128
    // fails), so an AboveSlope cell counts it solid.
    const double tw = _tile.width;
    const double ay = y1 + tile.yOffset;
    const bool below = (y2 - ay) * tw > (tw * tile.slope) * (x2 - x1);
    // A point exactly on the line is not below, so it counts for AboveSlope and not for
    // BelowSlope.
    if (tile.type == TileType::AboveSlope) return !below;
    if (tile.type == TileType::BelowSlope) return below;
    return false;
}

bool SlopedGrid::collidePoint(double x, double y) {
    // The grid's world top-left: the owner's position plus the mask's offset.
    const double gx = _x + ownerX(*this), gy = _y + ownerY(*this);
    const double tw = _tile.width, th = _tile.height;
    // Floor division, so a point left of or above the grid gives a negative cell and reads empty;
    // e.g. 1 pixel left of the grid with 16-pixel tiles gives column -1.
    const int column = floorCell((x - gx) / tw);
    const int row = floorCell((y - gy) / th);
    const SlopedTile& tile = tileAt(column, row);
    switch (tile.type) {
    case TileType::Solid: return true;
    case TileType::AboveSlope:
    // The slope test gets the cell's world top-left.
    case TileType::BelowSlope: return collidePointInSlope(column * tw + gx, row * th + gy, x, y, tile);
    default: return false;
    }
}

bool SlopedGrid::collideBox(double left, double top, double width, double height, double gridLeft,
                            double gridTop) {
    const double rx = left - gridLeft, ry = top - gridTop;
    // Only the box's position relative to the grid goes into the shared scratch rectangle; its
    // size there is left as it was.
    Core::rect.x = rx;
    Core::rect.y = ry;
    const double tw = _tile.width, th = _tile.height;
    // The cells the box overlaps strictly: from the one holding its left
    // edge to the one holding its right edge, that edge excluded.
    const int startColumn = std::max(floorCell(rx / tw), 0);
    const int endColumn = std::min(ceilCell((rx + width) / tw), columns);
    const int startRow = std::max(floorCell(ry / th), 0);
    const int endRow = std::min(ceilCell((ry + height) / th), rows);
    for (int row = startRow; row < endRow; ++row) {
        const double cellTop = row * th + gridTop;
        for (int column = startColumn; column < endColumn; ++column) {
            const double cellLeft = column * tw + gridLeft;
            const SlopedTile& tile = tileAt(column, row);
            double px, py;
            switch (tile.type) {
            // A solid cell ends the search at once.
            case TileType::Solid: return true;
            case TileType::AboveSlope: // the box's top edge, at the end where the line is lowest
                px = tile.slope > 0 ? left + width : left;
                py = top;
                break;
            case TileType::BelowSlope: // the box's bottom edge, at the end where the line is highest
                px = tile.slope < 0 ? left + width : left;
                py = top + height;
                break;
            default: continue;
            }
            // Clamped into the cell, so the chosen corner of a box wider than the cell is tested
            // against this cell's stretch of the line only.
            px = Core::clamp(px, cellLeft, cellLeft + tw);
            py = Core::clamp(py, cellTop, cellTop + th);
            // Cells go row by row, column by column; the first hit returns.
            if (collidePointInSlope(cellLeft, cellTop, px, py, tile)) return true;
        }
    }
    return false;
}

bool SlopedGrid::collideHitbox(Hitbox& other) {
    const platform::Rectangle box = boxOf(other);
    // The other's box against this grid's world top-left.
    return collideBox(box.x, box.y, box.width, box.height, ownerX(*this) + _x, ownerY(*this) + _y);
}

bool SlopedGrid::collideMask(Mask& other) {
    platform::Rectangle box;
    // No owner for the other mask means no box and no hit.
    return ownerBox(other, box) &&
           collideBox(box.x, box.y, box.width, box.height, ownerX(*this) + _x, ownerY(*this) + _y);
}

// ---- Drawing -------------------------------------------------------------------------------

TileType SlopedGrid::typeAt(int column, int row) const { return tileAt(column, row).type; }

void SlopedGrid::debugDraw(platform::Graphics& graphics, double scaleX, double scaleY) {
    // Nothing is drawn without an owner, since the grid's screen position comes from it.
    if (!parent) return;
    const int tw = get_tileWidth(), th = get_tileHeight();
    const double w = tw * scaleX, h = th * scaleY;
    // forEachVisible passes each cell's column, row and screen top-left; null cells are skipped
    // here, whereas lookups read them as empty.
    GridCells::forEachVisible(parent->get_x() + _x - Core::camera->x, parent->get_y() + _y - Core::camera->y, tw, th,
                              columns, rows, scaleX, scaleY, [&](int c, int r, double x, double y) {
                                  if (static_cast<std::size_t>(r) >= data.size() ||
                                      static_cast<std::size_t>(c) >= data[r].size())
                                      return;
                                  if (const auto& tile = data[r][c]) drawCell(graphics, *tile, c, r, x, y, w, h, scaleY);
                              });
}

void SlopedGrid::drawCell(platform::Graphics& graphics, const SlopedTile& tile, int column, int row, double x,
                          double y, double w, double h, double scaleY) const {
    if (tile.type == TileType::Solid) {
        // Each side flag is true when the neighbour there is Empty; beyond the grid's edge the
        // flag is false.
        GridCells::drawSolid(graphics, x, y, w, h,
                             column < columns - 1 && typeAt(column + 1, row) == TileType::Empty,
                             column > 0 && typeAt(column - 1, row) == TileType::Empty,
                             row < rows - 1 && typeAt(column, row + 1) == TileType::Empty,
                             row > 0 && typeAt(column, row - 1) == TileType::Empty);
        return;
    }
    // Other kinds, Empty among them, draw nothing.
    if (tile.type != TileType::AboveSlope && tile.type != TileType::BelowSlope) return;

    // o and e are heights below the cell's top where the line meets the left and right edges.
    const double o = tile.yOffset * scaleY; // where the line crosses the left edge
    const double s = tile.slope;
    // A level line (s 0) inside the cell takes none of the branches below, and one outside returns
    // first, so the divisions by s never see zero.
    const double e = o + s * w; // where it crosses the right edge
    // A level line outside the cell never enters it.
    if (s == 0 && (o < 0 || o > h)) return;
    // An edge is closed at the grid's border or where the neighbour across it is solid; only
    // closed edges get the stretch of border drawn beside the line.
    const bool topClosed = row == 0 || typeAt(column, row - 1) == TileType::Solid;
    const bool bottomClosed = row == rows - 1 || typeAt(column, row + 1) == TileType::Solid;

    double startX = x, startY = y + o, run = w;
    graphics.lineStyle(1, EDGE);
    // Example: o -4, s 1, w 16: the line reaches the top at d 4, so it is drawn from x + 4 along
    // the remaining 12.
    if (o < 0) { // enters through the top
        const double d = -o / s;
        startX = x + d;
        startY = y;
        run = w - d;
        if (topClosed) line(graphics, x, y, x + d, y);
    } else if (o > h) { // enters through the bottom
        const double d = -(o - h) / s;
        startX = x + d;
        startY = y + h;
        run = w - d;
        if (bottomClosed) line(graphics, x, y + h, x + d, y + h);
    } else if (e < 0) { // leaves through the top
        run = -o / s;
        if (topClosed) line(graphics, x + run, y, x + w, y);
    } else if (e > h) { // leaves through the bottom
        run = -(o - h) / s;
        if (bottomClosed) line(graphics, x + run, y + h, x + w, y + h);
    }
    // The slope line itself, from its entry point along run pixels.
    line(graphics, startX, startY, startX + run, startY + s * run);
}

namespace {
FieldValue tileValue(const SlopedTile& tile) {
    // The kind goes out as its number, for the property table.
    return FieldMap{{"type", static_cast<double>(tile.type)}, {"slope", tile.slope}, {"yOffset", tile.yOffset}};
}
} // namespace

// The size, the columns and the rows written by name reshape the grid as a fresh grid
// of the new size (reshape); a size the constructor refuses, or one of more cells than
// GridCells::MOST_CELLS_BY_NAME, is refused.
const PropertyTable& SlopedGrid::propertyTable() const {
    using Size = GridCells::Size;
    // Built once and shared by every sloped grid; tileWidth, tileHeight and _tile cannot be
    // written by name, so the records' pixel offsets keep matching the tile size.
    static const PropertyTable table(Hitbox::propertyTable(), {
        GridCells::sizeByName<SlopedGrid>("width", Size::Width),
        GridCells::sizeByName<SlopedGrid>("height", Size::Height),
        GridCells::sizeByName<SlopedGrid>("_width", Size::Width),
        GridCells::sizeByName<SlopedGrid>("_height", Size::Height),
        field("usePositions", &SlopedGrid::usePositions),
        GridCells::sizeByName<SlopedGrid>("columns", Size::Columns),
        GridCells::sizeByName<SlopedGrid>("rows", Size::Rows),
        readOnly("tileWidth", &SlopedGrid::get_tileWidth),
        readOnly("tileHeight", &SlopedGrid::get_tileHeight),
        // Rows of cell records, each {"type": kind number, "slope", "yOffset"}; read
        // only: setTile and setRect write cells, turning the corner shorthands into
        // slope records.
        computed<SlopedGrid>("data", [](const SlopedGrid& g) {
            // A fresh nested copy on each read; a null cell appears as the empty record.
            FieldList rows;
            for (const auto& row : g.data) {
                FieldList cells;
                for (const auto& cell : row) cells.items.push_back(tileValue(cell ? *cell : *emptyTile()));
                rows.items.push_back(std::move(cells));
            }
            return rows;
        }),
        // The tile size the columns and rows were counted by, fixed at construction:
        // the records hold their offsets in its pixels.
        valueReadOnlyField("_tile", &SlopedGrid::_tile),
        sharedValue("_rect", &Core::rect),
        sharedValue("_point", &Core::point),
        sharedValue("_point2", &Core::point2),
        computed<SlopedGrid>("_emptyTile", [](const SlopedGrid&) { return tileValue(*emptyTile()); }),
    });
    return table;
}

} // namespace engine::masks
