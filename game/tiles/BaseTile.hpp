#pragma once
// A grid object that shows one 25-pixel cell of the level's tile sheet in
// two versions: the cell of "assets/Sheet.png" in the present and the same
// cell of "assets/Sheet2.png" in the past, each only while the era flag of
// that era is set. A tile does not move (its update runs the motion step only
// when Override is set) and sends no "change" or "update" events.
//
// Construction calls LoadMaps(LoadMap) as its last step, as BaseTile's own
// (empty) hook: a subclass that builds graphics there calls it itself.
//
// Members by name: writing Present runs UpdatePresent, and writing PastMap or
// PresentMap shows the new picture at once where the era shows it; Col and Row,
// the cell the tile was framed by, are read only (its pictures, and a platform's
// kind, come from it: setFrame frames a tile again).

#include <memory>
#include <optional>

#include "game/tiles/TileInfo.hpp"
#include "game/tiles/TileModel.hpp"
#include "platform/Point.hpp"

namespace engine::graphics {
class Image;
}

namespace game {

class BaseTile : public TileModel {
    EF_CLASS(BaseTile, "game.tiles.BaseTile")
    explicit BaseTile(bool LoadMap = true, int maxTileSize = 25, int tileSheetColumn = 0, int tileSheetRow = 0,
                      int mapRow = 0, int mapColumn = 0, int width = 25, int height = 25);

    // When false no cell images are made and the tile stays without a graphic.
    bool LoadMap = true;
    bool Override = false;
    bool Finished = false;
    double TotalComplete = 100;
    double PercentComplete = 0;
    // On a key tile: the map cell (x column, y row) of the door it opens.
    std::optional<platform::Point> InfoPoint;
    int InteractNumber = 0;
    int Col = 0; // sheet cell given by setFrame
    int Row = 0;
    std::shared_ptr<engine::graphics::Image> PastMap;
    std::shared_ptr<engine::graphics::Image> PresentMap;
    // The era of the last UpdatePresent (true = present).
    bool Present = false;

    // Shows the graphic of the given era, or none when the tile is not
    // enabled in it.
    virtual void UpdatePresent(bool present);
    // Takes the sheet cell of `info`, makes its images and follows `present`.
    virtual void setFrame(const TileInfo& info, bool present);
    virtual void LoadImage();
    virtual void LoadMaps(bool load) {}
    // Drops the two cell images (the current graphic stays).
    virtual void Destory();
    void update() override;
    void Reset() override;

    const engine::PropertyTable& propertyTable() const override;

    static constexpr int SheetCell = 25; // pixels of a sheet cell

protected:
    // Records the era and shows the graphic of that era when the tile is
    // enabled in it, none otherwise.
    void _showEra(bool present, std::shared_ptr<engine::Graphic> presentGraphic,
                  std::shared_ptr<engine::Graphic> pastGraphic);
};

} // namespace game
