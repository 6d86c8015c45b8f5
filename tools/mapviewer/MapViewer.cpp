/*
 * Loads a TMX level map and builds a scene that shows it. The two background layers and the plain
 * platform cells go into three BackgroundCollab pictures, while doors, cameras, pieces and moving
 * platforms become scene objects kept in one list per kind. init reads the file, finds the two
 * tile sheets, makes the scene current and calls build. build walks the layers and hands each
 * platform cell to buildCell, which picks an object by the cell's kind; lookup gives every cell
 * its sheet frame and the current era. swapEra flips _present and pushes it to every picture and
 * list, and preRender redraws camera view cones only when they ask for it.
 */
#include "tools/mapviewer/MapViewer.hpp"

#include <exception>

#include "engine/Core.hpp"
#include "engine/Scene.hpp"
#include "game/foundation/Constants.hpp"
#include "game/play/LineOfViewModel.hpp"
#include "game/tiles/DoorTile.hpp"
#include "game/tiles/PlatformTile.hpp"
#include "game/tiles/SheetCells.hpp"
#include "platform/AssetLibrary.hpp"
#include "platform/KeyboardEvent.hpp"
#include "platform/Stage.hpp"
#include "tmx/TiledError.hpp"

namespace mapviewer {

using engine::Core;
using game::Constants;

namespace {

// The listener in init reacts to this key code alone and ignores every other key.
constexpr int kKeyZ = 90;
// Size of a map cell in pixels: a tile at column 12, row 16 is placed at x 300, y 400.
constexpr int Cell = 25;

// Reads the whole map through the asset library into a string. When the read fails it throws a
// TiledError that names the path and the library's reason, or says the file does not exist when no
// reason came back.
std::string readFile(const std::string& path) {
    std::string reason;
    auto bytes = platform::AssetLibrary::readFile(path, &reason);
    if (!bytes)
        throw tmx::TiledError("Cannot open map file '" + path + "': it " + (reason.empty() ? "does not exist" : reason) +
                              ".");
    return std::string(bytes->begin(), bytes->end());
}

} // namespace

// Only stores the path and the paths; nothing is loaded until init.
MapViewer::MapViewer(std::string mapPath, std::vector<MovingPath> paths)
    : engine::Engine(800, 600, 30, true), _mapPath(std::move(mapPath)), _paths(std::move(paths)) {}

// The key listener captures this, so it is taken off the stage before the viewer goes; an id of 0
// means init never added one.
MapViewer::~MapViewer() {
    if (Core::stage && _keys) Core::stage->removeEventListener(_keys);
}

void MapViewer::init() {
    // Read outside the try: its TiledError already names the path, which the catch below would
    // otherwise prefix a second time.
    const std::string text = readFile(_mapPath);
    try {
        // Any std::exception from parsing, sheet lookup or building is rethrown below as a
        // TiledError prefixed with the map path.
        _level = game::DataLoadedFromTiles::fromText(text);
        // Either sheet may be missing from the map; lookup checks both pointers before use.
        _presentSheet = _level->GetTileSet("Sheet.png");
        _pastSheet = _level->GetTileSet("Sheet2.png");
        _scene = std::make_shared<engine::Scene>();
        // The scene is made current before build, which adds every object to it.
        Core::set_scene(_scene);
        build();
    } catch (const std::exception& e) {
        // The map's reader does not know the file it reads.
        throw tmx::TiledError(_mapPath + ": " + e.what());
    }
    // Without a stage there is no key input, but swapEra can still be called directly, as the
    // headless screenshot does.
    if (Core::stage)
        _keys = Core::stage->addEventListener<platform::KeyboardEvent>(
            platform::KeyboardEvent::KEY_DOWN, [this](platform::KeyboardEvent& e) {
                if (e.keyCode == kKeyZ) swapEra();
            });
}

// A cell is looked up in the present sheet, then in the past sheet; every
// object starts in the level's era, whichever sheet its cell came from.
game::TileInfo MapViewer::lookup(std::int32_t gid, bool& startPresent) const {
    // Col -1 marks a gid that no sheet knows; every caller skips such cells.
    game::TileInfo info;
    info.Col = -1;
    if (_presentSheet) info = _presentSheet->GetColumnRow(gid);
    // The past sheet is tried only when the present sheet exists and did not know the gid.
    if (info.Col < 0 && _presentSheet && _pastSheet) info = _pastSheet->GetColumnRow(gid);
    startPresent = _present;
    return info;
}

void MapViewer::build() {
    _background1 = std::make_shared<game::BackgroundCollab>();
    _background2 = std::make_shared<game::BackgroundCollab>();
    _static = std::make_shared<game::BackgroundCollab>();
    // Each background layer gets its own picture, and its cells are added with both trailing flags
    // true, unlike platform cells, which pass their layer's era flags.
    const std::pair<const char*, std::shared_ptr<game::BackgroundCollab>> backgrounds[] = {
        {"Background", _background1}, {"Background2", _background2}};
    for (const auto& [name, collab] : backgrounds) {
        const tmx::TiledLayer& layer = _level->RequireLayer(name);
        // Rows and columns of the layer's gid grid become pixel positions through Cell; cells that
        // lookup cannot find are skipped.
        for (std::size_t row = 0; row < layer.tiles->size(); ++row)
            for (std::size_t column = 0; column < (*layer.tiles)[row].size(); ++column) {
                bool startPresent = true;
                const game::TileInfo info = lookup((*layer.tiles)[row][column], startPresent);
                if (info.Col >= 0) collab->addImage(column * Cell, row * Cell, info, startPresent, true, true);
            }
    }
    // Each platform layer carries the eras its cells belong to: PlatformsPresent only the present,
    // PlatformsPast only the past, Platforms both.
    const std::tuple<const char*, bool, bool> platforms[] = {
        {"PlatformsPresent", true, false}, {"PlatformsPast", false, true}, {"Platforms", true, true}};
    for (const auto& [name, present, past] : platforms) {
        const tmx::TiledLayer& layer = _level->RequireLayer(name);
        for (std::size_t row = 0; row < layer.tiles->size(); ++row)
            for (std::size_t column = 0; column < (*layer.tiles)[row].size(); ++column)
                buildCell((*layer.tiles)[row][column], present, past, static_cast<int>(column), static_cast<int>(row));
    }
    // Finalized only after every platform cell is built, because buildCell may still add images to
    // _static.
    _background1->FinalizeImage();
    _background2->FinalizeImage();
    _static->FinalizeImage();
    _background1->set_layer(Constants::BackgroundLayer1);
    _background2->set_layer(Constants::BackgroundLayer2);
    // Plain platform cells are drawn above the doors and pieces at ForegroundLayer, and above the
    // moving platforms one layer below that.
    _static->set_layer(Constants::ForegroundLayer + 1);
    _scene->add(_background1);
    _scene->add(_background2);
    _scene->add(_static);

    engine::graphics::TextOptions options;
    options.font = "assets/Chunkfive.ttf";
    options.size = 18;
    options.color = 0xFFFFFF;
    // Made last and empty; showStatus fills it, so it must exist before the first showStatus or
    // swapEra.
    _status = std::make_shared<engine::graphics::Text>("", 0, 0, 0, 0, options);
    _scene->addGraphic(_status, 0, 10, 6);
    showStatus();
}

// Turns one platform-layer cell into at most one object. The checks run in order and the first
// match returns, so a door, picture, camera or piece cell never becomes a moving platform even
// when a path names its cell.
void MapViewer::buildCell(std::int32_t gid, bool present, bool past, int column, int row) {
    bool startPresent = true;
    const game::TileInfo info = lookup(gid, startPresent);
    if (info.Col < 0) return;
    const game::SheetSpan* span = game::SheetCells::spanAt(info.Col, info.Row);
    // A cell outside every sheet span counts as Solid.
    const game::CellKind kind = span ? span->kind : game::CellKind::Solid;
    // Only a span's origin cell makes a door, so a door picture several cells wide gives one
    // DoorTile; its other cells go on to the later checks.
    if (span && span->isOrigin(info.Col, info.Row) &&
        (kind == game::CellKind::ExitDoor || kind == game::CellKind::RedDoor || kind == game::CellKind::Teleport)) {
        auto door = std::make_shared<game::DoorTile>();
        // Teleport maps to TELEPORT, ExitDoor to BLUE and RedDoor to RED; the door gets only the
        // starting era, not the layer's era flags.
        door->setDoor(kind == game::CellKind::Teleport  ? game::DoorTile::TELEPORT
                      : kind == game::CellKind::ExitDoor ? game::DoorTile::BLUE
                                                         : game::DoorTile::RED,
                      startPresent);
        door->set_setX(column * Cell);
        door->set_setY(row * Cell);
        door->set_layer(Constants::ForegroundLayer);
        _scene->add(door);
        _doors.push_back(door);
        return;
    }
    if (game::SheetCells::isPicture(kind)) return;
    if (kind == game::CellKind::CameraDownLeft || kind == game::CellKind::CameraDownRight) {
        auto camera = std::make_shared<game::CameraTile>();
        camera->set_layer(Constants::ForegroundLayer);
        camera->set_setX(column * Cell);
        camera->set_setY(row * Cell);
        camera->setFrame(info, true);
        camera->PresentEnabled = present;
        // Cameras are never enabled in the past, whatever layer they sit on.
        camera->PastEnabled = false;
        _scene->add(camera);
        // The view cone is a separate scene object; preRender redraws it whenever it sets Recalc.
        _scene->add(camera->LOV);
        camera->UpdatePresent(startPresent);
        _cameras.push_back(camera);
        return;
    }
    if (kind == game::CellKind::Lock || kind == game::CellKind::Decoration || kind == game::CellKind::EraSwitch ||
        kind == game::CellKind::RedKey || kind == game::CellKind::Terminal) {
        auto piece = std::make_shared<game::PlatformTile>(game::PlatformTile::NORMAL);
        piece->set_layer(Constants::ForegroundLayer);
        piece->set_setX(column * Cell);
        piece->set_setY(row * Cell);
        piece->setFrame(info, true);
        // Locks stand in both eras; keys only in the present.
        piece->PresentEnabled = present || kind == game::CellKind::Lock;
        // Example: a RedKey on Platforms (present and past) is enabled in the present only, and a
        // Lock on PlatformsPast is enabled in both eras.
        piece->PastEnabled = (past && kind != game::CellKind::RedKey) || kind == game::CellKind::Lock;
        _scene->add(piece);
        piece->UpdatePresent(startPresent);
        _pieces.push_back(piece);
        return;
    }
    // The first path whose cell matches makes the platform, and later paths for the same cell are
    // ignored. A path on an empty cell makes nothing.
    for (const MovingPath& path : _paths) {
        if (path.column != column || path.row != row) continue;
        auto platform = std::make_shared<game::MovingPlatform>();
        platform->set_setX(column * Cell);
        platform->set_setY(row * Cell);
        // MoveEnd and MoveStart keep the cell's other coordinate: for path 12,16,y,1,300,400 the
        // platform sits at (300, 400), turns at y 300 and y 400, and starts at 1 pixel a step.
        const double x = column * Cell, y = row * Cell;
        if (path.axis == 'x') {
            platform->GoesOffX = true;
            platform->SpeedVX = path.speed;
            platform->MoveEnd = platform::Point(path.end, y);
            platform->MoveStart = platform::Point(path.start, y);
            platform->set_vx(path.speed);
        } else {
            platform->GoesOffY = true;
            platform->SpeedVY = path.speed;
            platform->MoveEnd = platform::Point(x, path.end);
            platform->MoveStart = platform::Point(x, path.start);
            platform->set_vy(path.speed);
        }
        platform->set_layer(Constants::ForegroundLayer - 1);
        platform->setFrame(info, true);
        platform->PresentEnabled = present;
        platform->PastEnabled = past;
        _scene->add(platform);
        platform->UpdatePresent(startPresent);
        _moving.push_back(platform);
        return;
    }
    // Anything else is a plain tile baked into the static picture, with its layer's era flags.
    _static->addImage(column * Cell, row * Cell, info, startPresent, past, present);
}

void MapViewer::swapEra() {
    // Every group below must hear the new era, or its objects keep showing the old one.
    _present = !_present;
    for (const auto& collab : {_background1, _background2, _static}) collab->updatePresent(_present);
    for (const auto& door : _doors) door->UpdatePresent(_present);
    for (const auto& camera : _cameras) camera->UpdatePresent(_present);
    for (const auto& piece : _pieces) piece->UpdatePresent(_present);
    for (const auto& platform : _moving) platform->UpdatePresent(_present);
    showStatus();
}

void MapViewer::preRender() {
    for (const auto& camera : _cameras) {
        // Cones are redrawn only when flagged, and the flag is cleared so later frames skip them
        // until it is set again.
        if (!camera->LOV || !camera->LOV->Recalc) continue;
        camera->LOV->UpdateGraphic();
        camera->LOV->Recalc = false;
    }
}

void MapViewer::showStatus() {
    // Gives for example "maps/one.tmx  -  past  (Z swaps the era)".
    _status->set_text(_mapPath + "  -  " + (_present ? "present" : "past") + "  (Z swaps the era)");
}

} // namespace mapviewer
