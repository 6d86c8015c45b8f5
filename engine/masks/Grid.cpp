/*
 * Keeps a grid mask of solid or clear cells as rows of bools; the constructor and reshape derive
 * columns and rows from the pixel size and tile size. Writes go through setTileXY and reads
 * through getTileXY. Both ignore cells outside columns by rows and treat rows or cells never
 * stored as clear, so data may be shorter than the grid. Text, arrays and clones fill cells
 * through the same path. Collisions read cells in world pixels measured from left() and top().
 */
#include "engine/masks/Grid.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/Entity.hpp"
#include "engine/Core.hpp"
#include "engine/masks/CellIndex.hpp"
#include "engine/masks/GridCells.hpp"
#include "engine/masks/Pixelmask.hpp"
#include "platform/Graphics.hpp"
#include "platform/Trace.hpp"

namespace engine::masks {

namespace {

// The pieces of `text` between separators; an empty separator splits
// between characters.
std::vector<std::string_view> split(std::string_view text, std::string_view sep) {
    std::vector<std::string_view> pieces;
    if (sep.empty()) {
        for (std::size_t i = 0; i < text.size(); ++i) pieces.push_back(text.substr(i, 1));
        return pieces;
    }
    std::size_t start = 0;
    // Empty pieces are kept: "a,,b" split by "," gives "a", "", "b", and text ending in the
    // separator adds a final empty piece.
    for (std::size_t at = text.find(sep); at != std::string_view::npos; at = text.find(sep, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + sep.size();
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

// A leading integer (after blanks, with an optional sign; hexadecimal after
// 0x or 0X), or false when the text starts with none. Saturates.
bool parseLeadingInt(std::string_view text, long long& value) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    // The prefix counts only when a hex digit follows it. "0x" alone reads as 0 in base 10,
    // stopping at the x, while " -0x1F" gives -31.
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
        base = 16;
        i += 2;
    }
    constexpr long long LIMIT = 1LL << 40; // far beyond any cell value; keeps the sum from overflowing
    bool any = false;
    long long v = 0;
    for (; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        int digit;
        if (std::isdigit(c))
            digit = c - '0';
        else if (base == 16 && std::isxdigit(c))
            digit = std::tolower(c) - 'a' + 10;
        else
            break;
        any = true;
        // Once v passes LIMIT, further digits are still consumed but no longer added, so a long
        // run of digits stays a large value without overflow.
        if (v < LIMIT) v = v * base + digit;
    }
    value = negative ? -v : v;
    return any;
}

// How many samples start + i * step (i = 0, 1, ...) lie below `end`; 0 when
// the range is empty or not a number.
long long samplesBelow(double start, double end, double step) {
    const double span = (end - start) / step;
    // The negated test also catches NaN. For example, start 0, end 40 and step 16 give a span of
    // 2.5 and 3 samples, at 0, 16 and 32.
    if (!(span > 0)) return 0;
    return span >= 1e15 ? static_cast<long long>(1e15) : static_cast<long long>(std::ceil(span));
}

} // namespace

Grid::Grid(int width, int height, int tileWidth, int tileHeight, int x, int y) {
    static const CheckTable table = extendChecks({
        check(&Grid::collideHitbox),
        check(&Grid::collidePixelmask),
        check(&Grid::collideGrid),
    });
    setChecks(table);
    GridCells::checkSizes(width, height, tileWidth, tileHeight);
    columns = GridCells::count(width, tileWidth);
    rows = GridCells::count(height, tileHeight);
    _tile = platform::Rectangle(0, 0, tileWidth, tileHeight);
    _x = x;
    _y = y;
    _width = width;
    _height = height;
    // data starts with one empty row per grid row, so every cell reads clear until written. The
    // max with 0 stops a negative count from becoming a huge size.
    data.resize(static_cast<std::size_t>(std::max(rows, 0)));
}

void Grid::reshape(int width, int height, int tileWidth, int tileHeight) {
    GridCells::checkSizes(width, height, tileWidth, tileHeight);
    columns = GridCells::count(width, tileWidth);
    rows = GridCells::count(height, tileHeight);
    _tile = platform::Rectangle(0, 0, tileWidth, tileHeight);
    data.resize(static_cast<std::size_t>(std::max(rows, 0)));
    // Rows longer than the new column count are cut, so those cells stay clear if the grid grows
    // again; shorter rows stay short and read clear past their end.
    for (auto& cells : data)
        if (cells.size() > static_cast<std::size_t>(std::max(columns, 0)))
            cells.resize(static_cast<std::size_t>(std::max(columns, 0)));
    set_width(width);
    set_height(height);
}

// ---- Cells ---------------------------------------------------------------------------------

bool Grid::checkTile(int column, int row) const { return column >= 0 && column < columns && row >= 0 && row < rows; }

// With usePositions, the argument is a pixel position converted by GridCells::toCell on the tile
// size; otherwise it is already an index.
int Grid::toColumn(int value) const { return usePositions ? GridCells::toCell(value, _tile.width) : value; }
int Grid::toRow(int value) const { return usePositions ? GridCells::toCell(value, _tile.height) : value; }

void Grid::setTileXY(int column, int row, bool solid) {
    if (!checkTile(column, row)) return;
    // data may be shorter than rows, for example after being written by name, so the row is added
    // before use.
    if (data.size() <= static_cast<std::size_t>(row)) data.resize(static_cast<std::size_t>(row) + 1);
    auto& cells = data[row];
    if (cells.size() <= static_cast<std::size_t>(column)) {
        if (!solid) return; // a cell never written already reads as clear
        cells.resize(static_cast<std::size_t>(column) + 1, false);
    }
    cells[column] = solid;
}

bool Grid::getTileXY(int column, int row) const {
    if (!checkTile(column, row) || static_cast<std::size_t>(row) >= data.size()) return false;
    const auto& cells = data[row];
    return static_cast<std::size_t>(column) < cells.size() && cells[column];
}

void Grid::setTile(int column, int row, bool solid) { setTileXY(toColumn(column), toRow(row), solid); }
bool Grid::getTile(int column, int row) const { return getTileXY(toColumn(column), toRow(row)); }
void Grid::clearTile(int column, int row) { setTile(column, row, false); }

void Grid::setRect(int x, int y, int width, int height, bool solid) {
    // Width and height are converted like the position, so in pixel mode the rectangle's size is
    // also in pixels.
    if (usePositions) {
        x = toColumn(x);
        y = toRow(y);
        width = toColumn(width);
        height = toRow(height);
    }
    // The loops treat the clipped range as half-open, from row0 up to row1 and from column0 up to
    // column1.
    const GridCells::Range cells = GridCells::clip(x, y, width, height, columns, rows);
    for (int r = cells.row0; r < cells.row1; ++r)
        for (int c = cells.column0; c < cells.column1; ++c) setTileXY(c, r, solid);
}

void Grid::clearRect(int x, int y, int width, int height) { setRect(x, y, width, height, false); }

// ---- Text and arrays -----------------------------------------------------------------------

void Grid::loadFromString(std::string_view text, std::string_view columnSep, std::string_view rowSep) {
    const auto rowPieces = split(text, rowSep);
    // Rows past the grid are ignored, and an empty row or cell piece leaves those cells unchanged.
    // A piece starting with a positive integer sets its cell solid, while 0, a negative or a
    // non-number clears it. For example, "1,0\n0,abc" with "," and "\n" makes (0,0) solid and
    // clears (1,0), (0,1) and (1,1).
    for (std::size_t row = 0; row < rowPieces.size() && row < static_cast<std::size_t>(std::max(rows, 0)); ++row) {
        if (rowPieces[row].empty()) continue;
        const auto cells = split(rowPieces[row], columnSep);
        for (std::size_t column = 0; column < cells.size() && column < static_cast<std::size_t>(columns); ++column) {
            if (cells[column].empty()) continue;
            long long value = 0;
            const bool solid = parseLeadingInt(cells[column], value) && value > 0;
            setTileXY(static_cast<int>(column), static_cast<int>(row), solid);
        }
    }
}

std::string Grid::saveToString(std::string_view columnSep, std::string_view rowSep, std::string_view solid,
                               std::string_view empty) const {
    std::string text;
    // Every cell of columns by rows is written. With marks "1" and "0", loadFromString with the
    // same separators reads the text back to the same cells.
    for (int row = 0; row < rows; ++row) {
        if (row > 0) text += rowSep;
        for (int column = 0; column < columns; ++column) {
            if (column > 0) text += columnSep;
            text += getTileXY(column, row) ? solid : empty;
        }
    }
    return text;
}

void Grid::loadFrom2DArray(const std::vector<std::vector<int>>& array) {
    if (array.empty()) return;
    // The first row's length sets how far every row is written. A shorter row is padded with clear
    // cells up to that length, and a longer one is read in full, both cut at columns. With a first
    // row [1, 1, 1] and a second row [1], columns 1 and 2 of row 1 are cleared.
    const std::size_t width = array.front().size();
    for (std::size_t row = 0; row < array.size() && row < static_cast<std::size_t>(std::max(rows, 0)); ++row) {
        const auto& values = array[row];
        const std::size_t across = std::min(std::max(width, values.size()), static_cast<std::size_t>(std::max(columns, 0)));
        for (std::size_t column = 0; column < across; ++column) {
            const int value = column < values.size() ? values[column] : 0;
            setTileXY(static_cast<int>(column), static_cast<int>(row), value > 0);
        }
    }
}

std::shared_ptr<Grid> Grid::clone() const {
    auto copy = std::make_shared<Grid>(_width, _height, get_tileWidth(), get_tileHeight(), _x, _y);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            if (getTileXY(column, row)) copy->setTileXY(column, row, true);
    return copy;
}

// ---- Collisions ----------------------------------------------------------------------------

void Grid::squareProjection(const math::Vector& axis, platform::Point& point) const {
    // Orders the components so point.x gets the smaller and point.y the larger: (3, 1) gives (1,
    // 3).
    if (axis.y > axis.x)
        point.setTo(axis.x, axis.y);
    else
        point.setTo(axis.y, axis.x);
}

bool Grid::collideBox(const platform::Rectangle& box) {
    const double rx = box.x - left();
    const double ry = box.y - top();
    Core::rect.x = rx;
    Core::rect.y = ry;
    const double tw = _tile.width, th = _tile.height;
    // The tiles the box overlaps strictly: from the one holding its left
    // edge to the one holding its right edge, that edge excluded.
    const int c0 = std::max(floorCell(rx / tw), 0);
    // With tile width 16, a box at rx 8 and width 16 covers columns 0 and 1, since ceil(24/16) - 1
    // = 1. A box at rx 0 and width 16 covers column 0 only. Ranges lying wholly outside the grid
    // leave the loops empty.
    const int c1 = std::min(ceilCell((rx + box.width) / tw) - 1, columns - 1);
    const int r0 = std::max(floorCell(ry / th), 0);
    const int r1 = std::min(ceilCell((ry + box.height) / th) - 1, rows - 1);
    for (int row = r0; row <= r1; ++row)
        for (int column = c0; column <= c1; ++column)
            if (getTileXY(column, row)) return true;
    return false;
}

bool Grid::collideMask(Mask& other) {
    platform::Rectangle box;
    return ownerBox(other, box) && collideBox(box);
}

bool Grid::collideHitbox(Hitbox& other) { return collideBox(boxOf(other)); }

bool Grid::collideGrid(Grid& other) {
    const double l1 = left(), r1 = l1 + _width, t1 = top(), b1 = t1 + _height;
    const double l2 = other.left(), r2 = l2 + other._width, t2 = other.top(), b2 = t2 + other._height;
    // The comparisons are strict, so bounds that only touch are not rejected here.
    if (r1 < l2 || l1 > r2 || b1 < t2 || t1 > b2) return false;
    const int tw1 = get_tileWidth(), th1 = get_tileHeight();
    const int tw2 = other.get_tileWidth(), th2 = other.get_tileHeight();
    // A non-positive tile size would make the divisions below meaningless, so such grids never
    // collide.
    if (tw1 <= 0 || th1 <= 0 || tw2 <= 0 || th2 <= 0) return false;

    // Sample in steps of the smaller tile, aligned with that grid.
    const double sw = tw2 > tw1 ? tw1 : tw2;
    // When the tile sizes match, the other grid sets the step and alignment. Example: this grid
    // has tile 16 at left 0 and the other has tile 8 at left 4, giving sw 8 and baseX 4. At the
    // sample x 12, this grid's columns are 0 and ceil(20/16) - 1 = 1, and the other's are 1 and 1.
    const double baseX = tw2 > tw1 ? l1 : l2;
    const double sh = th2 > th1 ? th1 : th2;
    const double baseY = th2 > th1 ? t1 : t2;
    const double overlapLeft = std::max(l1, l2), overlapTop = std::max(t1, t2);
    // Past either grid's last tile nothing is solid in it.
    const double overlapRight = std::min({r1, r2, l1 + double(columns) * tw1, l2 + double(other.columns) * tw2});
    const double overlapBottom = std::min({b1, b2, t1 + double(rows) * th1, t2 + double(other.rows) * th2});
    // The start snaps down onto the base grid's tile lattice, so each sample square is exactly one
    // of its tiles.
    const double startX = baseX + std::floor((overlapLeft - baseX) / sw) * sw;
    const double startY = baseY + std::floor((overlapTop - baseY) / sh) * sh;
    const long long samplesX = samplesBelow(startX, overlapRight, sw);
    const long long samplesY = samplesBelow(startY, overlapBottom, sh);

    for (long long j = 0; j < samplesY; ++j) {
        const double y = startY + j * sh;
        // Row indices depend only on y, so they are computed once per sample row.
        const int ra1 = floorCell((y - t1) / th1), rb1 = ceilCell((y - t1 + sh) / th1) - 1;
        const int ra2 = floorCell((y - t2) / th2), rb2 = ceilCell((y - t2 + sh) / th2) - 1;
        for (long long i = 0; i < samplesX; ++i) {
            const double x = startX + i * sw;
            const int ca1 = floorCell((x - l1) / tw1), cb1 = ceilCell((x - l1 + sw) / tw1) - 1;
            const int ca2 = floorCell((x - l2) / tw2), cb2 = ceilCell((x - l2 + sw) / tw2) - 1;
            // The sample square [x, x + sw) by [y, y + sh) is one tile of the
            // finer grid and meets at most two tiles of the other across and
            // down: those under its top-left corner (a) and under its far
            // edges (b). A corner solid in both grids is a collision.
            if (getTileXY(ca1, ra1) && other.getTileXY(ca2, ra2)) return true;
            if (getTileXY(cb1, ra1) && other.getTileXY(cb2, ra2)) return true;
            if (getTileXY(ca1, rb1) && other.getTileXY(ca2, rb2)) return true;
            if (getTileXY(cb1, rb1) && other.getTileXY(cb2, rb2)) return true;
        }
    }
    return false;
}

bool Grid::collidePixelmask(Pixelmask& other) {
    EF_TRACE("Pixelmasks will not work against a Grid on this platform: it has no bitmap hit test.");
    return false;
}

// ---- Drawing -------------------------------------------------------------------------------

void Grid::debugDraw(platform::Graphics& graphics, double scaleX, double scaleY) {
    if (!parent) return;
    const int tw = get_tileWidth(), th = get_tileHeight();
    const double w = tw * scaleX, h = th * scaleY;
    // Only solid cells are drawn. The four flags mark a clear neighbour to the right, left, below
    // and above inside the grid; a side on the grid's border is never flagged.
    GridCells::forEachVisible(left() - Core::camera->x, top() - Core::camera->y, tw, th, columns, rows, scaleX, scaleY,
                              [&](int c, int r, double x, double y) {
                                  if (!getTileXY(c, r)) return;
                                  GridCells::drawSolid(graphics, x, y, w, h,
                                                       c < columns - 1 && !getTileXY(c + 1, r),
                                                       c > 0 && !getTileXY(c - 1, r),
                                                       r < rows - 1 && !getTileXY(c, r + 1),
                                                       r > 0 && !getTileXY(c, r - 1));
                              });
}

// The size, the columns, the rows and the tile written by name reshape the grid as a
// fresh grid of the new shape (reshape); a shape the constructor refuses, or one of
// more cells than GridCells::MOST_CELLS_BY_NAME, is refused. The tile is a rectangle
// (0, 0, width, height) of whole, non-zero sizes.
const PropertyTable& Grid::propertyTable() const {
    using Size = GridCells::Size;
    static const PropertyTable table(Hitbox::propertyTable(), {
        GridCells::sizeByName<Grid>("width", Size::Width),
        GridCells::sizeByName<Grid>("height", Size::Height),
        GridCells::sizeByName<Grid>("_width", Size::Width),
        GridCells::sizeByName<Grid>("_height", Size::Height),
        field("usePositions", &Grid::usePositions),
        GridCells::sizeByName<Grid>("columns", Size::Columns),
        GridCells::sizeByName<Grid>("rows", Size::Rows),
        readOnly("tileWidth", &Grid::get_tileWidth),
        readOnly("tileHeight", &Grid::get_tileHeight),
        // Rows of cells (1 solid, 0 clear); a plain store: rows and cells left out read clear.
        valueField("data", &Grid::data),
        computed<Grid>(
            "_tile", [](const Grid& g) { return g._tile; },
            [](Grid& g, const platform::Rectangle& tile) {
                // Only a tile at (0, 0) with whole sizes under 1e10 can be cast to long long and
                // checked. shapeFitsByName then checks that tile against the grid's current pixel
                // size.
                const bool whole = tile.x == 0 && tile.y == 0 && tile.width == std::trunc(tile.width) &&
                                   tile.height == std::trunc(tile.height) && std::fabs(tile.width) < 1e10 &&
                                   std::fabs(tile.height) < 1e10;
                if (!whole || !GridCells::shapeFitsByName(g._width, g._height, static_cast<long long>(tile.width),
                                                          static_cast<long long>(tile.height)))
                    property_detail::invalidValue("_tile");
                // Reshaping keeps the pixel size and any cells whose indices still fit.
                g.reshape(g._width, g._height, static_cast<int>(tile.width), static_cast<int>(tile.height));
            }),
        sharedValue("_rect", &Core::rect),
        sharedValue("_point", &Core::point),
        sharedValue("_point2", &Core::point2),
    });
    return table;
}

} // namespace engine::masks
