/*
 * Adds a view cone to the era tile: the cone is made at layer 10 in the constructor, aimed and
 * centred in setFrame, switched with the era, reset with the tile and deleted in Destory.
 */
#include "game/tiles/CameraTile.hpp"

#include "engine/PropertyTable.hpp"
#include "game/play/LineOfViewModel.hpp"
#include "game/tiles/SheetCells.hpp"

namespace game {

CameraTile::CameraTile(bool loadMap, int maxTileSize, int tileSheetColumn_, int tileSheetRow_, int mapRow,
                       int mapColumn, int width_, int height_)
    : BaseTile(loadMap, maxTileSize, tileSheetColumn_, tileSheetRow_, mapRow, mapColumn, width_, height_) {
    LOV = std::make_shared<LineOfViewModel>(platform::Point(0, 0), platform::Point(70, 170), platform::Point(-70, 170));
    LOV->set_layer(10);
    DispatchChange = true;
}

void CameraTile::setFrame(const TileInfo& info, bool present) {
    // BaseTile::setFrame already calls this class's UpdatePresent, so the cone's era switch is set
    // before the cone is turned.
    BaseTile::setFrame(info, present);
    if (!LOV) return;
    LOV->set_angle(info.Row == SheetCells::CameraDownLeft.row ? 60 : -60);
    LOV->UpdateLine();
    // With width 25 the apex sits 12.5 pixels right of the tile's x position.
    LOV->set_setX(get_xPos() + width * 0.5);
    LOV->set_setY(get_yPos() + height * 0.5);
    // The picture follows at the owner's next redraw (the level's step redraws a cone
    // whose Recalc is set): drawing it here would be thrown away unseen.
    LOV->Recalc = true;
}

void CameraTile::UpdatePresent(bool present) {
    BaseTile::UpdatePresent(present);
    if (LOV) LOV->set_LOVPermDisable(!present);
}

void CameraTile::Destory() {
    BaseTile::Destory();
    if (LOV) LOV->Delete();
    LOV = nullptr;
}

void CameraTile::Reset() {
    BaseTile::Reset();
    if (!LOV) return;
    LOV->set_LOVDisabled(-1);
    // The cone is switched on here whatever the era; the next UpdatePresent turns it off again in
    // the past.
    LOV->set_LOVPermDisable(false);
    LOV->Recalc = true;
}

const engine::PropertyTable& CameraTile::propertyTable() const {
    static const engine::PropertyTable table(BaseTile::propertyTable(), {
        engine::valueReadOnlyField("LOV", &CameraTile::LOV),
    });
    return table;
}

} // namespace game
