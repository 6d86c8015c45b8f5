/*
 * Implements the grid object. The constructor places it at a map cell. Every cell query, side
 * strip and offset is read from GetHitBox(), while circles and the centre come from the position
 * and the width. Cells are found by subtracting the grid origin (Constants::xStart,
 * Constants::yStart) and dividing by _maxTileSize. The property table exposes fields and computed
 * cells by name, converts LastHitBox to and from a rectangle, and rejects cell sizes below 1.
 */
#include "game/tiles/TileModel.hpp"

#include <cmath>

#include "engine/PropertyTable.hpp"
#include "engine/graphics/Spritemap.hpp"
#include "game/foundation/ComputedMember.hpp"
#include "game/foundation/Constants.hpp"
#include "platform/Rectangle.hpp"

namespace game {

TileModel::TileModel(int maxTileSize, int tileSheetColumn_, int tileSheetRow_, int mapRow, int mapColumn, int width_,
                     int height_)
    : tileSheetColumn(tileSheetColumn_), tileSheetRow(tileSheetRow_), _maxTileSize(maxTileSize),
      _mapColumn(mapColumn), _mapRow(mapRow) {
    width = width_;
    height = height_;
    jumping = 0;
    // The pixel position is the map cell times the cell size; e.g. row 3, column 2 with 64-pixel
    // cells gives (128, 192).
    set_setX(mapColumn * maxTileSize);
    set_setY(mapRow * maxTileSize);
    direction.clear();
    Bouncing = 0;
    LoadSprite();
}

// floor rather than truncation, so pixels left of or above the grid origin give negative cells:
// 130 with 64-pixel cells is cell 2, and -1 is cell -1.
int TileModel::_cell(double pixels) const { return static_cast<int>(std::floor(pixels / _maxTileSize)); }

int TileModel::get_leftTile() const { return _cell(GetHitBox().xPos - Constants::xStart); }
int TileModel::get_rightTile() const {
    const SquareModel hb = GetHitBox();
    // Example: a 64-wide box at offset 0 reaches 64, which is cell 1 with 64-pixel cells.
    return _cell(hb.xPos - Constants::xStart + hb.width);
}
int TileModel::get_centerXTile() const {
    const SquareModel hb = GetHitBox();
    return _cell(hb.xPos - Constants::xStart + hb.width / 2);
}
int TileModel::get_topTile() const { return _cell(GetHitBox().yPos - Constants::yStart); }
int TileModel::get_bottomTile() const {
    const SquareModel hb = GetHitBox();
    return _cell(hb.yPos - Constants::yStart + hb.height);
}
int TileModel::get_centerYTile() const {
    const SquareModel hb = GetHitBox();
    return _cell(hb.yPos - Constants::yStart + hb.height / 2);
}

// Example: sheet column 3, row 2 gives 32.
int TileModel::get_id() const { return tileSheetColumn * 10 + tileSheetRow; }

int TileModel::set_mapRow(int value) { return _mapRow = value; }
// Reading overwrites the stored row with the current centre cell, which is why the getter is
// non-const.
int TileModel::get_mapRow() { return _mapRow = get_centerYTile(); }
int TileModel::set_mapColumn(int value) { return _mapColumn = value; }
int TileModel::get_mapColumn() { return _mapColumn = get_centerXTile(); }

SquareModel TileModel::GetHitBoxTree() const { return SquareModel{double(width), double(height), get_xPos(), get_yPos()}; }

SquareModel TileModel::GetHitBox() const { return GetHitBoxTree(); }

std::vector<SquareModel> TileModel::TopSideHitBox() const {
    const SquareModel hb = GetHitBox();
    // Example: a 64 by 64 box at (0,0) gives a 32 by 16 strip at (16,0); the bottom strip of the
    // same box lies at (16,48).
    return {SquareModel{hb.width * 0.5, hb.height * 0.25, hb.xPos + hb.width * 0.25, hb.yPos}};
}
std::vector<SquareModel> TileModel::BottomSideHitBox() const {
    const SquareModel hb = GetHitBox();
    return {SquareModel{hb.width * 0.5, hb.height * 0.25, hb.xPos + hb.width * 0.25, hb.yPos + hb.height * 0.75}};
}
std::vector<SquareModel> TileModel::LeftSideHitBox() const {
    const SquareModel hb = GetHitBox();
    return {SquareModel{hb.width * 0.25, hb.height * 0.5, hb.xPos, hb.yPos + hb.height * 0.25}};
}
std::vector<SquareModel> TileModel::RightSideHitBox() const {
    const SquareModel hb = GetHitBox();
    return {SquareModel{hb.width * 0.25, hb.height * 0.5, hb.xPos + hb.width * 0.75, hb.yPos + hb.height * 0.25}};
}

double TileModel::XOffset() const { return GetHitBox().xPos - get_xPos(); }
// Rounded down to four decimals: 2.123456 becomes 2.1234, and -0.00001 becomes -0.0001.
double TileModel::YOffset() const { return std::floor((GetHitBox().yPos - get_yPos()) * 10000) / 10000; }
double TileModel::WidthOffset() const { return width - GetHitBox().width; }
double TileModel::HeightOffset() const { return height - GetHitBox().height; }

void TileModel::Hit(double damage) {
    // Damage applies only while Invincible is below 0, and a hit sets it to 60, so any value of 0
    // or above ignores the hit.
    if (Invincible < 0) {
        Invincible = 60;
        Health -= damage;
    }
}

std::vector<CircleModel> TileModel::getCircleHitBox() const {
    const double r = width * 0.5;
    return {CircleModel{r, get_xPos() + r, get_yPos() + r}};
}

platform::Point TileModel::getCenter() const {
    // The width is used for both axes, relying on the object being square.
    return platform::Point(get_xPos() + width * 0.5, get_yPos() + width * 0.5);
}

std::vector<CircleModel> TileModel::GetIneractCircleHitBox() const {
    // Written as a negated comparison so that NaN also gives no circle; a value such as -0.5 still
    // yields a circle.
    if (!(InteractSize > -1)) return {};
    return {CircleModel{InteractSize, get_xPos() + width * 0.5, get_yPos() + width * 0.5}};
}

void TileModel::Reset() {
    active = true;
    InteractActiveFinished = nullptr;
    InteractActive = nullptr;
    InteractPassiveFinished = nullptr;
    InteractPassive = nullptr;
}

void TileModel::update() { EntityWrapper::update(); }

const engine::PropertyTable& TileModel::propertyTable() const {
    using T = TileModel;
    using engine::field;
    using engine::readOnly;
    using engine::valueField;
    // Built once and chained after EntityWrapper's table; the read-only cells are recomputed from
    // the hit box on each read.
    static const engine::PropertyTable table(EntityWrapper::propertyTable(), {
        readOnly("centerYTile", &T::get_centerYTile),
        readOnly("centerXTile", &T::get_centerXTile),
        readOnly("rightTile", &T::get_rightTile),
        readOnly("leftTile", &T::get_leftTile),
        readOnly("bottomTile", &T::get_bottomTile),
        readOnly("topTile", &T::get_topTile),
        readOnly("id", &T::get_id),
        valueField("InteractActiveFinished", &T::InteractActiveFinished),
        valueField("InteractActive", &T::InteractActive),
        valueField("InteractPassiveFinished", &T::InteractPassiveFinished),
        valueField("InteractPassive", &T::InteractPassive),
        field("Interacting", &T::Interacting),
        field("InteractSize", &T::InteractSize),
        computedMember<T, std::optional<platform::Rectangle>>(
            "LastHitBox",
            [](const T& t) -> std::optional<platform::Rectangle> {
                // An empty optional maps to no rectangle and back, so the hit box can be cleared
                // by name.
                if (!t.LastHitBox) return std::nullopt;
                return platform::Rectangle(t.LastHitBox->xPos, t.LastHitBox->yPos, t.LastHitBox->width,
                                           t.LastHitBox->height);
            },
            [](T& t, std::optional<platform::Rectangle> box) {
                if (box) t.LastHitBox = SquareModel(box->width, box->height, box->x, box->y);
                else t.LastHitBox.reset();
            }),
        field("Invincible", &T::Invincible),
        field("PastEnabled", &T::PastEnabled),
        field("PresentEnabled", &T::PresentEnabled),
        field("jumping", &T::jumping),
        engine::valueReadOnlyField("MapImage", &T::MapImage),
        field("Health", &T::Health),
        valueField("TileSheet", &T::TileSheet),
        field("Bouncing", &T::Bouncing),
        field("EpochflippedHit", &T::EpochflippedHit),
        field("Spinning", &T::Spinning),
        valueField("direction", &T::direction),
        computedMember<T, int>(
            "_maxTileSize", [](const T& t) { return t._maxTileSize; },
            [](T& t, int size) {
                // Sizes below 1 are reported through invalidValue, because every cell computation
                // divides by this size.
                if (size < 1) engine::property_detail::invalidValue("_maxTileSize");
                t._maxTileSize = size;
            }),
        field("_currentTile", &T::_currentTile),
        field("_mapColumn", &T::_mapColumn),
        field("_mapRow", &T::_mapRow),
        // A write is kept until the next read, which computes the cell again.
        computedMember<T, int>(
            "mapColumn", [](const T& t) { return const_cast<T&>(t).get_mapColumn(); },
            [](T& t, int column) { t.set_mapColumn(column); }),
        computedMember<T, int>(
            "mapRow", [](const T& t) { return const_cast<T&>(t).get_mapRow(); },
            [](T& t, int row) { t.set_mapRow(row); }),
        field("tileSheetColumn", &T::tileSheetColumn),
        field("tileSheetRow", &T::tileSheetRow),
    });
    return table;
}

} // namespace game
