// Lint over the level maps of the run-time tree (assets/Level1.tmx ..
// assets/Level40.tmx and assets/test2.tmx): the map's frame (size, layers,
// tile sets, no flipped cells), and every cell a level's code relies on.
// The per-level needs are listed below; the level classes must agree.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/tiles/DataLoadedFromTiles.hpp"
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

// What a level's code needs of its map.
struct Needs {
    int level;
    Cell start;
    bool present;           // starts in the present
    Win win;
    std::vector<Key> keys;
    std::vector<Cell> teleports;
    std::vector<Cell> locks;  // the lock cell; the door is the column above and below it
    std::vector<Moving> moving;
    std::string defaults;     // the base level's cell-bound defaults that act: K (key), T (teleports), L (lock)
};

std::vector<Moving> operator+(std::vector<Moving> a, const std::vector<Moving>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<Moving> lift(std::initializer_list<int> columns, int r, int lo, int hi) {
    std::vector<Moving> out;
    for (int c : columns) out.push_back({{c, r}, 'y', lo, hi});
    return out;
}

std::vector<Moving> ferry(std::initializer_list<int> columns, int r, int lo, int hi) {
    std::vector<Moving> out;
    int offset = 0;
    for (int c : columns) {
        out.push_back({{c, r}, 'x', lo + offset, hi + offset});
        offset += 25;
    }
    return out;
}

void PrintTo(const Needs& n, std::ostream* os) { *os << "Level" << n.level; }

const Win R = Win::RightEdge, Lf = Win::LeftEdge, D = Win::Door, Q = Win::Ending;

const std::vector<Needs>& allNeeds() {
    static const std::vector<Needs> needs = {
        {1, {20, 19}, true, R, {}, {}, {}, {}, "KTL"},
        {2, {0, 19}, true, R, {}, {}, {}, {}, "KTL"},
        {3, {0, 19}, true, R, {}, {}, {}, {}, "KTL"},
        {4, {0, 19}, false, R, {}, {}, {}, {}, "KTL"},
        {5, {0, 19}, false, R, {}, {}, {}, {}, "KTL"},
        {6, {15, 19}, false, R, {}, {}, {}, {}, "KTL"},
        {7, {0, 19}, true, D, {}, {}, {}, {}, "KTL"},
        {8, {0, 19}, true, D, {{{15, 10}, {3, 9}}}, {}, {}, {}, "TL"},
        {9, {0, 19}, true, D, {{{28, 10}, {4, 3}}}, {}, {}, {}, "TL"},
        {10, {0, 4}, true, D, {}, {}, {}, {}, "KTL"},
        {11, {31, 19}, true, D, {{{13, 11}, {15, 18}}}, {}, {{6, 19}, {22, 11}}, {}, "T"},
        {12, {0, 19}, true, R, {}, {{17, 8}, {17, 17}}, {{8, 19}}, {}, "K"},
        {13, {0, 8}, true, D, {{{13, 4}, {3, 15}}}, {{3, 3}, {25, 18}}, {{23, 4}}, {}, ""},
        {14, {31, 19}, true, D, {}, {{6, 13}, {25, 12}}, {{4, 19}},
         lift({12, 13}, 16, 400, 500) + ferry({12, 13, 14}, 9, 150, 475) + lift({27, 28}, 16, 225, 400), "K"},
        {15, {31, 19}, true, D, {{{23, 13}, {3, 18}}}, {}, {{26, 19}}, lift({27, 28, 29}, 21, 375, 525), "T"},
        {16, {31, 19}, true, D, {{{10, 19}, {24, 3}}}, {}, {}, lift({8, 9, 10, 11, 12}, 22, 125, 550), "TL"},
        {17, {31, 19}, true, D, {{{14, 12}, {27, 11}}}, {}, {{11, 12}, {17, 12}}, {}, "T"},
        {18, {31, 19}, true, D, {{{29, 9}, {15, 3}}}, {}, {},
         lift({6, 7, 8}, 6, 150, 300) + lift({11, 12}, 11, 150, 275) + lift({11, 12}, 16, 400, 500) +
             lift({16, 17}, 16, 275, 400) + lift({21, 22}, 11, 150, 275) + lift({26, 27}, 6, 150, 275),
         "TL"},
        {19, {31, 19}, true, D, {{{23, 12}, {22, 16}}}, {{2, 11}, {16, 3}}, {},
         ferry({6, 7, 8}, 14, 150, 275) + ferry({18, 19, 20}, 14, 450, 575), "L"},
        {20, {31, 19}, true, D, {}, {{13, 4}, {25, 4}}, {{20, 20}}, {}, "K"},
        {21, {31, 19}, true, D, {}, {{9, 4}, {25, 4}}, {}, {}, "KL"},
        {22, {31, 19}, true, D, {{{15, 16}, {26, 11}}}, {{14, 9}, {26, 18}}, {{22, 10}}, {}, ""},
        {23, {31, 19}, true, D, {{{14, 8}, {21, 2}}}, {{9, 4}, {25, 4}}, {{26, 19}},
         ferry({3, 4, 5, 6}, 14, 75, 675) + ferry({18, 19, 20, 21}, 18, 125, 450), ""},
        {24, {31, 19}, true, D, {{{12, 13}, {27, 7}}}, {}, {}, lift({23, 24, 25}, 10, 250, 475), "TL"},
        {25, {31, 19}, true, D, {{{12, 16}, {3, 5}}}, {{6, 18}, {23, 18}}, {}, lift({24, 25}, 10, 250, 300), "L"},
        {26, {31, 19}, true, D, {{{23, 20}, {2, 20}}}, {{6, 18}, {23, 18}}, {}, {}, "L"},
        {27, {31, 19}, true, D, {{{28, 19}, {1, 2}}}, {{10, 18}, {27, 2}}, {}, lift({6, 7, 8}, 21, 150, 525), "L"},
        {28, {31, 19}, true, D, {{{23, 20}, {2, 20}}}, {{6, 18}, {23, 18}}, {},
         lift({8, 9}, 21, 375, 525) + lift({22, 23}, 13, 225, 325), "L"},
        {29, {31, 19}, true, D, {{{28, 3}, {13, 18}}}, {{6, 2}, {21, 13}}, {}, {}, "L"},
        {30, {31, 19}, true, D, {{{28, 2}, {2, 13}}}, {{2, 2}, {2, 18}}, {}, {}, "L"},
        {31, {31, 19}, true, D, {}, {}, {},
         lift({1, 2}, 12, 300, 400) + ferry({5, 6}, 7, 125, 225) + lift({1, 2}, 3, 75, 175) +
             lift({13, 14}, 7, 175, 300) + lift({22, 23, 26, 27}, 11, 275, 375),
         "KTL"},
        {32, {31, 19}, true, D, {{{29, 2}, {9, 10}}}, {{19, 18}, {19, 1}}, {}, lift({29, 30}, 12, 125, 300), "L"},
        {33, {31, 19}, true, D, {{{21, 3}, {28, 9}}}, {{27, 15}, {12, 2}}, {}, {}, "L"},
        {34, {31, 19}, true, D, {{{16, 3}, {26, 18}}}, {}, {}, {}, "TL"},
        {35, {28, 2}, true, Lf, {}, {{23, 14}, {2, 2}}, {},
         ferry({6, 7, 8}, 5, 150, 325) + ferry({24, 25, 26}, 5, 425, 600), "KL"},
        {36, {31, 19}, true, Lf, {}, {{8, 6}, {23, 2}}, {}, {}, "KL"},
        {37, {31, 19}, true, Lf, {}, {}, {{15, 7}}, {}, "KT"},
        {38, {31, 19}, true, Lf, {}, {}, {}, {}, "KTL"},
        {39, {31, 19}, true, Lf, {}, {}, {}, {}, "KTL"},
        {40, {31, 19}, true, Q, {}, {}, {}, {}, "KTL"},
    };
    return needs;
}

// The base level's cell-bound defaults.
const Key kDefaultKey{{10, 10}, {27, 15}};
const std::vector<Cell> kDefaultTeleports{{6, 8}, {27, 10}};
const Cell kDefaultLock{6, 19};

enum class Sheet { None, Present, Past, Characters };

struct SheetCell {
    Sheet sheet = Sheet::None;
    int col = 0, row = 0;
    bool is(int c, int r) const { return (sheet == Sheet::Present || sheet == Sheet::Past) && col == c && row == r; }
};

bool between(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Sheet cells that build an object without collision (doors, key, switch, terminal, cameras, decoration).
bool passable(const SheetCell& s) {
    if (s.sheet == Sheet::None || s.sheet == Sheet::Characters) return true;
    const int c = s.col, r = s.row;
    if (c == 9 && r == 3) return false;  // lock cell
    if (between(c, 0, 8) && between(r, 3, 5)) return true;
    if (between(c, 0, 2) && between(r, 6, 8)) return true;
    if ((c == 7 || c == 8) && r == 2) return true;
    if (c == 9 && (r == 4 || r == 5)) return true;
    if (c == 10 && r == 3) return true;
    if ((c == 13 && (r == 2 || r == 3)) || (c == 6 && r == 2) || (c == 11 && r == 3)) return true;
    if (between(c, 14, 15) && between(r, 3, 4)) return true;
    return false;
}

bool oneWay(const SheetCell& s) {
    if (s.sheet != Sheet::Present && s.sheet != Sheet::Past) return false;
    return (between(s.col, 7, 10) && s.row == 0) || (s.col == 6 && s.row == 1) || (between(s.col, 0, 5) && s.row == 2);
}

const char* const kPlatformLayers[] = {"Platforms", "PlatformsPresent", "PlatformsPast"};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One map of the run-time tree, with its cells looked up the way the level does.
class LevelMap {
public:
    explicit LevelMap(const std::string& path) {
        const std::string text = readFile(path);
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

    // The platform layers holding sheet cell (col, row) at (c, r).
    std::vector<std::string> layersWith(int c, int r, int col, int row) const {
        std::vector<std::string> out;
        for (const char* layer : kPlatformLayers)
            if (at(layer, c, r).is(col, row)) out.push_back(layer);
        return out;
    }

    bool has(int c, int r, int col, int row) const { return !layersWith(c, r, col, row).empty(); }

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
    for (int i = 1; i <= 40; ++i) out.push_back(mapPath(i));
    out.push_back("assets/test2.tmx");
    return out;
}

INSTANTIATE_TEST_SUITE_P(AllMaps, MapFrame, ::testing::ValuesIn(allMaps()), [](const auto& p) {
    std::string name = p.param.substr(7);
    return name.substr(0, name.find('.'));
});

// ---- what each level's code names --------------------------------------------

class LevelCells : public ::testing::TestWithParam<Needs> {};

TEST_P(LevelCells, NamedCellsHoldTheirSheetCells) {
    const Needs& n = GetParam();
    const LevelMap map(mapPath(n.level));

    for (const Key& k : n.keys) {
        const auto layers = map.layersWith(k.key.c, k.key.r, 7, 2);
        EXPECT_FALSE(layers.empty()) << "no key at " << where(k.key.c, k.key.r);
        for (const auto& layer : layers) EXPECT_NE(layer, "PlatformsPast") << "a key on the past layer is dead";
        EXPECT_TRUE(map.has(k.door.c, k.door.r, 3, 3)) << "no red door at " << where(k.door.c, k.door.r);
    }
    for (const Cell& t : n.teleports)
        EXPECT_TRUE(map.has(t.c, t.r, 0, 6)) << "no teleport door at " << where(t.c, t.r);
    for (const Cell& l : n.locks)
        for (int dr = -1; dr <= 1; ++dr)
            EXPECT_TRUE(map.has(l.c, l.r + dr, 9, 3)) << "no lock cell at " << where(l.c, l.r + dr);

    for (const Moving& m : n.moving) {
        int painted = 0;
        for (const char* layer : kPlatformLayers) {
            const SheetCell s = map.at(layer, m.cell.c, m.cell.r);
            if (s.sheet == Sheet::None) continue;
            ++painted;
            EXPECT_TRUE(oneWay(s)) << "moving platform " << where(m.cell.c, m.cell.r) << " on " << layer
                                   << " is not a one-way cell: it would not carry the player";
        }
        EXPECT_EQ(painted, 1) << "moving platform " << where(m.cell.c, m.cell.r) << " must be painted once";
    }
    // Paths stay clear of static collision cells (other moving cells excepted).
    auto isMoving = [&](int c, int r) {
        for (const Moving& m : n.moving)
            if (m.cell == Cell{c, r}) return true;
        return false;
    };
    for (const Moving& m : n.moving) {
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
            for (int c = 0; c < kColumns; ++c) blue = blue || map.has(c, r, 0, 3);
        const bool defaultKeyDoor = n.defaults.find('K') != std::string::npos && map.has(10, 10, 7, 2) &&
                                    map.has(kDefaultKey.door.c, kDefaultKey.door.r, 3, 3);
        EXPECT_TRUE(blue || defaultKeyDoor) << "a door level without an exit door";
    }
}

TEST_P(LevelCells, NoStrayKeysTeleportsLocksOrStartCells) {
    const Needs& n = GetParam();
    const LevelMap map(mapPath(n.level));
    auto has = [&](char code) { return n.defaults.find(code) != std::string::npos; };
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            const Cell cell{c, r};
            if (map.has(c, r, 7, 2)) {
                bool known = has('K') && cell == kDefaultKey.key;
                for (const Key& k : n.keys) known = known || k.key == cell;
                EXPECT_TRUE(known) << "a key at " << where(c, r) << " that the level does not know";
            }
            if (map.has(c, r, 0, 6)) {
                bool known = false;
                for (const Cell& t : n.teleports) known = known || t == cell;
                if (has('T'))
                    for (const Cell& t : kDefaultTeleports) known = known || t == cell;
                EXPECT_TRUE(known) << "a teleport door at " << where(c, r) << " that the level does not know";
            }
            if (map.has(c, r, 9, 3)) {
                bool known = false;
                for (const Cell& l : n.locks) known = known || (l.c == c && std::abs(l.r - r) <= 1);
                if (has('L')) known = known || (c == kDefaultLock.c && std::abs(kDefaultLock.r - r) <= 1);
                EXPECT_TRUE(known) << "a lock cell at " << where(c, r) << " outside every lock the level knows";
            }
            for (const char* layer : kPlatformLayers) {
                const SheetCell s = map.at(layer, c, r);
                EXPECT_FALSE(s.sheet == Sheet::Characters && s.row == 0)
                    << "a player start at " << where(c, r) << ": the level's code sets the start";
            }
        }
}

TEST_P(LevelCells, StartCellIsFreeAndStandsOnAFloor) {
    const Needs& n = GetParam();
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

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelCells, ::testing::ValuesIn(allNeeds()),
                         [](const auto& p) { return "Level" + std::to_string(p.param.level); });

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
    EXPECT_TRUE(guard.sheet == Sheet::Characters && guard.row == 1) << "level 8 needs its plain guard at (6,20)";

    // Level 39 forbids the swap; only an era switch can show its past text.
    const LevelMap level39(mapPath(39));
    bool eraSwitch = false;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) eraSwitch = eraSwitch || level39.has(c, r, 8, 2);
    EXPECT_TRUE(eraSwitch) << "level 39 needs an era switch";
}

} // namespace
