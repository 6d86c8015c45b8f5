// The TMX document reader: accepted maps, the three cell encodings, and every
// message for a malformed map.

#include <cmath>

#include <gtest/gtest.h>

#include "tests/tmx/TmxText.hpp"
#include "tmx/TiledError.hpp"
#include "tmx/TiledMap.hpp"

using namespace tmxtest;
using tmx::TiledError;
using tmx::TiledMap;

namespace {

// Eight cells for a 4 x 2 layer, two of them with high flag bits set.
const std::vector<std::uint32_t> Cells{1, 2, 0x80000004u, 4, 0xE0000005u, 0, 192, 17};
// The same cells as two rows of four, with the flagged values as signed 32-bit patterns.
const tmx::TiledLayer::Rows Expected{{1, 2, static_cast<std::int32_t>(0x80000004u), 4},
                                     {static_cast<std::int32_t>(0xE0000005u), 0, 192, 17}};

// at(0) throws if the map has no layers, so a missing layer fails the test rather than reading out
// of range.
const tmx::TiledLayer& onlyLayer(const TiledMap& m) { return m.layers.at(0); }

} // namespace

// Tests four encodings: csv with a line break inside, base64 of raw little-endian words, base64 of
// zlib-compressed words, and one <tile> child per cell. All four must give the same two rows.
TEST(TiledMapEncodings, AllFourEncodingsGiveTheSameCells) {
    const std::string datas[] = {
        "<data encoding=\"csv\">\n" + csv({1, 2, 0x80000004u, 4}) + ",\n" + csv({0xE0000005u, 0, 192, 17}) + "\n</data>",
        base64Data(Cells, false),
        base64Data(Cells, true),
        tileData(Cells),
    };
    // The ASSERT stops this case before dereferencing tiles when the layer produced no cells.
    for (const std::string& data : datas) {
        auto m = TiledMap::fromText(mapWithLayer(layer("Background", 4, 2, data)));
        ASSERT_TRUE(onlyLayer(*m).tiles) << data;
        EXPECT_EQ(*onlyLayer(*m).tiles, Expected) << data;
    }
}

// The csv reader accepts CR LF, runs of blanks and a hex cell. The compression attribute is still
// recorded on the layer.
TEST(TiledMapEncodings, CsvLayoutAndIgnoredAttributes) {
    // Blanks after commas, line breaks and a compression attribute on csv do not matter.
    auto m = TiledMap::fromText(mapWithLayer(layer("L", 4, 1, "<data encoding=\"csv\" compression=\"gzip\">\r\n 1, 2,\r\n 3,  0x4 </data>")));
    EXPECT_EQ(*onlyLayer(*m).tiles, (tmx::TiledLayer::Rows{{1, 2, 3, 4}}));
    EXPECT_EQ(onlyLayer(*m).compression, std::string("gzip"));
    // Without an encoding only the <tile> children count.
    m = TiledMap::fromText(mapWithLayer(layer("L", 2, 1, "<data><tile gid=\"5\"/><other/><tile gid=\"6\"/></data>")));
    EXPECT_EQ(*onlyLayer(*m).tiles, (tmx::TiledLayer::Rows{{5, 6}}));
}

TEST(TiledMapEncodings, CellsBeyondTheLayerAreDropped) {
    // Ten cells in a layer of 4 x 2, in each encoding the reader bounds only by
    // what the data holds: the last two are dropped. A trailing csv comma adds a ninth.
    const std::vector<std::uint32_t> ten{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (const std::string& data : {"<data encoding=\"csv\">" + csv(ten) + "</data>",
                                    std::string("<data encoding=\"csv\">1,2,3,4,5,6,7,8,</data>"),
                                    base64Data(ten, false), tileData(ten)}) {
        // A 4 x 2 layer expects 8 cells. Ten are supplied, and the rows hold only the first eight.
        auto m = TiledMap::fromText(mapWithLayer(layer("L", 4, 2, data)));
        EXPECT_EQ(*onlyLayer(*m).tiles, (tmx::TiledLayer::Rows{{1, 2, 3, 4}, {5, 6, 7, 8}})) << data;
    }
}

// This map has blank lines, an XML declaration and a comment before <map>. Its tileset has several
// <image> elements, one with empty <data> children, and a per-tile image. It also has a layer of
// size 0 with no data, and an object without a height.
TEST(TiledMapDocument, ReadsTheRecords) {
    auto m = TiledMap::fromText(
        "\n\n  <?xml version=\"1.0\"?>\n<!-- level -->\n"
        "<map version=\"1.2\" orientation=\"orthogonal\" width=\"2\" height=\"1\" tilewidth=\"25\" tileheight=\"25\">"
        "<properties><property name=\"Music\" value=\"On\"/></properties>"
        "<tileset firstgid=\"3\" tilewidth=\"25\" tileheight=\"20\" spacing=\"1\">"
        "<image source=\"a.png\" width=\"10\" height=\"10\"/><image source=\"b.png\" format=\"png\" trans=\"ff00ff\"><data/><data/></image>"
        "<image source=\"Sheet.png\" width=\"400\" height=\"300\"/>"
        "<tile id=\"0\"><properties><property name=\"k\" value=\"v\"/></properties><image source=\"t.png\"/></tile></tileset>"
        "<layer name=\"Background\" width=\"2\" height=\"1\" opacity=\"0.5\">"
        "<properties><property name=\"Id\" value=\"7\"/></properties><data encoding=\"csv\">3,4</data></layer>"
        "<layer name=\"Empty\" width=\"0\" height=\"0\"/>"
        "<objectgroup name=\"Things\" width=\"2\" height=\"1\"><object name=\"o\" type=\"\" x=\"5\" y=\"6\" width=\"7\"/></objectgroup>"
        "</map>");
    EXPECT_EQ(m->version, "1.2");
    EXPECT_EQ(m->properties->get("Music"), std::string("On"));
    ASSERT_EQ(m->tilesets.size(), 1u);
    const auto& ts = m->tilesets[0];
    // A tileset without a name attribute reads as nullopt, not an empty string.
    EXPECT_EQ(ts.name, std::nullopt);
    EXPECT_EQ(ts.firstgid, 3);
    EXPECT_EQ(ts.tileheight, 20);
    EXPECT_EQ(ts.spacing, 1);
    ASSERT_EQ(ts.images.size(), 3u);
    EXPECT_EQ(ts.images[1].format, "png");
    EXPECT_EQ(ts.images[1].trans, std::string("ff00ff"));
    EXPECT_EQ(ts.images[2].source, std::string("Sheet.png"));
    EXPECT_EQ(ts.images[2].width, 400);
    ASSERT_EQ(ts.tiles.size(), 1u);
    EXPECT_EQ(ts.tiles[0].image->source, std::string("t.png"));
    ASSERT_EQ(m->layers.size(), 2u);
    EXPECT_DOUBLE_EQ(m->layers[0].opacity, 0.5);
    EXPECT_EQ(m->layers[0].properties->get("Id"), std::string("7"));
    // A layer with no <data> leaves tiles empty. An absent opacity reads as NaN.
    EXPECT_FALSE(m->layers[1].tiles);
    EXPECT_TRUE(std::isnan(m->layers[1].opacity));
    EXPECT_EQ(m->objectGroups.at(0).objects.at(0).width, 7);
    // The object has no height attribute and reads it as 0.
    EXPECT_EQ(m->objectGroups.at(0).objects.at(0).height, 0);
}

// A map with only an <objectgroup> and no <layer> is accepted. The document needs only one of the
// two.
TEST(TiledMapDocument, ObjectGroupsAloneAreEnough) {
    auto m = TiledMap::fromText(map(std::string(SheetTileset) +
                                    "<objectgroup name=\"g\" width=\"1\" height=\"1\"><object name=\"a\" type=\"t\" x=\"0\" y=\"0\"/></objectgroup>"));
    EXPECT_TRUE(m->layers.empty());
    EXPECT_EQ(m->objectGroups.size(), 1u);
}

// One malformed document and the exact TiledError text it must raise.
struct BadMap {
    std::string text;
    std::string message;
};

// gtest prints a parameter with this when a case fails, so only the expected message appears, not
// the long map text.
void PrintTo(const BadMap& bad, std::ostream* os) { *os << '"' << bad.message << '"'; }

class TiledMapErrors : public ::testing::TestWithParam<BadMap> {};

// FAIL catches a document that parses without error. An exception of another type escapes the try
// block, and gtest reports it as an error.
TEST_P(TiledMapErrors, RefusesWithItsMessage) {
    try {
        TiledMap::fromText(GetParam().text);
        FAIL() << "accepted: " << GetParam().text;
    } catch (const TiledError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message) << GetParam().text;
    }
}

namespace {

// The layer defaults to 4 x 2, so well-formed data here must hold 8 cells.
std::string withLayer(const std::string& data, int w = 4, int h = 2) { return mapWithLayer(layer("L", w, h, data)); }
// Puts the given tileset in front of a valid 1 x 1 layer, so the tileset is the only fault.
std::string withTileset(const std::string& tileset) { return map(tileset + layer("L", 1, 1, "<data encoding=\"csv\">1</data>")); }
// Puts the child between the valid sheet tileset and a 1 x 1 layer, so the child is the only
// fault.
std::string withChild(const std::string& child) { return map(std::string(SheetTileset) + child + layer("L", 1, 1, "<data encoding=\"csv\">1</data>")); }
// Exactly fills the default 4 x 2 layer.
const std::string Csv8 = "<data encoding=\"csv\">1,2,3,4,5,6,7,8</data>";
// An opening tag only: each case adds its children and the closing tag.
const std::string Group = "<objectgroup name=\"g\" width=\"1\" height=\"1\">";

// Errors are grouped by source: attributes and properties, the document, layers, cell counts and
// encodings, and the raw text. Messages are compared whole, so punctuation counts. For example,
// "Invalid element" messages end without a period.
std::vector<BadMap> badMaps() {
    const std::string props = "<properties><property name=\"a\" value=\"1\"/></properties>";
    // Bits are flipped in two bytes of a valid zlib stream. This case expects the corrupt message.
    std::vector<std::uint8_t> corrupt = zlibCompress(littleEndian(Cells));
    corrupt[4] ^= 0xFF;
    corrupt[5] ^= 0x55;
    // Half of a valid stream is kept, and this case expects the truncated message.
    std::vector<std::uint8_t> truncated = zlibCompress(littleEndian(Cells));
    truncated.resize(truncated.size() / 2);
    // Nine bytes of base64 data fill two 32-bit words and leave one byte over, and the expected
    // text is "End of file was encountered". Nine zlib-packed cells inflate to 36 bytes, over the
    // 32 that a 4 x 2 layer needs. A side of 10001 exceeds the 10000 limit.
    return {
        // Attributes and properties.
        {"<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"1\" tileheight=\"1\"/>", "Missing attribute 'version' in <map>."},
        {"<map version=\"1\" orientation=\"Orthogonal\" width=\"1\" height=\"1\" tilewidth=\"1\" tileheight=\"1\"/>", "Attribute 'orientation' in <map> has not a valid value."},
        {"<map version=\"1\" orientation=\"orthogonal\" width=\"-1\" height=\"1\" tilewidth=\"1\" tileheight=\"1\"/>", "Attribute 'width' in <map> must be a non-negative Int."},
        {withChild("<properties>text</properties>"), "Missing element <property>."},
        {withChild("<properties><prop name=\"a\" value=\"b\"/></properties>"), "Only <property> tag is allowed inside <properties>."},
        {withChild("<properties><property name=\"a\"/></properties>"), "Missing attribute 'value' in <property>."},
        {withChild("<properties><property name=\"\" value=\"b\"/></properties>"), "Attribute 'name' in <property> can't be empty."},
        // The document.
        {map(layer("L", 1, 1, "<data encoding=\"csv\">1</data>")), "Missing element <tileset>."},
        {map(SheetTileset), "Missing element <layer> or <objectgroup>."},
        {withChild("<Layer/>"), "Invalid element <Layer> in <map>"},
        {withChild(props + props), "Duplicated <properties> tag."},
        {withTileset("<tileset firstgid=\"1\" name=\"\"/>"), "Attribute 'name' in <tileset> can't be empty."},
        {withTileset("<tileset firstgid=\"0\"/>"), "Attribute 'firstgid' in <tileset> must be a positive Int."},
        {withTileset("<tileset/>"), "Missing attribute 'firstgid' in <tileset>."},
        {withTileset("<tileset firstgid=\"1\"><terrain/></tileset>"), "Invalid element <terrain> in <tileset>"},
        {withTileset("<tileset firstgid=\"1\"><image format=\"jpg\"/></tileset>"), "Attribute 'format' in <image> has not a valid value."},
        {withTileset("<tileset firstgid=\"1\"><image><x/></image></tileset>"), "Invalid element <x> in <image>"},
        {withTileset("<tileset firstgid=\"1\"><tile/></tileset>"), "Missing attribute 'id' in <tile>."},
        {withTileset("<tileset firstgid=\"1\"><tile id=\"0\"><image/><image/></tile></tileset>"), "Duplicated <image> tag."},
        {withTileset("<tileset firstgid=\"1\"><tile id=\"0\">" + props + props + "</tile></tileset>"), "Duplicated <properties> tag."},
        {withTileset("<tileset firstgid=\"1\"><tile id=\"0\"><x/></tile></tileset>"), "Invalid element <x> in <tile>"},
        {withChild(Group + "</objectgroup>"), "Missing element <object>."},
        {withChild(Group + "<x/></objectgroup>"), "Invalid element <x> in <objectgroup>"},
        {withChild(Group + "<object name=\"a\" x=\"0\" y=\"0\"/></objectgroup>"), "Missing attribute 'type' in <object>."},
        {withChild(Group + "<object name=\"a\" type=\"\" x=\"0\" y=\"0\">" + props + props + "</object></objectgroup>"), "Duplicated <properties> tag."},
        {withChild(Group + "<object name=\"a\" type=\"\" x=\"0\" y=\"0\"><x/></object></objectgroup>"), "Invalid element <x> in <object>"},
        // Layers.
        {mapWithLayer("<layer width=\"1\" height=\"1\"/>"), "Missing attribute 'name' in <layer>."},
        {withLayer(Csv8 + Csv8), "Duplicated <data> tag."},
        {withLayer("<image/>"), "Invalid element <image> in <layer>"},
        {withLayer(props + props), "Duplicated <properties> tag."},
        {withLayer("<data encoding=\"xml\">1</data>"), "Encoding 'xml' is not supported."},
        {withLayer("<data encoding=\"base64\" compression=\"gzip\">AAAA</data>"), "Compression method 'gzip' is not supported."},
        {withLayer("<data encoding=\"base64\">" + base64(std::vector<std::uint8_t>(9, 1)) + "</data>"), "End of file was encountered"},
        {withLayer("<data><tile/></data>"), "Missing attribute 'gid' in <tile>."},
        // Malformed cells: every message names the layer.
        {withLayer("<data encoding=\"csv\">1,2,3,4,5,6,7</data>"), "Layer 'L' has 7 cells, expected 8 (4 x 2)."},
        {withLayer(tileData({1, 2, 3})), "Layer 'L' has 3 cells, expected 8 (4 x 2)."},
        {withLayer(base64Data({1, 2, 3}, true)), "Layer 'L' has 3 cells, expected 8 (4 x 2)."},
        {withLayer("<data encoding=\"csv\"></data>"), "Missing cell data in layer 'L'."},
        {withLayer("<data encoding=\"base64\">AAAAA</data>"), "Invalid cell data in layer 'L': Base64 data length is not a multiple of four."},
        {withLayer("<data encoding=\"base64\">AA\tA*</data>"), "Invalid cell data in layer 'L': invalid Base64 character."},
        {withLayer("<data encoding=\"base64\">A=AA</data>"), "Invalid cell data in layer 'L': misplaced Base64 padding."},
        {withLayer("<data encoding=\"base64\">AA==AAAA</data>"), "Invalid cell data in layer 'L': Base64 data continues after its padding."},
        {withLayer("<data encoding=\"base64\" compression=\"zlib\">" + base64(corrupt) + "</data>"), "Invalid cell data in layer 'L': zlib data is corrupt."},
        {withLayer("<data encoding=\"base64\" compression=\"zlib\">" + base64(truncated) + "</data>"), "Invalid cell data in layer 'L': zlib data is truncated."},
        {withLayer(base64Data(std::vector<std::uint32_t>(9, 1), true)), "Invalid cell data in layer 'L': zlib data inflates to more than 32 bytes."},
        {mapWithLayer(layer("Huge", 10001, 1, "")), "Layer 'Huge' is too large: 10001 x 1 cells (at most 10000 a side)."},
        // The text itself.
        {"<?xml version=\"1.0\"?><!-- nothing -->", "Missing element <map>."},
        {"<tileset firstgid=\"1\"/>", "Missing element <map>."},
        {"<map version=\"1\"", "Invalid XML at byte 15: Error parsing start element tag."},
    };
}

} // namespace

// Each BadMap becomes one case of RefusesWithItsMessage under the Messages prefix, shown by
// PrintTo when it fails.
INSTANTIATE_TEST_SUITE_P(Messages, TiledMapErrors, ::testing::ValuesIn(badMaps()));
