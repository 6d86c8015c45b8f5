/*
 * Shared helpers behind the level hooks. Each link function looks its cell up in a level's table
 * with find and, on a match, writes the table's data into the tile. addTexts builds the story
 * texts, places each one through keepClearOfHud and registers it with the level. The remaining
 * helpers build help-key glyphs and answer cell and scene queries against the level's lists.
 */
#include "game/levels/LevelHooks.hpp"

#include "engine/Scene.hpp"
#include "engine/graphics/Text.hpp"
#include "game/foundation/TypingText.hpp"
#include "game/play/BaseLevel.hpp"
#include "game/tiles/DataLoadedFromTiles.hpp"
#include "game/tiles/DoorTile.hpp"
#include "game/tiles/MovingPlatform.hpp"
#include "game/tiles/PlatformTile.hpp"
#include "platform/GlowFilter.hpp"

#include <algorithm>

namespace game {

namespace {

// A linear search for the first link at (column, row). If a table lists the same cell twice, only
// the first entry ever applies; an empty table gives null.
template <class Link>
const Link* find(std::span<const Link> links, int column, int row) {
    auto at = std::find_if(links.begin(), links.end(),
                           [&](const Link& link) { return link.column == column && link.row == row; });
    return at == links.end() ? nullptr : &*at;
}

} // namespace

std::string LevelHooks::mapPath(int number) { return "assets/Level" + std::to_string(number) + ".tmx"; }

std::shared_ptr<DataLoadedFromTiles> LevelHooks::loadMap(int number) {
    return std::make_shared<DataLoadedFromTiles>(mapPath(number));
}

void LevelHooks::linkKey(BaseTile& key, int column, int row, std::span<const KeyLink> keys) {
    if (const KeyLink* link = find(keys, column, row)) key.InfoPoint = platform::Point(link->doorColumn, link->doorRow);
}

void LevelHooks::linkTeleport(DoorTile& door, int column, int row, std::span<const TeleportLink> doors) {
    if (const TeleportLink* link = find(doors, column, row)) door.TeleportLocation = platform::Point(link->x, link->y);
}

void LevelHooks::linkLock(BaseLevel& level, const std::shared_ptr<PlatformTile>& lock, int column, int row,
                          std::span<const LockCell> locks) {
    // A null tile or an unlisted cell returns before LockNum is touched, so only listed locks use
    // numbers. The post-increment gives the first lock the level's current value.
    if (!lock || !find(locks, column, row)) return;
    lock->InteractNumber = level.LockNum++;
    lock->InteractSize = 12.5;
    const double x = column;
    // Three picking cells in the lock's column: a lock at (26, 19) gives (26, 18), (26, 19) and
    // (26, 20).
    level.SetPicking(lock, {{x, double(row - 1)}, {x, double(row)}, {x, double(row + 1)}});
}

std::vector<platform::Point> LevelHooks::platformCells(std::span<const PlatformPath> paths) {
    std::vector<platform::Point> cells;
    cells.reserve(paths.size());
    for (const PlatformPath& path : paths) cells.emplace_back(path.column, path.row);
    return cells;
}

void LevelHooks::setPath(MovingPlatform& platform, int column, int row, std::span<const PlatformPath> paths) {
    const PlatformPath* path = find(paths, column, row);
    if (!path) return;
    // The horizontal branch zeroes the vertical motion; the vertical branch leaves the x fields as
    // the platform had them.
    if (path->horizontal) {
        platform.GoesOffX = true;
        platform.SpeedVX = 1;
        platform.set_vx(1);
        platform.GoesOffY = false;
        platform.SpeedVY = 0;
        platform.set_vy(0);
        platform.MoveStart = platform::Point(path->moveStart, 0);
        platform.MoveEnd = platform::Point(path->moveEnd, 0);
    } else {
        platform.GoesOffY = true;
        platform.SpeedVY = 1;
        platform.set_vy(1);
        platform.MoveStart = platform::Point(0, path->moveStart);
        platform.MoveEnd = platform::Point(0, path->moveEnd);
    }
}

std::vector<std::shared_ptr<TypingText>> LevelHooks::addTexts(BaseLevel& level, std::span<const StoryText> texts) {
    std::vector<std::shared_ptr<TypingText>> made;
    made.reserve(texts.size());
    for (const StoryText& line : texts) {
        auto text = std::make_shared<TypingText>(std::string(line.text));
        text->set_x(line.x);
        text->set_y(line.y);
        keepClearOfHud(*text);
        text->TimeDelay = line.timeDelay;
        // Both sets both flags, Past clears only PresentEnabled, and Present clears only
        // PastEnabled.
        text->PresentEnabled = line.era != TextEra::Past;
        text->PastEnabled = line.era != TextEra::Present;
        // Without a play scene nothing is shown yet, but the text is still kept in AddedText and
        // returned.
        if (line.shownAtStart && level.Area) level.Area->add(text);
        level.AddedText.push_back(text);
        made.push_back(std::move(text));
    }
    return made;
}

void LevelHooks::keepClearOfHud(TypingText& text) {
    const platform::Point size = text.typedSize();
    // The test uses the size the text will have once fully typed, so a box that would grow into
    // the icons is caught before it types.
    const bool underIcons = text.get_x() + size.x + HudMargin > BaseLevel::HudIconsLeft &&
                            text.get_y() < BaseLevel::HudIconsHeight + HudMargin && text.get_y() + size.y > 0;
    if (!underIcons) return;
    // For example, a box 300 wide moves to x = HudIconsLeft - 310. If that is negative, it keeps
    // its x and drops to y = HudIconsHeight + 10.
    const double left = BaseLevel::HudIconsLeft - HudMargin - size.x;
    if (left >= 0) text.set_x(left);
    else text.set_y(BaseLevel::HudIconsHeight + HudMargin);
}

std::shared_ptr<engine::graphics::Text> LevelHooks::keyGlyph(const std::string& key) {
    engine::graphics::TextOptions options;
    options.size = 19;
    options.font = std::string("assets/Chunkfive") + ".ttf";
    options.filters = platform::FilterList{std::make_shared<platform::GlowFilter>(0x000000, 1, 5, 5, 2, 2)};
    return std::make_shared<engine::graphics::Text>(key, 0, 0, 21, 20, options);
}

void LevelHooks::setHelpGlyph(TypingText& text, const std::string& key, const std::string& buttonType) {
    text.Center = platform::Point(75, 11);
    text.DefaultSpecialGraphic = keyGlyph(key);
    text.updateButton(text.DefaultSpecialGraphic);
    text.ButtonType = buttonType;
}

std::vector<std::shared_ptr<PlatformTile>> LevelHooks::platformsAt(const BaseLevel& level, int column, int row) {
    // Tile positions are divided by the cell size and truncated: with a size of 25, a tile at x =
    // 490 falls in column 19.
    const double size = level.MAX_TILE_SIZE;
    std::vector<std::shared_ptr<PlatformTile>> found;
    for (const auto& tile : level.PlatformTiles)
        if (tile && static_cast<int>(tile->get_x() / size) == column && static_cast<int>(tile->get_y() / size) == row)
            found.push_back(tile);
    return found;
}

bool LevelHooks::inPlayScene(const BaseLevel& level, const engine::Entity& entity) {
    // False when the level has no play scene, even if the entity is in some other scene.
    return level.Area && entity.get_scene() == level.Area.get();
}

} // namespace game
