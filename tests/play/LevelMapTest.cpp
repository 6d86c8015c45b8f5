// Map building over the fixture map tests/play/data/everycell.tmx (32 x 24 cells):
//   floor of solid cells on row 21; the guards' room (floor row 5, columns 0-9; wall
//   column 9, rows 2-4) with a plain guard, an FBI guard and a Robot guard;
//   teleport doors at (6, 8) and (27, 10), the key at (10, 10), the red door at
//   (27, 15), one-way cells (14-16, 17), see-through cells (18, 17) and (19, 17), a cell
//   in both era layers at (24, 17), a past-sheet cell at (25, 17), the exit door at
//   (20, 18), the lock door (6, 18-20) with its lock at (6, 19), the hack terminal at
//   (8, 19), the era switch at (14, 20), the player's start at (1, 20); eight
//   decoration cells on row 0 (columns 10-17) and one on the past layer at (18, 0);
//   cameras on the present layer at (28, 1) and (30, 1); moving platforms at (12, 14)
//   and (13, 14).

#include "tests/play/LevelTestFixture.hpp"

#include "game/play/EnemyContainer.hpp"
#include "game/play/EnemyModel.hpp"
#include "game/tiles/BackgroundCollab.hpp"
#include "game/tiles/CameraTile.hpp"
#include "game/tiles/DoorTile.hpp"
#include "game/tiles/PlatformTile.hpp"
#include "tmx/TiledError.hpp"
#include "tests/tmx/TmxText.hpp"

using namespace leveltest;
using game::BaseLevel;

namespace {

int cellOf(double pixels) { return static_cast<int>(pixels / 25); }

} // namespace

TEST_F(LevelTest, MapBuildsEveryObjectKindInLayerOrder) {
    FixtureLevel& l = load();
    EXPECT_EQ(l.MAP_COLUMNS, 32);
    EXPECT_EQ(l.MAP_ROWS, 24);
    EXPECT_EQ(l.MaxX, 800);
    EXPECT_EQ(l.MaxY, 600);

    // Interactive objects in build order: the platform layers row by row.
    struct Interactive {
        int column, row;
        const char* kind;
    };
    const Interactive interactive[] = {{6, 8, "Teleport"}, {10, 10, "key"},  {27, 10, "Teleport"}, {27, 15, "Red"},
                                       {20, 18, "Blue"},   {6, 19, "lock"}, {8, 19, "terminal"},   {14, 20, "switch"}};
    ASSERT_EQ(l.InteractiveObjects.size(), std::size(interactive));
    for (std::size_t i = 0; i < std::size(interactive); ++i) {
        const auto& o = *l.InteractiveObjects[i];
        SCOPED_TRACE(interactive[i].kind);
        EXPECT_EQ(cellOf(o.get_xPos()), interactive[i].column);
        EXPECT_EQ(cellOf(o.get_yPos()), interactive[i].row);
        if (auto* door = dynamic_cast<const game::DoorTile*>(&o)) {
            EXPECT_EQ(door->DoorType, interactive[i].kind);
        }
        EXPECT_TRUE(o.InteractPassive) << i;
    }
    ASSERT_EQ(l.Doors.size(), 4u);
    EXPECT_EQ(l.Doors[0]->InteractNumber, 0);
    EXPECT_EQ(l.Doors[1]->InteractNumber, 1);
    EXPECT_EQ(l.Doors[0]->TeleportLocation->x, 700);
    EXPECT_EQ(l.Doors[0]->TeleportLocation->y, 275);
    EXPECT_EQ(l.Doors[1]->TeleportLocation->x, 175);
    EXPECT_EQ(l.Doors[1]->TeleportLocation->y, 225);
    EXPECT_EQ(l.TeleportNum, 2);
    EXPECT_EQ(l.CameraNum, 1);
    EXPECT_EQ(l.LockNum, 1);
    EXPECT_TRUE(l.TeleportActive.empty() && l.CameraActive.empty() && l.LockActive.empty());

    // The misc list: the past layer's decoration first, then the shared layer's cells.
    ASSERT_EQ(l.MiscTiles.size(), 12u);
    EXPECT_EQ(cellOf(l.MiscTiles[0]->get_xPos()), 18);
    EXPECT_EQ(cellOf(l.MiscTiles[9]->get_yPos()), 10);  // key
    EXPECT_EQ(l.MiscTiles[9]->InfoPoint->x, 27);
    EXPECT_EQ(l.MiscTiles[9]->InfoPoint->y, 15);
    EXPECT_EQ(cellOf(l.MiscTiles[10]->get_xPos()), 8);  // terminal
    EXPECT_EQ(l.MiscTiles[10]->InfoPoint->x, 7);
    EXPECT_EQ(cellOf(l.MiscTiles[11]->get_xPos()), 14); // era switch

    ASSERT_EQ(l.Cameras.size(), 2u);
    EXPECT_EQ(cellOf(l.Cameras[0]->get_xPos()), 28);
    EXPECT_EQ(cellOf(l.Cameras[1]->get_xPos()), 30);
    ASSERT_EQ(l.MovingPlatforms.size(), 2u);
    EXPECT_EQ(l.MovingPlatforms[0]->SpeedVX, 1);
    // Plain platforms and lock cells: 1 + 1 (era layers), 3 wall, 10 room floor,
    // 6 on row 17, 3 lock cells, 32 floor.
    EXPECT_EQ(l.PlatformTiles.size(), 56u);
    EXPECT_TRUE(l.BackgroundTiles.empty());
}

TEST_F(LevelTest, MapGridCodesAndCellLists) {
    FixtureLevel& l = load();
    struct Cell {
        int column, row, code;
        std::size_t tiles;
    };
    const Cell cells[] = {
        {0, 21, 1, 1},  {31, 21, 1, 1},  {9, 2, 1, 1},   {0, 5, 1, 1},    // solid
        {14, 17, 2, 1}, {16, 17, 2, 1},                                  // one-way
        {18, 17, 3, 1}, {19, 17, 3, 1},                                  // see-through
        {24, 17, 2, 2},                                                  // both era layers: the later code
        {25, 17, 1, 1},                                                  // past sheet, shared layer
        {6, 18, 1, 1},  {6, 19, 1, 1},   {6, 20, 1, 1},                  // lock door
        {12, 14, -1, 0}, {13, 14, -1, 0},                                // moving platforms
        {20, 18, -1, 0}, {21, 19, -1, 0}, {8, 19, -1, 0}, {10, 10, -1, 0}, // doors, terminal, key
        {28, 1, -1, 0}, {1, 20, -1, 0},  {0, 0, -1, 0},  {10, 0, -1, 0}, // camera, player, empty, decoration
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(testing::Message() << "cell " << c.column << "," << c.row);
        EXPECT_EQ(l.PlatformMap[c.row][c.column], c.code);
        EXPECT_EQ(l.PlatformMapTiles[c.row][c.column].size(), c.tiles);
        EXPECT_EQ(l.CharacterMap[c.row][c.column], -1);
    }
}

TEST_F(LevelTest, MapEraFlagsFollowLayersAndKinds) {
    FixtureLevel& l = load();
    struct Flags {
        const char* what;
        const game::TileModel* object;
        bool present, past;
    };
    const auto& both = l.PlatformMapTiles[17][24];
    const Flags flags[] = {
        {"present-layer platform", both[0].get(), true, false},
        {"past-layer platform", both[1].get(), false, true},
        {"shared floor", l.PlatformMapTiles[21][0][0].get(), true, true},
        {"lock cell", l.PlatformMapTiles[18][6][0].get(), true, true},
        {"past decoration", l.MiscTiles[0].get(), false, true},
        {"decoration", l.MiscTiles[1].get(), true, true},
        {"key", l.MiscTiles[9].get(), true, false},
        {"era switch", l.MiscTiles[11].get(), true, true},
        {"camera on the present layer", l.Cameras[0].get(), true, false},
        {"teleport door", l.Doors[0].get(), true, true},
        {"exit door", l.Doors[3].get(), true, true},
    };
    for (const Flags& f : flags) {
        SCOPED_TRACE(f.what);
        EXPECT_EQ(f.object->PresentEnabled, f.present);
        EXPECT_EQ(f.object->PastEnabled, f.past);
    }
    EXPECT_EQ(l.PlatformMapTiles[17][14][0]->PlatformType, "UpOnly");
    EXPECT_TRUE(l.PlatformMapTiles[17][18][0]->SeeThrough);
}

TEST_F(LevelTest, MapPlacesGuardsAndThePlayer) {
    FixtureLevel& l = load();
    struct Guard {
        const char* type;
        double x, y;
    };
    // A guard stands one cell above its map cell (two cells tall).
    const Guard guards[] = {{"", 25, 75}, {"FBI", 100, 75}, {"Robot", 175, 75}};
    ASSERT_EQ(l.Enemies.size(), std::size(guards));
    for (std::size_t i = 0; i < std::size(guards); ++i) {
        const game::EnemyModel& g = *l.Enemies[i]->Model;
        SCOPED_TRACE(guards[i].type);
        EXPECT_EQ(g.EnemyType, guards[i].type);
        EXPECT_EQ(g.get_xPos(), guards[i].x);
        EXPECT_EQ(g.get_yPos(), guards[i].y);
        EXPECT_EQ(g.platformMap(), &l.PlatformMap);
        EXPECT_DOUBLE_EQ(g.gravity_Vy, 0.98);
        EXPECT_TRUE(l.Enemies[i]->Controller && l.Enemies[i]->View);
    }
    // The characters-sheet start cell (1, 20) overrides StartPnt.
    EXPECT_EQ(l.PlayerModel->get_xPos(), 25);
    EXPECT_EQ(l.PlayerModel->get_yPos(), 475);
}

TEST_F(LevelTest, MapStartEraOfCells) {
    // With AllowBothTiles the past-sheet cell starts in the past; without, in the level's era.
    for (bool allowBoth : {false, true}) {
        SCOPED_TRACE(allowBoth);
        FixtureLevel& l = load([allowBoth](FixtureLevel& f) { f.AllowBothTiles = allowBoth; });
        const auto& pastSheetCell = *l.PlatformMapTiles[17][25][0];
        EXPECT_EQ(pastSheetCell.Present, !allowBoth);
        EXPECT_TRUE(l.PlatformMapTiles[17][24][0]->Present);
    }
}

TEST_F(LevelTest, MapWithoutALayerOrWithoutThePastSheetIsRefused) {
    using namespace tmxtest;
    const std::string present =
        "<tileset firstgid=\"1\" name=\"Sheet\" tilewidth=\"25\" tileheight=\"25\"><image source=\"Sheet.png\" "
        "width=\"400\" height=\"300\"/></tileset>";
    auto layers = [](std::uint32_t platformCell, bool withPast) {
        std::string out;
        for (const char* name : {"Background", "Background2", "Platforms", "PlatformsPresent", "PlatformsPast"}) {
            if (!withPast && std::string(name) == "PlatformsPast") continue;
            out += layer(name, 2, 1, "<data encoding=\"csv\">" + std::to_string(std::string(name) == "Platforms" ? platformCell : 0) + ",0</data>");
        }
        return out;
    };
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"no PlatformsPast layer", map(present + layers(1, false), 2, 1), "PlatformsPast"},
        {"cell outside Sheet.png without Sheet2.png", map(present + layers(300, true), 2, 1), "Sheet2.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        level = BaseLevel::create<FixtureLevel>();
        level->LevelTiles = game::DataLoadedFromTiles::fromText(c.text);
        try {
            level->Load(0);
            ADD_FAILURE() << "accepted";
        } catch (const tmx::TiledError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}
