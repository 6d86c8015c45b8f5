// The map text form: reading against a legend, the TMX it writes (read back
// by the game's own reader), and the errors that name the line at fault.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tmx/TiledMap.hpp"
#include "tools/mapmake/MapText.hpp"
#include "tools/mapmake/TmxWriter.hpp"

namespace {

using mapmake::Layer;

// Legend for most tests: each entry maps one character to a sheet cell given as column,row, under
// the section of layers it may be used on. 'stamp WxH' spreads a block of cells over that many map
// cells, and 'present' or 'past' send a platform character to its own layer, as the first test
// checks.
const char* const kLegend = R"(// test legend
[background]
a Sheet 0,9
N Sheet 9,6 stamp 2x2
[platforms]
# Sheet 0,0
P Sheet 0,0 present
q Sheet 1,0 past
E Sheet 0,3 stamp 3x3 exitdoor
1 Characters 0,1 guard
)";

// Builds one layer of kColumns x kRows '.' cells (32 x 24, as the TMX test reads back) and
// overwrites the start of each listed row with its text, so a case names only the rows it sets;
// every row, the last one too, ends in a newline.
std::string grid(const std::vector<std::pair<int, std::string>>& rows) {
    std::vector<std::string> lines(mapmake::kRows, std::string(mapmake::kColumns, '.'));
    for (const auto& [r, text] : rows) lines[r].replace(0, text.size(), text);
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

// Reads kLegend under the name legend.txt and returns it by value, so each case reads its own.
mapmake::Legend legend() {
    mapmake::Legend l;
    l.read(kLegend, "legend.txt");
    return l;
}

TEST(MapText, CellsGoToTheirLayersAndStampsCoverTheirBlock) {
    const std::string text = "Background\n" + grid({{0, "aNN"}, {1, ".NN"}}) + "Platforms\n" +
                             grid({{20, "EEE1"}, {21, "EEE"}, {22, "EEEPq"}, {23, "#"}});
    const mapmake::MapGrid g = mapmake::readMapText(text, legend(), "t.map");
    // Sheet ids run 1 + row * 16 + column: 'a' is Sheet 0,9, so 1 + 144.
    EXPECT_EQ(g.at(Layer::Background, 0, 0), 1u + 9 * 16);
    // 'N' stamps 9,6 over a 2x2 block, so its top-left cell (1,0) gets 9,6 and the cell (2,1)
    // below and right of it gets 10,7.
    EXPECT_EQ(g.at(Layer::Background, 1, 0), 1u + 6 * 16 + 9);
    EXPECT_EQ(g.at(Layer::Background, 2, 1), 1u + 7 * 16 + 10);
    EXPECT_EQ(g.at(Layer::Platforms, 0, 20), 1u + 3 * 16);      // door top-left (0,3)
    EXPECT_EQ(g.at(Layer::Platforms, 2, 22), 1u + 5 * 16 + 2);  // its bottom-right (2,5)
    EXPECT_EQ(g.at(Layer::Platforms, 3, 20), 385u + 8);          // characters row 1
    // 'P' is marked present, so it lands on PlatformsPresent and leaves Platforms clear there; 'q'
    // goes to PlatformsPast the same way.
    EXPECT_EQ(g.at(Layer::PlatformsPresent, 3, 22), 1u);
    EXPECT_EQ(g.at(Layer::Platforms, 3, 22), 0u);
    EXPECT_EQ(g.at(Layer::PlatformsPast, 4, 22), 2u);
    EXPECT_EQ(g.at(Layer::Platforms, 0, 23), 1u);
}

TEST(MapText, PastSheetColumnsAndTheMapsOwnLegend) {
    // The 'pastsheet' line and the map's own legend block, which adds 'Z' to the shared legend,
    // both come before the first layer.
    const std::string text = "pastsheet 0 1\nlegend\n[platforms]\nZ Sheet 12,1\nend\nPlatforms\n" + grid({{23, "##Z"}});
    const mapmake::MapGrid g = mapmake::readMapText(text, legend(), "t.map");
    // In columns 0 and 1, the ones pastsheet names, '#' reads as 193 instead of the 1 it gives in
    // the first test, while 'Z' at column 2 keeps its plain Sheet id 1 + 16 + 12.
    EXPECT_EQ(g.at(Layer::Platforms, 0, 23), 193u);
    EXPECT_EQ(g.at(Layer::Platforms, 1, 23), 193u);
    EXPECT_EQ(g.at(Layer::Platforms, 2, 23), 1u + 16 + 12);
}

TEST(MapText, WrittenTmxReadsBackWithTheSameCells) {
    const std::string text = "Background\n" + grid({{5, "aaaa"}}) + "Platforms\n" + grid({{20, "EEE.1"}, {21, "EEE"}, {22, "EEEPq"}});
    const mapmake::MapGrid g = mapmake::readMapText(text, legend(), "t.map");
    // The written TMX is parsed by the game's reader, so the test checks what the game will load.
    const auto map = tmx::TiledMap::fromText(mapmake::writeTmx(g));
    EXPECT_EQ(map->orientation, "orthogonal");
    EXPECT_EQ(map->width, 32);
    EXPECT_EQ(map->height, 24);
    ASSERT_EQ(map->tilesets.size(), 3u);
    EXPECT_EQ(map->tilesets[2].tilewidth, 50);
    EXPECT_EQ(map->tilesets[2].images.back().source, "Characters.png");
    ASSERT_EQ(map->layers.size(), 5u);
    // Layers come back in the order of the Layer enum; every cell of every layer must equal the
    // grid's cell, and the message names the layer and the cell of a mismatch.
    for (int i = 0; i < mapmake::kLayerCount; ++i) {
        const tmx::TiledLayer& layer = map->layers[i];
        EXPECT_EQ(layer.name, mapmake::layerName(static_cast<Layer>(i)));
        EXPECT_EQ(layer.encoding, "base64");
        EXPECT_EQ(layer.compression, "zlib");
        ASSERT_TRUE(layer.tiles.has_value());
        for (int r = 0; r < mapmake::kRows; ++r)
            for (int c = 0; c < mapmake::kColumns; ++c)
                ASSERT_EQ(static_cast<std::uint32_t>((*layer.tiles)[r][c]), g.at(static_cast<Layer>(i), c, r))
                    << layer.name << " (" << c << "," << r << ")";
    }
}

TEST(MapText, ErrorsNameTheLineAndTheFault) {
    struct Case { std::string text, expected; };
    const std::string full = grid({});
    std::string shortRow = full;
    // Each row is 32 characters plus a newline, so row 3 starts at 99 and its newline sits at 131;
    // putting 'x' before it makes that row 33 long.
    shortRow.replace(shortRow.find('\n', 33 * 3), 1, "x\n");  // row 3 gets 33 characters
    const Case cases[] = {
        {"Platforms\n" + grid({{4, "#Z"}}), "t.map:6: character 'Z' at column 1 is not in the platforms legend"},
        {"Platforms\n" + shortRow, "t.map:5: row 3 has 33 characters, not 32"},
        {"Platforms\n" + grid({{20, "EE"}, {21, "EEE"}, {22, "EEE"}}), "t.map:22: stamp 'E' at column 0 must fill a block of 3x3 cells"},
        {"Platforms\n" + grid({}) + "Platforms\n" + grid({}), "t.map:26: layer Platforms is given twice"},
        {"Platforms\n" + grid({{3, "P"}}) + "PlatformsPresent\n" + grid({{3, "P"}}), "t.map:30: cell (0,3) of layer PlatformsPresent is set twice"},
        {"Platform\n", "t.map:1: expected a layer name or 'legend', found 'Platform'"},
        {"Background\naaaa\n", "t.map:2: row 0 has 4 characters, not 32"},
        {"legend\nZ Sheet 99,0\nend\n", "t.map:2: cell 99,0 lies outside Sheet.png"},
        {"legend\nZ Sheet 1,1\n", "t.map:1: legend block without 'end'"},
        {"legend\nZ Tiles 1,1\nend\n", "t.map:2: unknown sheet 'Tiles' (Sheet, Sheet2 or Characters)"},
        {"pastsheet 5 40\n", "t.map:1: pastsheet takes the first and last column (0 to 31)"},
        // Entries against the game's table of sheet cells.
        {"legend\nZ Sheet 9,3\nend\n", "t.map:2: cell 9,3 is 'lock': write its kind"},
        {"legend\nZ Sheet 9,4 lock\nend\n", "t.map:2: cell 9,4 is 'cameraleft', not 'lock'"},
        {"legend\nZ Sheet 1,3 stamp 3x3 exitdoor\nend\n",
         "t.map:2: cell 1,3 is part of the 'exitdoor' picture: stamp it whole, 0,3 stamp 3x3"},
        {"legend\nZ Sheet 3,3 reddoor\nend\n", "t.map:2: cell 3,3 is part of the 'reddoor' picture: stamp it whole, 3,3 stamp 3x3"},
        {"legend\nZ Sheet 6,3 stamp 3x3\nend\n", "t.map:2: cell 6,3 is part of the open door's picture, which only doors show"},
        {"legend\nZ Sheet 9,2\nend\n", "t.map:2: cell 9,2 is background art: on a platform layer it would be a solid block"},
        {"legend\n[background]\nZ Sheet 7,2 key\nend\n", "t.map:3: cell 7,2 is 'key': it belongs on a platform layer"},
        {"legend\nZ Sheet 13,2 stamp 2x1 decoration\nend\n",
         "t.map:2: the stamp from 13,2 covers 14,2, which is 'background', not 'decoration'"},
        {"legend\nZ Sheet 1,0 oneway\nend\n", "t.map:2: cell 1,0 is 'solid', not 'oneway'"},
        {"legend\nZ Characters 0,2 guard\nend\n", "t.map:2: figure 0,2 is 'fbi', not 'guard'"},
        {"legend\nZ Characters 0,3\nend\n", "t.map:2: figure 0,3 is 'robot': write its kind"},
        {"legend\nZ Sheet 7,2 key lock\nend\n", "t.map:2: one kind per legend entry"},
    };
    // Each case must throw MapTextError with exactly the expected text; returning without an error
    // is its own failure.
    for (const Case& c : cases) {
        try {
            mapmake::readMapText(c.text, legend(), "t.map");
            ADD_FAILURE() << "no error for: " << c.expected;
        } catch (const mapmake::MapTextError& e) {
            EXPECT_EQ(std::string(e.what()), c.expected);
        }
    }
}

// Every text map of the repository reads against the shared legend.
TEST(MapText, RepositoryMapsRead) {
    namespace fs = std::filesystem;
    auto slurp = [](const fs::path& p) {
        std::ifstream in(p);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    };
    mapmake::Legend shared;
    // The repository's maps are read against the legend.txt beside them in EF_MAPS_DIR, not
    // against kLegend.
    shared.read(slurp(fs::path(EF_MAPS_DIR) / "legend.txt"), "legend.txt");
    int maps = 0;
    for (const auto& entry : fs::directory_iterator(EF_MAPS_DIR)) {
        // Only .map files count; each is read under its file name, so an error names the map.
        if (entry.path().extension() != ".map") continue;
        ++maps;
        EXPECT_NO_THROW(mapmake::readMapText(slurp(entry.path()), shared, entry.path().filename().string()))
            << entry.path();
    }
    // Keeps an empty or wrong directory from passing with nothing read.
    EXPECT_GT(maps, 0);
}

} // namespace
