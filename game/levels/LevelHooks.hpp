#pragma once
// The work the level classes' hooks share: each level keeps its own tables
// (LevelLinks.hpp) and forwards its hook to one of these, so a level's source
// holds only its data.
//
// The link operations act only on the cells their table lists; any other call
// leaves the object unchanged, which is how a level ignores the objects that
// are not its own.

#include "game/levels/LevelLinks.hpp"
#include "platform/Point.hpp"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Entity;
}

namespace engine::graphics {
class Text;
}

namespace game {

class BaseLevel;
class BaseTile;
class DataLoadedFromTiles;
class DoorTile;
class MovingPlatform;
class PlatformTile;
class TypingText;

class LevelHooks {
public:
    LevelHooks() = delete;

    // The asset path of a level's map: "assets/Level<number>.tmx".
    static std::string mapPath(int number);
    // That map, loaded; the loader's errors (a missing or malformed map) pass
    // through unchanged.
    static std::shared_ptr<DataLoadedFromTiles> loadMap(int number);

    // A key at a listed cell gets the cell of the door it opens as InfoPoint.
    static void linkKey(BaseTile& key, int column, int row, std::span<const KeyLink> keys);
    // A teleport door at a listed cell gets its destination.
    static void linkTeleport(DoorTile& door, int column, int row, std::span<const TeleportLink> doors);
    // A lock at a listed cell takes the level's next lock number and becomes a
    // lock-pick spot opening its column from row - 1 to row + 1.
    static void linkLock(BaseLevel& level, const std::shared_ptr<PlatformTile>& lock, int column, int row,
                         std::span<const LockCell> locks);
    // The cells of the paths, in table order (the level's MovingPlatLoc).
    static std::vector<platform::Point> platformCells(std::span<const PlatformPath> paths);
    // A platform at a listed cell gets its axis, a speed of one pixel per step
    // forward and its turning points.
    static void setPath(MovingPlatform& platform, int column, int row, std::span<const PlatformPath> paths);

    // Makes the texts in table order: position, delay and era flag set, those
    // shown from the start added to the play scene; every one is appended to
    // the level's AddedText. Returns the texts made, in order. Each is laid out
    // clear of the HUD's icons (keepClearOfHud).
    static std::vector<std::shared_ptr<TypingText>> addTexts(BaseLevel& level, std::span<const StoryText> texts);
    // Pixels kept free between a story text and the HUD's icons (the glow around
    // the letters takes about half).
    static constexpr double HudMargin = 10;
    // A story text whose whole box, once typed, would reach under the HUD's icons
    // at the top right (or within HudMargin of them) is moved left on its line to
    // end HudMargin before them; one too wide for that goes below them instead.
    // Any other text stays where its table puts it.
    static void keepClearOfHud(TypingText& text);
    // The keyboard glyph of a help text: the key's letter in the help font,
    // 21 by 20 pixels, size 19, with a black glow.
    static std::shared_ptr<engine::graphics::Text> keyGlyph(const std::string& key);
    // Gives a help text its keyboard glyph, centred at (75, 11), and the
    // controller action whose button replaces it while a pad is in use.
    static void setHelpGlyph(TypingText& text, const std::string& key, const std::string& buttonType);

    // The level's platform tiles standing on (column, row) (their position
    // over the cell size, truncated), in list order; usually one, none when
    // the map has no platform there.
    static std::vector<std::shared_ptr<PlatformTile>> platformsAt(const BaseLevel& level, int column, int row);
    // Whether the entity is in the level's play scene.
    static bool inPlayScene(const BaseLevel& level, const engine::Entity& entity);
};

} // namespace game
