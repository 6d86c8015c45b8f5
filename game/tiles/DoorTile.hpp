#pragma once
// A door of the level map: 75 x 75 pixels (three by three cells), drawn from
// a sprite map per era cut from the sheets' region (0, 75, 225, 150) in
// 75-pixel frames: (0, 0) closed blue, (1, 0) closed red, (2, 0) open,
// (0, 1) teleport. It keeps its kind ("Blue" exit, "Red" locked,
// "Teleport"), shows its frame, plays the opening and closing sounds and
// answers its interaction circle (radius 50) and win circle (radius 1 at the
// centre). What happens at those circles is the level's business.
//
// Members by name: writing IsOpen opens or closes the door (with its sound), writing
// DoorType runs setDoor in the door's era; the two sprite maps are read only (made by
// LoadMaps, shown by the era and framed by the door's state).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/tiles/BaseTile.hpp"

namespace engine::graphics {
class Spritemap;
}

namespace platform {
class BitmapData;
}

namespace game {

struct SheetSpan;

class DoorTile : public BaseTile {
    EF_CLASS(DoorTile, "game.tiles.DoorTile")
    // The values of DoorType: the exit door, the door a key opens, a teleport door.
    static constexpr const char* BLUE = "Blue";
    static constexpr const char* RED = "Red";
    static constexpr const char* TELEPORT = "Teleport";

    explicit DoorTile(bool LoadMap = true, int maxTileSize = 25, int tileSheetColumn = 0, int tileSheetRow = 0,
                      int mapRow = 0, int mapColumn = 0, int width = 75, int height = 75);

    std::shared_ptr<engine::graphics::Spritemap> PastSpriteMap;
    std::shared_ptr<engine::graphics::Spritemap> PresentSpriteMap;
    bool IsOpen = false;
    std::string DoorType;
    // Where a teleport door sends the player (pixels).
    std::optional<platform::Point> TeleportLocation;

    // Sets the kind and its frame and shows the sprite map of `present`,
    // whatever the era flags say.
    virtual void setDoor(const std::string& type, bool present);
    // Plays "DoorClose" when open; the frame of a teleport door stays.
    virtual void CloseDoor();
    // Plays "DoorOpen" when closed; shows the open frame.
    virtual void OpenDoor();
    virtual std::vector<CircleModel> GetWinCircleHitBox() const;
    void UpdatePresent(bool present) override;
    void LoadMaps(bool load) override;
    void Destory() override;

    const engine::PropertyTable& propertyTable() const override;

    // The door frames of one sheet: its region (0, 75, 225, 150) on a
    // transparent bitmap (left transparent when the sheet is missing).
    static std::shared_ptr<platform::BitmapData> CutFrames(const std::string& sheet);

private:
    // Shows the frame of one of the sheet's door pictures (SheetCells::ExitDoor, ...).
    void _showPicture(const SheetSpan& picture);
};

} // namespace game
