/*
 * Builds the level's doors: the door block of a sheet is cut once into a 225 x 150 bitmap of 3 by
 * 2 frames and shared by every door, and each door wraps it in its own sprite map for each era.
 * setDoor records the kind, shows that kind's frame on both sprite maps and makes the given era's
 * map the graphic. OpenDoor and CloseDoor play a sound only when the state changes, then switch
 * the frame. The member table sends writes of IsOpen and DoorType through these methods. After
 * Destory the sprite maps are null and frame changes do nothing.
 */
#include "game/tiles/DoorTile.hpp"

#include <map>

#include "engine/Core.hpp"
#include "engine/PropertyTable.hpp"
#include "engine/graphics/Spritemap.hpp"
#include "engine/graphics/atlas/TileAtlas.hpp"
#include "game/foundation/ComputedMember.hpp"
#include "game/foundation/Constants.hpp"
#include "game/foundation/SoundPlayer.hpp"
#include "game/tiles/SheetCells.hpp"
#include "platform/Assets.hpp"
#include "platform/BitmapData.hpp"

namespace game {

namespace {

// 75 / 25 gives 3 sheet cells per door side, the step between door pictures on the sheet.
constexpr int DoorSize = 75;
constexpr int DoorCells = DoorSize / SheetCells::CellSize;

// The door pictures are cut as one block of 3 by 2 frames from the exit door's cell.
constexpr int frameColumn(const SheetSpan& picture) {
    // The picture's column within the cut block, counted in doors: OpenDoor at column 6 gives (6 -
    // 0) / 3 = 2.
    return (picture.column - SheetCells::ExitDoor.column) / DoorCells;
}
// Likewise for rows: Teleport at row 6 gives (6 - 3) / 3 = 1.
constexpr int frameRow(const SheetSpan& picture) { return (picture.row - SheetCells::ExitDoor.row) / DoorCells; }
// Moving a door picture in SheetCells outside the 3 by 2 block stops the build here.
static_assert(frameColumn(SheetCells::OpenDoor) < 3 && frameRow(SheetCells::Teleport) < 2 &&
                  frameRow(SheetCells::ExitDoor) == 0 && frameColumn(SheetCells::ExitDoor) == 0,
              "every door picture lies in the cut block");

// The door frames of one sheet, cut once and shared by every door: in the batched
// render mode each new picture would register a texture atlas of its own that lives
// for the whole run. Cut again when the asset cache hands out another sheet.
engine::graphics::SpritemapSource sharedFrames(const std::string& sheet) {
    // The weak pointer records which sheet bitmap the frames were cut from without keeping that
    // bitmap alive.
    struct Frames {
        std::weak_ptr<platform::BitmapData> sheet;
        std::shared_ptr<platform::BitmapData> bitmap;
        std::shared_ptr<engine::graphics::atlas::TileAtlas> tiles;
    };
    // Keyed by sheet path; it lives for the whole program.
    static std::map<std::string, Frames> cache;
    const auto source = platform::Assets::getBitmapData(sheet);
    Frames& frames = cache[sheet];
    // Cuts the frames on first use, or again when the asset registry now returns a different
    // bitmap than the one they were cut from. The atlas is dropped so it is rebuilt over the new
    // cut.
    if (!frames.bitmap || frames.sheet.lock() != source) {
        frames.sheet = source;
        frames.bitmap = DoorTile::CutFrames(sheet);
        frames.tiles.reset();
    }
    // Only the HARDWARE render mode uses an atlas; every other mode draws from the shared bitmap
    // directly.
    if (engine::Core::get_renderMode() != engine::RenderMode::HARDWARE) return frames.bitmap;
    if (!frames.tiles)
        frames.tiles = std::make_shared<engine::graphics::atlas::TileAtlas>(frames.bitmap, DoorSize, DoorSize);
    return frames.tiles;
}

} // namespace

std::shared_ptr<platform::BitmapData> DoorTile::CutFrames(const std::string& sheet) {
    // Transparent 225 x 150 bitmap; the copy starts at ExitDoor's cell (0, 3), that is pixels (0,
    // 75).
    auto frames = engine::Core::createBitmap(3 * DoorSize, 2 * DoorSize, true, 0);
    if (auto source = platform::Assets::getBitmapData(sheet))
        frames->copyPixels(*source,
                           platform::Rectangle(SheetCells::ExitDoor.column * SheetCells::CellSize,
                                               SheetCells::ExitDoor.row * SheetCells::CellSize, 3 * DoorSize, 2 * DoorSize),
                           platform::Point(0, 0), true);
    return frames;
}

DoorTile::DoorTile(bool loadMap, int maxTileSize, int tileSheetColumn_, int tileSheetRow_, int mapRow, int mapColumn,
                   int width_, int height_)
    : BaseTile(loadMap, maxTileSize, tileSheetColumn_, tileSheetRow_, mapRow, mapColumn, width_, height_) {
    LoadMaps(LoadMap);
    set_layer(9);
    InteractSize = 50;
    IsOpen = false;
    DispatchUpdate = false;
}

// Each door gets its own two Spritemap objects, so each keeps its own frame, over the shared frame
// source.
void DoorTile::LoadMaps(bool load) {
    if (!load) return;
    PresentSpriteMap = std::make_shared<engine::graphics::Spritemap>(sharedFrames("assets/Sheet.png"), DoorSize, DoorSize);
    PastSpriteMap = std::make_shared<engine::graphics::Spritemap>(sharedFrames("assets/Sheet2.png"), DoorSize, DoorSize);
}

// The same frame goes on both era maps, so switching era keeps the door's picture.
void DoorTile::_showPicture(const SheetSpan& picture) {
    if (PresentSpriteMap) PresentSpriteMap->setFrame(frameColumn(picture), frameRow(picture));
    if (PastSpriteMap) PastSpriteMap->setFrame(frameColumn(picture), frameRow(picture));
}

// A type other than the three kinds is still stored, but the frame shown stays as it was.
void DoorTile::setDoor(const std::string& type, bool present) {
    DoorType = type;
    if (type == BLUE) _showPicture(SheetCells::ExitDoor);
    else if (type == RED) _showPicture(SheetCells::RedDoor);
    else if (type == TELEPORT) _showPicture(SheetCells::Teleport);
    Present = present;
    set_graphic(present ? PresentSpriteMap : PastSpriteMap);
}

void DoorTile::OpenDoor() {
    // The sound plays only on the closed-to-open change; a repeated call is silent but shows the
    // open frame again.
    if (!IsOpen && Constants::SoundPlay) Constants::SoundPlay->playSound(SoundPlayer::DOOR_OPEN);
    IsOpen = true;
    _showPicture(SheetCells::OpenDoor);
}

void DoorTile::CloseDoor() {
    // Silent when already closed. A teleport door, or a door of an unknown kind, keeps the frame
    // it shows.
    if (IsOpen && Constants::SoundPlay) Constants::SoundPlay->playSound(SoundPlayer::DOOR_CLOSE);
    IsOpen = false;
    if (DoorType == BLUE) _showPicture(SheetCells::ExitDoor);
    else if (DoorType == RED) _showPicture(SheetCells::RedDoor);
}

void DoorTile::UpdatePresent(bool present) { _showEra(present, PresentSpriteMap, PastSpriteMap); }

std::vector<CircleModel> DoorTile::GetWinCircleHitBox() const {
    // Both centre offsets use width: a 75-pixel door at (100, 200) gives a radius-1 circle at
    // (137.5, 237.5).
    return {CircleModel{1.0, get_xPos() + width * 0.5, get_yPos() + width * 0.5}};
}

void DoorTile::Destory() {
    // The frames stay in the shared cache; only this door's sprite maps are released.
    BaseTile::Destory();
    PresentSpriteMap = nullptr;
    PastSpriteMap = nullptr;
}

const engine::PropertyTable& DoorTile::propertyTable() const {
    using T = DoorTile;
    static const engine::PropertyTable table(BaseTile::propertyTable(), {
        engine::valueReadOnlyField("PastSpriteMap", &T::PastSpriteMap),
        engine::valueReadOnlyField("PresentSpriteMap", &T::PresentSpriteMap),
        computedMember<T, bool>(
            "IsOpen", [](const T& d) { return d.IsOpen; },
            [](T& d, bool open) { open ? d.OpenDoor() : d.CloseDoor(); }),
        computedMember<T, std::string>(
            "DoorType", [](const T& d) { return d.DoorType; },
            [](T& d, std::string type) {
                // setDoor puts back the kind's closed frame, so an open door gets the open frame
                // again next, and UpdatePresent then reapplies its era.
                d.setDoor(type, d.Present);
                if (d.IsOpen) d._showPicture(SheetCells::OpenDoor);
                d.UpdatePresent(d.Present);
            }),
        engine::valueField("TeleportLocation", &T::TeleportLocation),
    });
    return table;
}

} // namespace game
