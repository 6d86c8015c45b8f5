// Map building: the play field, its grid objects and lists, from the level's TMX map.
//
// The kind of object a platform-layer cell makes follows from its sheet cell (column,
// row) in "Sheet.png" / "Sheet2.png" (both have one layout), or from its sheet row in
// "Characters.png", as the table in game/tiles/SheetCells.hpp says.

#include "game/play/BaseLevel.hpp"

#include "engine/Scene.hpp"
#include "game/foundation/Constants.hpp"
#include "game/play/EnemyContainer.hpp"
#include "game/play/EnemyController.hpp"
#include "game/play/EnemyModel.hpp"
#include "game/play/EnemyView.hpp"
#include "game/play/LineOfViewModel.hpp"
#include "game/play/MainCharacterModel.hpp"
#include "game/tiles/BackgroundCollab.hpp"
#include "game/tiles/CameraTile.hpp"
#include "game/tiles/DataLoadedFromTiles.hpp"
#include "game/tiles/DoorTile.hpp"
#include "game/tiles/MovingPlatform.hpp"
#include "game/tiles/PlatformTile.hpp"
#include "game/tiles/SheetCells.hpp"
#include "tmx/TiledError.hpp"

namespace game {

namespace {

// These are the tile-set names GetTileSet looks up, so the map must name its sets exactly like
// this.
const char* const PresentSheet = "Sheet.png";
const char* const PastSheet = "Sheet2.png";
const char* const CharactersSheet = "Characters.png";

// The two era sheets of a map and the lookup of a cell in them.
struct EraSheets {
    // Null when the map has no tile set of that name, and the same holds for past.
    const CustomLevelTiles* present;
    const CustomLevelTiles* past;

    explicit EraSheets(const DataLoadedFromTiles& tiles)
        : present(tiles.GetTileSet(PresentSheet)), past(tiles.GetTileSet(PastSheet)) {}

    // The cell's sheet cell (Col -1: in neither sheet) and its start era.
    TileInfo lookup(std::int32_t gid, bool allowBoth, bool levelPresent, bool& startPresent) const {
        // Col -1 means the cell was not found. The present sheet takes priority over the past one.
        // startPresent changes only when allowBoth is set, and otherwise keeps the level's era. A
        // gid of 0, or no present sheet at all, always gives Col -1.
        TileInfo info;
        info.Col = -1;
        startPresent = levelPresent;
        if (!present || gid == 0) return info;
        info = present->GetColumnRow(gid);
        if (info.Col >= 0) {
            if (allowBoth) startPresent = true;
            return info;
        }
        if (!past) return info;
        // The past sheet can also return Col -1, and callers check for it.
        info = past->GetColumnRow(gid);
        if (allowBoth) startPresent = false;
        return info;
    }

    // A cell outside the present sheet means nothing without the past sheet.
    void requirePast(std::int32_t gid) const {
        // Throws only when the present sheet exists, the past sheet is missing and the cell is
        // non-empty. Callers use it after lookup has failed.
        if (present && !past && gid != 0)
            throw tmx::TiledError("Cell value " + std::to_string(static_cast<std::uint32_t>(gid)) +
                                  " lies outside \"Sheet.png\" and the map has no \"Sheet2.png\" tile set.");
    }
};

// Gives the code stored in PlatformMap, where -1 marks an empty cell. UP_ONLY is tested first, so
// a tile that is both up-only and see-through gets 2.
int platformCode(const PlatformTile& tile) {
    if (tile.PlatformType == PlatformTile::UP_ONLY) return 2;
    if (tile.SeeThrough) return 3;
    return 1;
}

} // namespace

bool BaseLevel::ContainsMovingPlatform(int column, int row) const {
    // The point coordinates are compared exactly with the integer column and row.
    for (const platform::Point& p : MovingPlatLoc)
        if (p.x == column && p.y == row) return true;
    return false;
}

// Resets the level's lists and counters, and takes the map size from the Background layer. It
// paints both backgrounds, then builds the three platform layers, and finalizes the three pictures
// only after every addImage call.
void BaseLevel::GeneratePlatformFromXml(const DataLoadedFromTiles& tiles, const std::string& /*layerId*/) {
    // Without the era swap the era pictures are drawn only if something shows them.
    Background1 = std::make_shared<BackgroundCollab>(!EnableEpochflip);
    Background2 = std::make_shared<BackgroundCollab>(!EnableEpochflip);
    StaticPlatforms = std::make_shared<BackgroundCollab>(!EnableEpochflip);
    Enemies.clear();
    BackgroundTiles.clear();
    PlatformTiles.clear();
    Doors.clear();
    MiscTiles.clear();
    Cameras.clear();
    InteractiveObjects.clear();
    // Resetting these counters makes InteractNumber start at 0 for each build, so the popup lists
    // index from 0.
    TeleportNum = CameraNum = LockNum = 0;

    const EraSheets sheets(tiles);
    const tmx::TiledLayer& background = tiles.RequireLayer("Background");
    const tmx::TiledLayer& background2 = tiles.RequireLayer("Background2");
    const tmx::TiledLayer& platforms = tiles.RequireLayer("Platforms");
    const tmx::TiledLayer& platformsPresent = tiles.RequireLayer("PlatformsPresent");
    const tmx::TiledLayer& platformsPast = tiles.RequireLayer("PlatformsPast");

    // The map size comes from the Background layer alone, and the grids, MaxX and MaxY all follow
    // from it. For example, 40 columns give MaxX = 40 × MAX_TILE_SIZE.
    MAP_ROWS = background.height;
    MAP_COLUMNS = background.width;
    MaxX = static_cast<double>(MAP_COLUMNS) * MAX_TILE_SIZE;
    MaxY = static_cast<double>(MAP_ROWS) * MAX_TILE_SIZE;

    // Every grid cell starts at -1, meaning empty. CharacterMap is a copy of the same shape.
    PlatformMap.assign(static_cast<std::size_t>(MAP_ROWS), std::vector<std::int32_t>(static_cast<std::size_t>(MAP_COLUMNS), -1));
    CharacterMap = PlatformMap;
    PlatformMapTiles.assign(static_cast<std::size_t>(MAP_ROWS),
                            std::vector<std::vector<std::shared_ptr<PlatformTile>>>(static_cast<std::size_t>(MAP_COLUMNS)));

    // Cells found in neither era sheet are skipped after requirePast, which throws when the past
    // sheet is missing. lookup sets the era each image starts in.
    auto paintBackground = [&](const tmx::TiledLayer& layer, BackgroundCollab& into) {
        if (!layer.tiles) return;
        for (std::size_t row = 0; row < layer.tiles->size(); ++row) {
            const auto& cells = (*layer.tiles)[row];
            for (std::size_t column = 0; column < cells.size(); ++column) {
                bool startPresent = true;
                const TileInfo info = sheets.lookup(cells[column], AllowBothTiles, Present, startPresent);
                if (info.Col < 0) {
                    sheets.requirePast(cells[column]);
                    continue;
                }
                into.addImage(static_cast<double>(column) * MAX_TILE_SIZE, static_cast<double>(row) * MAX_TILE_SIZE,
                              info, startPresent, true, true);
            }
        }
    };
    paintBackground(background, *Background1);
    paintBackground(background2, *Background2);

    // Cells with gid 0 are skipped. The two flags give the era flags of the tiles the layer makes.
    auto buildLayer = [&](const tmx::TiledLayer& layer, bool present, bool past) {
        if (!layer.tiles) return;
        for (std::size_t row = 0; row < layer.tiles->size(); ++row) {
            const auto& cells = (*layer.tiles)[row];
            for (std::size_t column = 0; column < cells.size(); ++column)
                if (cells[column] != 0)
                    GetPlatformTiles(cells[column], tiles, present, past, static_cast<int>(column),
                                     static_cast<int>(row));
        }
    };
    // Order matters. A cell filled in several layers gets one tile per layer in PlatformMapTiles,
    // and PlatformMap keeps the code of the last layer, so Platforms wins.
    buildLayer(platformsPresent, true, false);
    buildLayer(platformsPast, false, true);
    buildLayer(platforms, true, true);

    Background1->FinalizeImage();
    Background2->FinalizeImage();
    StaticPlatforms->FinalizeImage();
    Background1->set_layer(Constants::BackgroundLayer1);
    Background2->set_layer(Constants::BackgroundLayer2);
    // StaticPlatforms is drawn one layer above the foreground tiles.
    StaticPlatforms->set_layer(Constants::ForegroundLayer + 1);
    Area->add(Background1);
    Area->add(Background2);
    Area->add(StaticPlatforms);
}

// Turns one map cell into its game object, chosen by the kind its sheet cell has in SheetCells.
// Cells in neither era sheet are tried as characters.
void BaseLevel::GetPlatformTiles(std::int32_t gid, const DataLoadedFromTiles& tiles, bool present, bool past,
                                 int column, int row) {
    // These lists are emptied for every cell, so after the build they start empty and
    // setPopupEntry grows them again on demand.
    TeleportActive.clear();
    CameraActive.clear();
    LockActive.clear();

    const EraSheets sheets(tiles);
    bool start = true;
    const TileInfo info = sheets.lookup(gid, AllowBothTiles, Present, start);
    const double x = static_cast<double>(column) * MAX_TILE_SIZE;
    const double y = static_cast<double>(row) * MAX_TILE_SIZE;

    if (info.Col < 0) {
        // When the gid is neither an era-sheet cell nor a character, requirePast decides whether
        // that is an error.
        if (!buildCharacter(gid, tiles, column, row, start)) sheets.requirePast(gid);
        return;
    }
    const SheetSpan* span = SheetCells::spanAt(info.Col, info.Row);
    // A sheet cell not listed in the table counts as a solid platform.
    const CellKind kind = span ? span->kind : CellKind::Solid;
    // Only the origin cell of a picture makes the door. The other cells of its picture fall
    // through to the isPicture branch and make nothing.
    const bool pictureOrigin = span && span->isOrigin(info.Col, info.Row);

    auto place = [&](TileModel& t) {
        t.set_setX(x);
        t.set_setY(y);
    };
    // Placed and framed, with the era flags given (usually the layer's).
    auto placeAndFrame = [&](BaseTile& t, bool presentFlag, bool pastFlag) {
        place(t);
        t.setFrame(info, true);
        t.PresentEnabled = presentFlag;
        t.PastEnabled = pastFlag;
    };
    // Added to the scene and showing its start era.
    auto show = [&](const std::shared_ptr<BaseTile>& t) {
        Area->add(t);
        t->UpdatePresent(start);
    };
    // Returns a reference to this cell in either grid, so it can be written to directly.
    auto inCell = [&](auto& grid) -> auto& {
        return grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    };
    auto enterInGrid = [&](const std::shared_ptr<PlatformTile>& t) {
        inCell(PlatformMapTiles).push_back(t);
        // The code comes from the tile just entered, so a later tile in the same cell overwrites
        // it.
        inCell(PlatformMap) = platformCode(*t);
    };

    // The door starts in the era that lookup chose for it.
    if ((kind == CellKind::ExitDoor || kind == CellKind::RedDoor) && pictureOrigin) {
        auto door = std::make_shared<DoorTile>();
        door->setDoor(kind == CellKind::ExitDoor ? DoorTile::BLUE : DoorTile::RED, start);
        place(*door);
        Area->add(door);
        Doors.push_back(door);
        door->set_layer(Constants::ForegroundLayer);
        InteractiveObjects.push_back(door);
        attachExitDoor(*door);
    } else if (kind == CellKind::Teleport && pictureOrigin) {
        auto door = std::make_shared<DoorTile>();
        door->set_layer(Constants::ForegroundLayer);
        InteractiveObjects.push_back(door);
        door->setDoor(DoorTile::TELEPORT, start);
        // Numbered in build order, which matches the index it uses in TeleportActive.
        door->InteractNumber = TeleportNum;
        // The destination is set before the callbacks are attached, which read it only when used.
        SetTeleportLocation(door, column, row);
        TeleportNum += 1;
        attachTeleport(*door);
        place(*door);
        Area->add(door);
        Doors.push_back(door);
    } else if (SheetCells::isPicture(kind)) {
        // The rest of a door's 3 x 3 picture, or the open door's, which is only a frame.
    } else if (kind == CellKind::Lock) {
        // Locks exist in both eras whatever the layer. They enter the grid so they block like
        // platforms until LockComplete empties their cells.
        auto lock = Constants::AddPlat();
        lock->set_layer(Constants::ForegroundLayer);
        PlatformTiles.push_back(lock);
        placeAndFrame(*lock, true, true);
        show(lock);
        enterInGrid(lock);
        SetPickLocation(lock, column, row);
    } else if (kind == CellKind::Decoration) {
        auto tile = Constants::AddPlat();
        tile->set_layer(Constants::ForegroundLayer);
        MiscTiles.push_back(tile);
        placeAndFrame(*tile, present, past);
        show(tile);
    } else if (kind == CellKind::EraSwitch) {
        auto eraSwitch = Constants::AddPlat();
        eraSwitch->set_layer(Constants::ForegroundLayer);
        MiscTiles.push_back(eraSwitch);
        placeAndFrame(*eraSwitch, present, past);
        show(eraSwitch);
        // The small interact radius means the player must nearly reach the switch.
        eraSwitch->InteractSize = 12.5;
        InteractiveObjects.push_back(eraSwitch);
        attachEraSwitch(*eraSwitch);
    } else if (kind == CellKind::RedKey) {
        auto key = Constants::AddPlat();
        key->set_layer(Constants::ForegroundLayer);
        MiscTiles.push_back(key);
        placeAndFrame(*key, present, false); // keys exist only in the present
        show(key);
        key->InteractSize = 12.5;
        InteractiveObjects.push_back(key);
        SetRedKey(key, column, row);
        attachKey(*key, start);
    } else if (kind == CellKind::CameraDownLeft || kind == CellKind::CameraDownRight) {
        auto camera = Constants::AddCamera();
        Cameras.push_back(camera);
        camera->set_layer(Constants::ForegroundLayer);
        // Cameras, like keys, exist only in the present. The line of view is a separate scene
        // object, added beside the camera.
        placeAndFrame(*camera, present, false);
        Area->add(camera);
        if (camera->LOV) Area->add(camera->LOV);
        camera->UpdatePresent(start);
    } else if (kind == CellKind::Terminal) {
        auto terminal = Constants::AddPlat();
        terminal->set_layer(Constants::ForegroundLayer);
        MiscTiles.push_back(terminal);
        // The terminal is numbered from CameraNum, which matches its index in CameraActive.
        SetCameraLocation(terminal, column, row);
        terminal->InteractNumber = CameraNum;
        terminal->InteractSize = 12.5;
        CameraNum += 1;
        InteractiveObjects.push_back(terminal);
        attachTerminal(*terminal);
        placeAndFrame(*terminal, present, past);
        show(terminal);
    } else if (ContainsMovingPlatform(column, row)) {
        auto platform = std::make_shared<MovingPlatform>(PlatformTile::NORMAL);
        MovingPlatforms.push_back(platform);
        SetMovPath(platform, column, row);
        platform->set_layer(Constants::ForegroundLayer - 1);
        placeAndFrame(*platform, present, past);
        show(platform);
    } else {
        // Drawn only through the pre-rendered StaticPlatforms picture.
        auto tile = std::make_shared<PlatformTile>(PlatformTile::NORMAL);
        PlatformTiles.push_back(tile);
        tile->set_layer(Constants::ForegroundLayer);
        placeAndFrame(*tile, present, past);
        // Only the model is set to its start era here. The image added below carries its own era
        // flags.
        tile->UpdatePresent(start);
        enterInGrid(tile);
        StaticPlatforms->addImage(x, y, info, start, past, present);
    }
}

// Returns true for any gid in the Characters sheet, even rows it ignores, and false otherwise,
// which leaves the error check to the caller.
bool BaseLevel::buildCharacter(std::int32_t gid, const DataLoadedFromTiles& tiles, int column, int row,
                               bool start) {
    const CustomLevelTiles* characters = tiles.GetTileSet(CharactersSheet);
    if (!characters) return false;
    const TileInfo info = characters->GetColumnRow(gid);
    if (info.Col < 0) return false;
    const double x = static_cast<double>(column) * MAX_TILE_SIZE;
    const double y = static_cast<double>(row - 1) * MAX_TILE_SIZE; // two cells tall: one cell higher
    // The player cell only moves the existing PlayerModel, and does nothing if there is none.
    if (info.Row == SheetCells::characterRow(CharacterKind::Player)) {
        if (PlayerModel) {
            PlayerModel->set_setX(x);
            PlayerModel->set_setY(y);
        }
        return true;
    }
    // Rows above the first guard row, other than the player row, and rows past the sheet's
    // character rows are taken as handled but make nothing.
    if (info.Row < SheetCells::characterRow(CharacterKind::Guard) || info.Row >= SheetCells::CharacterRows) return true;
    auto guard = Constants::AddEnemy();
    // The robot and agent rows choose their types, and any other guard row makes a plain guard.
    guard->EnemyType = info.Row == SheetCells::characterRow(CharacterKind::RobotGuard) ? EnemyModel::ROBOT
                       : info.Row == SheetCells::characterRow(CharacterKind::FbiGuard) ? EnemyModel::FBI
                                                                                     : EnemyModel::PLAIN;
    guard->set_setX(x);
    guard->set_setY(y);
    auto container = std::make_shared<EnemyContainer>(guard);
    Enemies.push_back(container);
    container->Controller = std::make_shared<EnemyController>(guard);
    // The guard borrows the level's PlatformMap together with the level's lifetime handle, so the
    // map is not owned by the guard.
    guard->borrowPlatformMap(&PlatformMap, lifetime());
    container->View = std::make_shared<EnemyView>(guard, container->Controller, PlayerModel);
    Area->add(guard);
    SecurityGuardText(guard, column, row);
    guard->updatePresent(start);
    // Gravity is set last, after the guard has been given its start era.
    guard->gravity_Vy = 0.98;
    return true;
}

} // namespace game
