/*
 * Implements the era tile. The constructor sets the completion counters and era flags, runs the
 * LoadMaps hook and turns off change and update dispatch. setFrame stores a sheet cell, LoadImage
 * cuts that cell from both era sheets, and UpdatePresent hands both pictures to _showEra, which
 * records the era and shows one picture or none. Writes by name to Present or to either picture go
 * through UpdatePresent.
 */
#include "game/tiles/BaseTile.hpp"

#include "engine/PropertyTable.hpp"
#include "engine/graphics/Image.hpp"
#include "game/foundation/ComputedMember.hpp"
#include "platform/Rectangle.hpp"

namespace game {

BaseTile::BaseTile(bool loadMap, int maxTileSize, int tileSheetColumn_, int tileSheetRow_, int mapRow, int mapColumn,
                   int width_, int height_)
    : TileModel(maxTileSize, tileSheetColumn_, tileSheetRow_, mapRow, mapColumn, width_, height_) {
    PercentComplete = 0;
    LoadMap = loadMap;
    TotalComplete = 100;
    PastEnabled = true;
    PresentEnabled = true;
    // A virtual call made from the constructor reaches BaseTile's own LoadMaps even while a
    // subclass is being built, because the subclass part does not exist yet.
    LoadMaps(LoadMap);
    // Set after TileModel's constructor has run, so these values replace any it gave.
    DispatchChange = false;
    DispatchUpdate = false;
}

void BaseTile::setFrame(const TileInfo& info, bool present) {
    // Col and Row must be stored before LoadImage, which cuts the cell from them; UpdatePresent
    // runs last so the fresh images are the ones shown.
    Col = info.Col;
    Row = info.Row;
    LoadImage();
    UpdatePresent(present);
}

void BaseTile::LoadImage() {
    // With LoadMap false the previous images are kept, and setFrame still shows whichever of them
    // the era selects.
    if (!LoadMap) return;
    // For Col 3, Row 2 the cell is the 25 x 25 square at (75, 50), the same square on both sheets.
    const platform::Rectangle cell(Col * SheetCell, Row * SheetCell, SheetCell, SheetCell);
    PresentMap = std::make_shared<engine::graphics::Image>(std::string("assets/Sheet.png"),
                                                           std::make_shared<platform::Rectangle>(cell));
    PastMap = std::make_shared<engine::graphics::Image>(std::string("assets/Sheet2.png"),
                                                        std::make_shared<platform::Rectangle>(cell));
}

void BaseTile::UpdatePresent(bool present) { _showEra(present, PresentMap, PastMap); }

void BaseTile::_showEra(bool present, std::shared_ptr<engine::Graphic> presentGraphic,
                        std::shared_ptr<engine::Graphic> pastGraphic) {
    Present = present;
    // Cleared first so that an era the tile is disabled in leaves no graphic: present false with
    // PastEnabled false shows nothing, though Present still records false.
    set_graphic(nullptr);
    if (present && PresentEnabled) set_graphic(std::move(presentGraphic));
    else if (!present && PastEnabled) set_graphic(std::move(pastGraphic));
}

void BaseTile::update() {
    if (Override) TileModel::update();
}

void BaseTile::Reset() {
    TileModel::Reset();
    PercentComplete = 0;
    InteractNumber = -1;
    TotalComplete = 100;
    Finished = false;
}

void BaseTile::Destory() {
    PresentMap = nullptr;
    PastMap = nullptr;
}

const engine::PropertyTable& BaseTile::propertyTable() const {
    using T = BaseTile;
    using engine::field;
    using Picture = std::shared_ptr<engine::graphics::Image>;
    auto picture = [](const char* name, Picture T::*era) {
        return computedMember<T, Picture>(
            name, [era](const T& t) { return t.*era; },
            [era](T& t, Picture image) {
                t.*era = std::move(image);
                t.UpdatePresent(t.Present);
            });
    };
    static const engine::PropertyTable table(TileModel::propertyTable(), {
        field("LoadMap", &T::LoadMap),
        field("Override", &T::Override),
        field("Finished", &T::Finished),
        field("TotalComplete", &T::TotalComplete),
        field("PercentComplete", &T::PercentComplete),
        engine::valueField("InfoPoint", &T::InfoPoint),
        field("InteractNumber", &T::InteractNumber),
        engine::readOnlyField("Col", &T::Col),
        engine::readOnlyField("Row", &T::Row),
        picture("PastMap", &T::PastMap),
        picture("PresentMap", &T::PresentMap),
        computedMember<T, bool>(
            "Present", [](const T& t) { return t.Present; }, [](T& t, bool present) { t.UpdatePresent(present); }),
    });
    return table;
}

} // namespace game
