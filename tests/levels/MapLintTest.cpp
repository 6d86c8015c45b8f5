// Lint over the level maps of the run-time tree (assets/Level1.tmx ..
// assets/Level40.tmx and assets/test2.tmx): the map's frame (size, layers,
// tile sets, no flipped cells), and every cell a level's code relies on.
// What the code names is asked of the level classes themselves: their start
// and era, and their key, teleport, lock and moving-platform hooks called
// with a probe object on every cell. Only the win rule and the scripted
// cells are listed here.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/DefaultAssetLibrary.hpp"
#include "game/levels/LevelFactory.hpp"
#include "game/play/BaseLevel.hpp"
#include "game/tiles/DataLoadedFromTiles.hpp"
#include "game/tiles/DoorTile.hpp"
#include "game/tiles/MovingPlatform.hpp"
#include "game/tiles/PlatformTile.hpp"
#include "game/tiles/SheetCells.hpp"
#include "platform/Assets.hpp"
#include "tests/common/ReadFile.hpp"
#include "tmx/TiledMap.hpp"

namespace {

constexpr int kColumns = 32;
constexpr int kRows = 24;

struct Cell {
    int c = 0, r = 0;
    bool operator==(const Cell&) const = default;
};

struct Key { Cell key, door; };
struct Moving { Cell cell; char axis; int lo, hi; };  // lo/hi: pixels of the moving coordinate

enum class Win { RightEdge, LeftEdge, Door, Ending };

// What a level's code needs of its map, as its class answers.
struct Needs {
    int level = 0;
    Win win = Win::Door;
    Cell start;
    bool present = true;  // starts in the present
    std::vector<Key> keys, defaultKeys;  // defaultKeys: the base level's, which need no cell
    std::vector<Cell> teleports, defaultTeleports;
    std::vector<Cell> locks, defaultLocks;  // the lock cell; its door is the column above and below it
    std::vector<Moving> moving;
    std::string error;  // why the level could not be asked (its test then fails with it)
};

// The win rule of each level, 1..40: right edge, left edge, exit door, ending key.
const Win kWin[game::LevelCount] = {
    Win::RightEdge, Win::RightEdge, Win::RightEdge, Win::RightEdge, Win::RightEdge, Win::RightEdge, Win::Door,
    Win::Door,      Win::Door,      Win::Door,      Win::Door,      Win::RightEdge, Win::Door,      Win::Door,
    Win::Door,      Win::Door,      Win::Door,      Win::Door,      Win::Door,      Win::Door,      Win::Door,
    Win::Door,      Win::Door,      Win::Door,      Win::Door,      Win::Door,      Win::Door,      Win::Door,
    Win::Door,      Win::Door,      Win::Door,      Win::Door,      Win::Door,      Win::Door,      Win::LeftEdge,
    Win::LeftEdge,  Win::LeftEdge,  Win::LeftEdge,  Win::LeftEdge,  Win::Ending,
};

// Asks level `number`'s class what it needs: a fresh level, its hooks called
// with probe objects on every cell (the base level's own answer marks a default).
Needs askLevel(int number) {
    platform::Assets::setDefaultLibraryFactory([] { return std::make_shared<game::DefaultAssetLibrary>(); });
    const std::shared_ptr<game::BaseLevel> level = game::createLevel(number - 1);
    if (!level) throw std::runtime_error("no level " + std::to_string(number));
    Needs n;
    n.level = number;
    n.win = kWin[number - 1];
    n.start = {static_cast<int>(level->StartPnt.x), static_cast<int>(level->StartPnt.y)};
    n.present = level->StartInPresent;
    auto cellOf = [](const platform::Point& p) { return Cell{static_cast<int>(p.x), static_cast<int>(p.y)}; };
    // One probe of each kind, cleared before every cell; the base level's answer
    // for the same cell tells a default from the level's own need.
    auto key = std::make_shared<game::PlatformTile>(), baseKey = std::make_shared<game::PlatformTile>();
    auto door = std::make_shared<game::DoorTile>(), baseDoor = std::make_shared<game::DoorTile>();
    auto lock = std::make_shared<game::PlatformTile>(), baseLock = std::make_shared<game::PlatformTile>();
    for (int r = 0; r < 24; ++r)
        for (int c = 0; c < 32; ++c) {
            key->InfoPoint.reset();
            baseKey->InfoPoint.reset();
            level->SetRedKey(key, c, r);
            level->BaseLevel::SetRedKey(baseKey, c, r);
            if (key->InfoPoint)
                (baseKey->InfoPoint == key->InfoPoint ? n.defaultKeys : n.keys).push_back({{c, r}, cellOf(*key->InfoPoint)});

            door->TeleportLocation.reset();
            baseDoor->TeleportLocation.reset();
            level->SetTeleportLocation(door, c, r);
            level->BaseLevel::SetTeleportLocation(baseDoor, c, r);
            if (door->TeleportLocation)
                (baseDoor->TeleportLocation == door->TeleportLocation ? n.defaultTeleports : n.teleports).push_back({c, r});

            lock->InteractPassive = nullptr;
            baseLock->InteractPassive = nullptr;
            level->SetPickLocation(lock, c, r);
            level->BaseLevel::SetPickLocation(baseLock, c, r);
            if (lock->InteractPassive) (baseLock->InteractPassive ? n.defaultLocks : n.locks).push_back({c, r});
        }
    level->InitMovingPlat();
    for (const platform::Point& p : level->MovingPlatLoc) {
        auto platform = std::make_shared<game::MovingPlatform>();
        const Cell cell = cellOf(p);
        level->SetMovPath(platform, cell.c, cell.r);
        if (!platform->MoveStart || !platform->MoveEnd) throw std::runtime_error("moving platform without a path");
        const bool x = platform->GoesOffX;
        const double a = x ? platform->MoveStart->x : platform->MoveStart->y;
        const double b = x ? platform->MoveEnd->x : platform->MoveEnd->y;
        n.moving.push_back({cell, x ? 'x' : 'y', static_cast<int>(std::min(a, b)), static_cast<int>(std::max(a, b))});
    }
    return n;
}

// The needs of level `number`, asked once per run (a level that cannot be made
// carries the reason in `error`).
const Needs& needsOf(int number) {
    static std::map<int, Needs> cache;
    auto found = cache.find(number);
    if (found != cache.end()) return found->second;
    Needs n;
    try {
        n = askLevel(number);
    } catch (const std::exception& e) {
        n.level = number;
        n.error = e.what();
    }
    return cache.emplace(number, std::move(n)).first->second;
}

enum class Sheet { None, Present, Past, Characters };

struct SheetCell {
    Sheet sheet = Sheet::None;
    int col = 0, row = 0;
    // The named sheet cell (a block's top-left one) of either era sheet.
    bool is(const game::SheetSpan& cell) const {
        return (sheet == Sheet::Present || sheet == Sheet::Past) && col == cell.column && row == cell.row;
    }
    bool isCharacter(game::CharacterKind kind) const {
        return sheet == Sheet::Characters && row == game::SheetCells::characterRow(kind);
    }
};

// Sheet cells that build an object without collision (doors, key, switch, terminal, cameras, decoration).
bool passable(const SheetCell& s) {
    if (s.sheet == Sheet::None || s.sheet == Sheet::Characters) return true;
    return !game::SheetCells::collides(game::SheetCells::kindAt(s.col, s.row));
}

bool oneWay(const SheetCell& s) {
    if (s.sheet != Sheet::Present && s.sheet != Sheet::Past) return false;
    return game::SheetCells::kindAt(s.col, s.row) == game::CellKind::OneWay;
}

const char* const kPlatformLayers[] = {"Platforms", "PlatformsPresent", "PlatformsPast"};

// One map of the run-time tree, with its cells looked up the way the level does.
class LevelMap {
public:
    explicit LevelMap(const std::string& path) {
        const std::string text = testrig::readFile(path);
        if (text.empty()) throw std::runtime_error(path + " is missing or empty");
        data = std::make_unique<game::DataLoadedFromTiles>(tmx::TiledMap::fromText(text));
        _present = data->GetTileSet("Sheet.png");
        _past = data->GetTileSet("Sheet2.png");
        _characters = data->GetTileSet("Characters.png");
    }

    std::int32_t raw(const std::string& layer, int c, int r) const {
        const tmx::TiledLayer& l = data->RequireLayer(layer);
        return (*l.tiles)[r][c];
    }

    SheetCell at(const std::string& layer, int c, int r) const {
        const std::int32_t gid = raw(layer, c, r);
        SheetCell s;
        if (gid == 0) return s;
        for (const auto& [set, sheet] : {std::pair{_present, Sheet::Present}, std::pair{_past, Sheet::Past},
                                         std::pair{_characters, Sheet::Characters}}) {
            if (!set) continue;
            const game::TileInfo info = set->GetColumnRow(gid);
            if (info.Col >= 0) return SheetCell{sheet, info.Col, info.Row};
        }
        return s;
    }

    // The platform layers holding the named sheet cell at (c, r).
    std::vector<std::string> layersWith(int c, int r, const game::SheetSpan& cell) const {
        std::vector<std::string> out;
        for (const char* layer : kPlatformLayers)
            if (at(layer, c, r).is(cell)) out.push_back(layer);
        return out;
    }

    bool has(int c, int r, const game::SheetSpan& cell) const { return !layersWith(c, r, cell).empty(); }

    // A collision cell at (c, r) in the given era (moving platforms excluded by the caller).
    bool blocks(int c, int r, bool present) const {
        for (const char* layer : {"Platforms", present ? "PlatformsPresent" : "PlatformsPast"})
            if (!passable(at(layer, c, r))) return true;
        return false;
    }

    std::unique_ptr<game::DataLoadedFromTiles> data;

private:
    const game::CustomLevelTiles* _present = nullptr;
    const game::CustomLevelTiles* _past = nullptr;
    const game::CustomLevelTiles* _characters = nullptr;
};

std::string mapPath(int level) { return "assets/Level" + std::to_string(level) + ".tmx"; }

std::string where(int c, int r) { return "(" + std::to_string(c) + "," + std::to_string(r) + ")"; }

// ---- the frame of every map ------------------------------------------------

class MapFrame : public ::testing::TestWithParam<std::string> {};

TEST_P(MapFrame, SizeLayersSheetsAndNoFlippedCells) {
    const LevelMap map(GetParam());
    const tmx::TiledMap& tmx = *map.data->Data;
    EXPECT_EQ(tmx.orientation, "orthogonal");
    EXPECT_EQ(tmx.width, kColumns);
    EXPECT_EQ(tmx.height, kRows);
    EXPECT_EQ(tmx.tilewidth, 25);
    EXPECT_EQ(tmx.tileheight, 25);

    struct SheetNeed { const char* image; int tile, width, height; };
    for (const SheetNeed& need : {SheetNeed{"Sheet.png", 25, 400, 300}, SheetNeed{"Sheet2.png", 25, 400, 300},
                                  SheetNeed{"Characters.png", 50, 400, 200}}) {
        const tmx::TiledTileSet* found = nullptr;
        for (const auto& set : tmx.tilesets)
            if (!set.images.empty() && set.images.back().source == need.image) found = &set;
        ASSERT_NE(found, nullptr) << need.image;
        EXPECT_EQ(found->tilewidth, need.tile) << need.image;
        EXPECT_EQ(found->tileheight, need.tile) << need.image;
        EXPECT_EQ(found->images.back().width, need.width) << need.image;
        EXPECT_EQ(found->images.back().height, need.height) << need.image;
    }
    // The sets must not overlap: a cell names one sheet.
    for (std::size_t i = 0; i < tmx.tilesets.size(); ++i)
        for (std::size_t j = i + 1; j < tmx.tilesets.size(); ++j) {
            const auto& a = map.data->TileSetData[i];
            const auto& b = map.data->TileSetData[j];
            EXPECT_TRUE(a.MaxNumber < b.MinNumber || b.MaxNumber < a.MinNumber) << "tile sets " << i << " and " << j;
        }

    for (const char* name : {"Background", "Background2", "Platforms", "PlatformsPresent", "PlatformsPast"}) {
        const tmx::TiledLayer* layer = map.data->GetLayerByName(name);
        ASSERT_NE(layer, nullptr) << name;
        ASSERT_TRUE(layer->tiles.has_value()) << name;
        EXPECT_EQ(layer->width, kColumns) << name;
        EXPECT_EQ(layer->height, kRows) << name;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                const auto gid = static_cast<std::uint32_t>((*layer->tiles)[r][c]);
                EXPECT_EQ(gid & 0xE0000000u, 0u) << name << " " << where(c, r) << " is flipped";
            }
    }
}

std::vector<std::string> allMaps() {
    std::vector<std::string> out;
    for (int i = 1; i <= game::LevelCount; ++i) out.push_back(mapPath(i));
    out.push_back("assets/test2.tmx");
    return out;
}

INSTANTIATE_TEST_SUITE_P(AllMaps, MapFrame, ::testing::ValuesIn(allMaps()), [](const auto& p) {
    std::string name = p.param.substr(7);
    return name.substr(0, name.find('.'));
});

// ---- what each level's code names --------------------------------------------

class LevelCells : public ::testing::TestWithParam<int> {};

TEST_P(LevelCells, NamedCellsHoldTheirSheetCells) {
    const Needs& n = needsOf(GetParam());
    ASSERT_TRUE(n.error.empty()) << n.error;
    const LevelMap map(mapPath(n.level));

    for (const Key& k : n.keys) {
        const auto layers = map.layersWith(k.key.c, k.key.r, game::SheetCells::RedKey);
        EXPECT_FALSE(layers.empty()) << "no key at " << where(k.key.c, k.key.r);
        for (const auto& layer : layers) EXPECT_NE(layer, "PlatformsPast") << "a key on the past layer is dead";
        EXPECT_TRUE(map.has(k.door.c, k.door.r, game::SheetCells::RedDoor)) << "no red door at " << where(k.door.c, k.door.r);
    }
    for (const Cell& t : n.teleports)
        EXPECT_TRUE(map.has(t.c, t.r, game::SheetCells::Teleport)) << "no teleport door at " << where(t.c, t.r);
    for (const Cell& l : n.locks)
        for (int dr = -1; dr <= 1; ++dr)
            EXPECT_TRUE(map.has(l.c, l.r + dr, game::SheetCells::Lock)) << "no lock cell at " << where(l.c, l.r + dr);

    auto paintedTimes = [&](const Cell& cell) {
        int painted = 0;
        for (const char* layer : kPlatformLayers) painted += map.at(layer, cell.c, cell.r).sheet != Sheet::None;
        return painted;
    };
    for (const Moving& m : n.moving) {
        const int painted = paintedTimes(m.cell);
        for (const char* layer : kPlatformLayers) {
            const SheetCell s = map.at(layer, m.cell.c, m.cell.r);
            if (s.sheet == Sheet::None) continue;
            EXPECT_TRUE(oneWay(s)) << "moving platform " << where(m.cell.c, m.cell.r) << " on " << layer
                                   << " is not a one-way cell: it would not carry the player";
        }
        // A lift may leave out a cell whose path would cross a door frame (the
        // map-piece lint holds it to that); a cell painted twice makes two platforms.
        EXPECT_LE(painted, 1) << "moving platform " << where(m.cell.c, m.cell.r) << " must be painted once";
    }
    // Paths stay clear of static collision cells (other moving cells excepted).
    auto isMoving = [&](int c, int r) {
        for (const Moving& m : n.moving)
            if (m.cell == Cell{c, r}) return true;
        return false;
    };
    for (const Moving& m : n.moving) {
        if (paintedTimes(m.cell) == 0) continue;  // left out: nothing moves there
        const int lo = m.lo / 25, hi = m.hi / 25;
        for (int v = lo; v <= hi; ++v) {
            const int c = m.axis == 'x' ? v : m.cell.c, r = m.axis == 'y' ? v : m.cell.r;
            if (isMoving(c, r)) continue;
            EXPECT_FALSE(map.blocks(c, r, true) || map.blocks(c, r, false))
                    << "path of moving platform " << where(m.cell.c, m.cell.r) << " blocked at " << where(c, r);
        }
    }

    // The exit: keyed doors above, otherwise an exit door (or the default key's red door).
    if (n.win == Win::Door && n.keys.empty()) {
        bool blue = false;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) blue = blue || map.has(c, r, game::SheetCells::ExitDoor);
        bool defaultKeyDoor = false;
        for (const Key& k : n.defaultKeys)
            defaultKeyDoor = defaultKeyDoor || (map.has(k.key.c, k.key.r, game::SheetCells::RedKey) &&
                                                map.has(k.door.c, k.door.r, game::SheetCells::RedDoor));
        EXPECT_TRUE(blue || defaultKeyDoor) << "a door level without an exit door";
    }
}

TEST_P(LevelCells, NoStrayKeysTeleportsLocksOrStartCells) {
    const Needs& n = needsOf(GetParam());
    ASSERT_TRUE(n.error.empty()) << n.error;
    const LevelMap map(mapPath(n.level));
    auto knownCell = [](const std::vector<Cell>& a, const std::vector<Cell>& b, const Cell& cell) {
        return std::find(a.begin(), a.end(), cell) != a.end() || std::find(b.begin(), b.end(), cell) != b.end();
    };
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            const Cell cell{c, r};
            if (map.has(c, r, game::SheetCells::RedKey)) {
                bool known = false;
                for (const auto* keys : {&n.keys, &n.defaultKeys})
                    for (const Key& k : *keys) known = known || k.key == cell;
                EXPECT_TRUE(known) << "a key at " << where(c, r) << " that the level does not know";
            }
            if (map.has(c, r, game::SheetCells::Teleport)) {
                EXPECT_TRUE(knownCell(n.teleports, n.defaultTeleports, cell))
                    << "a teleport door at " << where(c, r) << " that the level does not know";
            }
            if (map.has(c, r, game::SheetCells::Lock)) {
                bool known = false;
                for (const auto* locks : {&n.locks, &n.defaultLocks})
                    for (const Cell& l : *locks) known = known || (l.c == c && std::abs(l.r - r) <= 1);
                EXPECT_TRUE(known) << "a lock cell at " << where(c, r) << " outside every lock the level knows";
            }
            for (const char* layer : kPlatformLayers) {
                const SheetCell s = map.at(layer, c, r);
                EXPECT_FALSE(s.isCharacter(game::CharacterKind::Player))
                    << "a player start at " << where(c, r) << ": the level's code sets the start";
            }
        }
}

TEST_P(LevelCells, StartCellIsFreeAndStandsOnAFloor) {
    const Needs& n = needsOf(GetParam());
    ASSERT_TRUE(n.error.empty()) << n.error;
    const LevelMap map(mapPath(n.level));
    const Cell s = n.start;
    // The player's box spans two columns unless the right wall clamps it into the last.
    const int last = std::min(s.c + 1, kColumns - 1);
    for (int c = s.c; c <= last; ++c)
        for (int r = s.r; r <= s.r + 1; ++r)
            EXPECT_FALSE(map.blocks(c, r, n.present)) << "start cell " << where(c, r) << " is not free";
    const int floorRow = s.r + 2;
    bool floor = floorRow >= kRows;
    for (int c = s.c; c <= last && !floor; ++c) floor = map.blocks(c, floorRow, n.present);
    EXPECT_TRUE(floor) << "nothing to stand on below the start " << where(s.c, s.r);
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelCells, ::testing::Range(1, game::LevelCount + 1),
                         [](const auto& p) { return "Level" + std::to_string(p.param); });

// ---- the scripted levels' own cells ---------------------------------------------

TEST(MapLint, ScriptedCells) {
    // The desk (level 8) and the hiding spot (level 38) are one-way cells the
    // player walks into in the present; level 8's guard greets from (6,20).
    struct Spot { int level; Cell cell; };
    for (const Spot& spot : {Spot{8, {19, 6}}, Spot{38, {18, 9}}}) {
        const LevelMap map(mapPath(spot.level));
        bool found = false;
        for (const char* layer : {"Platforms", "PlatformsPresent"}) found = found || oneWay(map.at(layer, spot.cell.c, spot.cell.r));
        EXPECT_TRUE(found) << "level " << spot.level << ": " << where(spot.cell.c, spot.cell.r)
                           << " must be a one-way cell present in the present";
    }
    const LevelMap level8(mapPath(8));
    const SheetCell guard = level8.at("Platforms", 6, 20);
    EXPECT_TRUE(guard.isCharacter(game::CharacterKind::Guard)) << "level 8 needs its plain guard at (6,20)";

    // Level 39 forbids the swap; only an era switch can show its past text.
    const LevelMap level39(mapPath(39));
    bool eraSwitch = false;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) eraSwitch = eraSwitch || level39.has(c, r, game::SheetCells::EraSwitch);
    EXPECT_TRUE(eraSwitch) << "level 39 needs an era switch";
}

} // namespace
