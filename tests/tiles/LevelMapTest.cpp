// The loaded level map: tile set lookups and the checks made on loading.

#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "game/tiles/DataLoadedFromTiles.hpp"
#include "platform/AssetLibrary.hpp"
#include "platform/Assets.hpp"
#include "tests/tmx/TmxText.hpp"
#include "tmx/TiledError.hpp"

using game::CustomLevelTiles;
using game::DataLoadedFromTiles;
using game::TileInfo;
using namespace tmxtest;

namespace {

// `size` replaces both size attributes, so a caller can leave one out.
std::string tileset(int firstgid, const std::string& images, const std::string& size = "tilewidth=\"25\" tileheight=\"25\"") {
    return "<tileset firstgid=\"" + std::to_string(firstgid) + "\" name=\"T\" " + size + ">" + images + "</tileset>";
}

std::string image(const std::string& source, int w, int h) {
    return "<image source=\"" + source + "\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) + "\"/>";
}

// A 1 x 1 "Background" layer whose only cell is empty (0).
const std::string OneLayer = layer("Background", 1, 1, "<data encoding=\"csv\">0</data>");

std::unique_ptr<DataLoadedFromTiles> load(const std::string& children) { return DataLoadedFromTiles::fromText(map(children)); }

// Returns the `TiledError` message or "(accepted)"; any other exception escapes to the test.
std::string refusal(const std::string& children) {
    try {
        load(children);
    } catch (const tmx::TiledError& e) {
        return e.what();
    }
    return "(accepted)";
}

} // namespace

TEST(CustomLevelTiles, MeasuresTheLastImage) {
    // Only a tile set's last image counts. Sheet.png, 410 x 300, gives 410 / 25 = 16 columns (the
    // remainder dropped) and 12 rows, so ids run from 1 to 1 + 192 - 1 = 192.
    auto m = load(tileset(1, image("a.png", 25, 25) + image("b.png", 50, 50) + image("Sheet.png", 410, 300)) +
                  tileset(200, image("tilesheet.png", 400, 300)) + OneLayer);
    ASSERT_EQ(m->TileSetData.size(), 2u);
    const CustomLevelTiles& t = m->TileSetData[0];
    EXPECT_EQ(t.TilesheetName, "Sheet.png");
    EXPECT_EQ(t.Columns, 16);
    EXPECT_EQ(t.Rows, 12);
    EXPECT_EQ(t.MinNumber, 1);
    EXPECT_EQ(t.MaxNumber, 192);
    // The tile set whose image is tilesheet.png is named "NormalTiles", and `GetTileSet` finds
    // sets by that name. No set is named "Sheet2.png".
    EXPECT_EQ(m->TileSetData[1].TilesheetName, "NormalTiles");
    EXPECT_EQ(m->TileSetData[1].MinNumber, 200);
    EXPECT_EQ(m->GetTileSet("NormalTiles"), &m->TileSetData[1]);
    EXPECT_EQ(m->GetTileSet("Sheet2.png"), nullptr);
}

TEST(CustomLevelTiles, LooksUpCellsAndFlipBits) {
    auto m = load(tileset(1, image("Sheet.png", 400, 300)) + tileset(193, image("Sheet2.png", 400, 300)) + OneLayer);
    const CustomLevelTiles& present = m->TileSetData[0];
    const CustomLevelTiles& past = m->TileSetData[1];
    struct Case { const CustomLevelTiles* set; std::uint32_t gid; int col, row; bool h, v, d; };
    // With 16 columns, id 17 is index 16, which is column 0, row 1. Ids outside a set, and id 0,
    // give column -1 and row 0. The top three bits mark horizontal, vertical and diagonal flips
    // and are masked off before lookup, yet they are still reported when the id is outside the
    // set.
    const Case cases[] = {
        {&present, 1, 0, 0, false, false, false},
        {&present, 17, 0, 1, false, false, false},
        {&present, 192, 15, 11, false, false, false},
        {&present, 193, -1, 0, false, false, false},
        {&present, 0, -1, 0, false, false, false},
        {&present, 0x80000004u, 3, 0, true, false, false},
        {&present, 0xE0000004u, 3, 0, true, true, true},
        {&present, 0x40000000u | 193, -1, 0, false, true, false},
        {&past, 193, 0, 0, false, false, false},
        {&past, 193 + 16 * 2 + 5, 5, 2, false, false, false},
        {&past, 0x20000000u | 200, 7, 0, false, false, true},
        {&past, 192, -1, 0, false, false, false},
    };
    for (const Case& c : cases) {
        TileInfo info = c.set->GetColumnRow(static_cast<std::int32_t>(c.gid));
        EXPECT_EQ(info.Col, c.col) << c.gid;
        EXPECT_EQ(info.Row, c.row) << c.gid;
        EXPECT_EQ(info.Flipped_Horizontally, c.h) << c.gid;
        EXPECT_EQ(info.Flipped_vertically, c.v) << c.gid;
        EXPECT_EQ(info.Flipped_diagonally, c.d) << c.gid;
    }
    // Positions are padded to two digits; a negative number keeps its sign and is not padded.
    EXPECT_EQ(present.formatPos(5), "05");
    EXPECT_EQ(present.formatPos(10), "10");
    EXPECT_EQ(present.formatPos(-3), "-3");
}

TEST(DataLoadedFromTiles, FindsLayersByNameAndId) {
    auto m = load(tileset(1, image("Sheet.png", 400, 300)) +
                  "<layer name=\"A\" width=\"1\" height=\"1\"><properties><property name=\"Id\" value=\"7\"/></properties><data encoding=\"csv\">1</data></layer>"
                  "<layer name=\"B\" width=\"1\" height=\"1\"><data encoding=\"csv\">2</data></layer>"
                  "<layer name=\"A\" width=\"1\" height=\"1\"><data encoding=\"csv\">3</data></layer>");
    // Names are matched case-sensitively, and the first layer with a name wins (cell 1, not 3).
    ASSERT_NE(m->GetLayerByName("A"), nullptr);
    EXPECT_EQ((*m->GetLayerByName("A")->tiles)[0][0], 1);
    EXPECT_EQ(m->GetLayerByName("a"), nullptr);
    // `GetLayer` matches a layer's "Id" property, not its name. `RequireLayer` throws `TiledError`
    // where the lookups return nullptr.
    EXPECT_EQ(m->GetLayer("7"), m->GetLayerByName("A"));
    EXPECT_EQ(m->GetLayer("8"), nullptr);
    EXPECT_EQ(&m->RequireLayer("B"), m->GetLayerByName("B"));
    EXPECT_THROW(m->RequireLayer("Platforms"), tmx::TiledError);
}

TEST(DataLoadedFromTiles, RefusesMapsTheLevelCannotUse) {
    const std::string sheet = tileset(1, image("Sheet.png", 400, 300));
    const std::string csv4 = "<data encoding=\"csv\">1,2,3,4</data>";
    struct Case { std::string children; std::string message; };
    const Case cases[] = {
        {tileset(1, "") + OneLayer, "Tile set 'T' has no <image>."},
        {tileset(1, image("Sheet.png", 400, 300), "tileheight=\"25\"") + OneLayer,
         "Tile set 'T' has no tile size (tilewidth and tileheight must be positive)."},
        {tileset(1, image("Sheet.png", 20, 300)) + OneLayer,
         "Tile set 'T': image 'Sheet.png' (20 x 300) is smaller than one tile."},
        {"<tileset firstgid=\"5\" tilewidth=\"25\" tileheight=\"25\">" + image("S.png", 400, 0) + "</tileset>" + OneLayer,
         "Tile set with first id 5: image 'S.png' (400 x 0) is smaller than one tile."},
        {sheet + layer("Background", 2, 2, csv4) + layer("PlatformsPast", 4, 1, csv4),
         "Layer 'PlatformsPast' is 4 x 1 cells, but 'Background' is 2 x 2."},
        {sheet + layer("Background", 2, 2, csv4) + layer("Platforms", 2, 2, ""), "Layer 'Platforms' has no <data>."},
        // Backgrounds are drawn clipped, other layers are not read: sizes may differ.
        {sheet + layer("Background", 2, 2, csv4) + layer("Background2", 4, 1, csv4) + layer("Notes", 1, 4, csv4), "(accepted)"},
    };
    // Each case is compared with the exact message of the refusal, or with "(accepted)".
    for (const Case& c : cases) EXPECT_EQ(refusal(c.children), c.message) << c.children;
}

namespace {

// Serves map texts by id from memory.
class MemoryLibrary : public platform::AssetLibrary {
public:
    // Map texts by asset id.
    std::map<std::string, std::string> files;
    // The asset type is ignored; only the id decides.
    bool exists(const std::string& id, std::optional<platform::AssetType>) const override { return files.count(id) > 0; }
    std::optional<std::string> getPath(const std::string& id) const override { return id; }
    std::optional<Bytes> getBytes(const std::string& id) override {
        // `at` throws `std::out_of_range` for an id not in `files`.
        const std::string& text = files.at(id);
        return Bytes(text.begin(), text.end());
    }
};

} // namespace

TEST(DataLoadedFromTiles, LoadsFromAnAssetPathAndReportsAMissingOne) {
    auto library = std::make_shared<MemoryLibrary>();
    // The two leading newlines are kept in the stored text and the map still loads. The library is
    // registered as "default" and removed by `reset` at the end, so it does not leak into other
    // tests.
    library->files["assets/Level1.tmx"] = "\n\n" + mapWithLayer(layer("Background", 1, 1, "<data encoding=\"csv\">5</data>"));
    platform::Assets::registerLibrary("default", library);
    DataLoadedFromTiles level("assets/Level1.tmx");
    EXPECT_EQ((*level.RequireLayer("Background").tiles)[0][0], 5);
    EXPECT_EQ(level.TileSetData.at(0).TilesheetName, "Sheet.png");
    try {
        // A missing asset is reported as a `TiledError` that names its id.
        DataLoadedFromTiles missing("assets/NoSuchLevel.tmx");
        ADD_FAILURE() << "a missing map loaded";
    } catch (const tmx::TiledError& e) {
        EXPECT_STREQ(e.what(), "Missing map asset 'assets/NoSuchLevel.tmx'.");
    }
    platform::Assets::reset();
}

TEST(DataLoadedFromTiles, MapsLargerThanALevelAreRefusedBeforeDecoding) {
    // The cells are never decoded: a layer without them would otherwise be refused for that.
    const std::string noCells = "<data encoding=\"csv\">0</data>";
    struct Case {
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {map(std::string(SheetTileset) + layer("Background", 1, 1, noCells), 10000, 24),
         "Map is too large: 10000 x 24 cells (at most 256 a side)."},
        {map(std::string(SheetTileset) + layer("Background", 32, 257, noCells), 32, 24),
         "Layer 'Background' is too large: 32 x 257 cells (at most 256 a side)."},
    };
    for (const Case& c : cases) {
        try {
            DataLoadedFromTiles::fromText(c.text);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const tmx::TiledError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // The largest level map still loads.
    std::vector<std::uint32_t> cells(256 * 256, 0);
    const std::string largest = layer("Background", 256, 256, "<data encoding=\"csv\">" + csv(cells) + "</data>");
    EXPECT_NO_THROW(DataLoadedFromTiles::fromText(map(std::string(SheetTileset) + largest, 256, 256)));
}

TEST(DataLoadedFromTiles, ErrorsOfAMapAssetNameItsFile) {
    auto library = std::make_shared<MemoryLibrary>();
    const std::string present = tileset(1, image("Sheet.png", 400, 300));
    const std::string csv2 = "<data encoding=\"csv\">1,0</data>";
    // Builds the five 2 x 1 layers a level map is checked for, leaving out `skipped`; only
    // "Platforms" gets `platformCells`.
    auto levelLayers = [&](const std::string& skipped, const std::string& platformCells) {
        std::string out;
        for (const char* name : {"Background", "Background2", "Platforms", "PlatformsPresent", "PlatformsPast"})
            if (name != skipped)
                out += layer(name, 2, 1, std::string(name) == "Platforms" ? platformCells : csv2);
        return out;
    };
    // Each refusal: made on loading, or by the check of a level's map before it is built.
    struct Case {
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"<map version=\"1.0\"", "assets/Broken.tmx: "},
        {mapWithLayer(layer("Background", 2, 2, "<data encoding=\"csv\">1,2</data>")),
         "assets/Broken.tmx: Layer 'Background'"},
        {map(present + levelLayers("Background2", csv2), 2, 1), "assets/Broken.tmx: Missing layer 'Background2'."},
        // 193 lies past the only sheet's 192 tiles; the flip bits do not count.
        {map(present + levelLayers("", "<data encoding=\"csv\">0,193</data>"), 2, 1),
         "assets/Broken.tmx: Layer 'Platforms' has tile id 193 at column 1, row 0, which is in none of the map's tile sets."},
        {map(present + levelLayers("", "<data encoding=\"csv\">2147483652,0</data>"), 2, 1), "(accepted)"},
    };
    platform::Assets::registerLibrary("default", library);
    for (const Case& c : cases) {
        library->files["assets/Broken.tmx"] = c.text;
        std::string message = "(accepted)";
        try {
            // Both the loading and the level-map check run on the temporary, so either one may
            // throw.
            DataLoadedFromTiles("assets/Broken.tmx").RequireLevelMap();
        } catch (const tmx::TiledError& e) {
            message = e.what();
        }
        EXPECT_EQ(message.substr(0, std::string(c.message).size()), c.message) << message;
    }
    platform::Assets::reset();
}
