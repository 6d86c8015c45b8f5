#pragma once
// Base of every object on the level grid (tiles, platforms, doors, cameras,
// backgrounds, the player, guards and view cones): the link between pixels
// and grid cells, the hit box with its side strips and circles, the era flags
// and the four interaction callbacks the level runs.
//
// Every box operation is computed from GetHitBox(), so a subclass that
// replaces it (one-way platform, player, guards, view cone) moves the side
// strips, covered cells and offsets with it; circles and the centre come from
// the position and the width (every grid object is square).
//
// Construction calls LoadSprite() as the last step, but in C++ that runs
// TileModel's own (empty) hook: a subclass that builds its sprites there calls
// its LoadSprite() again at the end of its own constructor.
//
// Members by name: the cells and id read only, computed from the hit box and the
// sheet cell; LastHitBox reads and writes as a rectangle (x, y = xPos, yPos);
// MapImage read only (the actor's graphic as LoadSprite built it); the cell size
// _maxTileSize takes a whole number of at least 1.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/foundation/CircleModel.hpp"
#include "game/foundation/EntityWrapper.hpp"
#include "game/foundation/SquareModel.hpp"
#include "platform/Point.hpp"

namespace engine::graphics {
class Spritemap;
}

namespace game {

class TileModel : public EntityWrapper {
    EF_CLASS(TileModel, "game.tiles.TileModel")
    explicit TileModel(int maxTileSize = 64, int tileSheetColumn = 0, int tileSheetRow = 0, int mapRow = 0,
                       int mapColumn = 0, int width = 0, int height = 0);

    // Interaction callbacks the level runs each step (empty = none).
    std::function<void()> InteractActiveFinished;
    std::function<void()> InteractActive;
    std::function<void()> InteractPassiveFinished;
    std::function<void()> InteractPassive;
    bool Interacting = false;
    // Radius of the interaction circle in pixels; -1 or less: none.
    double InteractSize = 0;
    // The box the level's side test used last on this object.
    std::optional<SquareModel> LastHitBox;
    int Invincible = 0;
    bool PastEnabled = false;    // exists and is drawn in the past
    bool PresentEnabled = false; // exists and is drawn in the present
    int jumping = 0;
    std::shared_ptr<engine::graphics::Spritemap> MapImage;
    double Health = 0;
    std::string TileSheet;
    int Bouncing = 0;
    bool EpochflippedHit = false;
    int Spinning = 0;
    std::string direction;
    // Cell of the tile sheet the object was made from.
    int tileSheetColumn = 0;
    int tileSheetRow = 0;

    // Cells covered by the hit box (cell size _maxTileSize pixels); the right
    // and bottom cells are taken at the box's far edge itself.
    virtual int get_centerYTile() const;
    virtual int get_centerXTile() const;
    virtual int get_rightTile() const;
    virtual int get_leftTile() const;
    virtual int get_bottomTile() const;
    virtual int get_topTile() const;
    // Where the hit box lies relative to the object (pixels).
    virtual double HeightOffset() const;
    virtual double WidthOffset() const;
    virtual double YOffset() const;
    // Strips of the hit box: the middle half of a side, a quarter deep.
    virtual std::vector<SquareModel> BottomSideHitBox() const;
    virtual std::vector<SquareModel> TopSideHitBox() const;
    virtual std::vector<SquareModel> RightSideHitBox() const;
    virtual std::vector<SquareModel> LeftSideHitBox() const;
    virtual double XOffset() const;
    // tileSheetColumn * 10 + tileSheetRow.
    virtual int get_id() const;
    // A write is kept only until the next read, which computes the cell of
    // the hit box's centre.
    virtual int set_mapRow(int value);
    virtual int get_mapRow();
    virtual int set_mapColumn(int value);
    virtual int get_mapColumn();
    // TileModel's own box, ignoring any replacement of GetHitBox.
    SquareModel GetHitBoxTree() const;
    // A new box (xPos, yPos, width, height) on each call.
    virtual SquareModel GetHitBox() const;
    virtual void Hit(double damage = 1.0);
    virtual std::vector<CircleModel> getCircleHitBox() const;
    virtual platform::Point getCenter() const;
    virtual void LoadSprite() {}
    // One circle of radius InteractSize at the centre, or none when InteractSize <= -1.
    std::vector<CircleModel> GetIneractCircleHitBox() const;
    // Makes a pooled object usable again: active, without callbacks.
    virtual void Reset();
    void update() override;

    const engine::PropertyTable& propertyTable() const override;

protected:
    int _maxTileSize;
    int _currentTile = 0;
    int _mapColumn;
    int _mapRow;

private:
    int _cell(double pixels) const;
};

} // namespace game
