#pragma once
// The readable text form of a level map and its reading.
//
// A legend names sheet cells by one character; a map gives one character grid
// (24 rows of 32 characters) per section. The shared legend lies beside the
// maps as "legend.txt"; a map may add or override entries in its own
// "legend" block. See maps/README.md for the format.
//
// Reading fails with MapTextError naming the file, the line and the reason.

#include <array>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mapmake {

class MapTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The three tile sets every map embeds, in map order.
enum class Sheet { Present, Past, Characters };

struct SheetInfo {
    const char* image;   // TMX image source
    std::int32_t firstgid;
    int tileSize;        // pixels
    int columns, rows;
};
const SheetInfo& sheetInfo(Sheet sheet);

// The five tile layers in file order, and their names.
enum class Layer { Background, Background2, Platforms, PlatformsPresent, PlatformsPast };
constexpr int kLayerCount = 5;
const char* layerName(Layer layer);

// What one legend character stands for.
struct LegendEntry {
    Sheet sheet = Sheet::Present;
    int column = 0, row = 0;       // sheet cell (the top-left one for a stamp)
    int stampWidth = 1, stampHeight = 1; // a stamp covers several sheet cells, drawn as a block of the character
    Layer era = Layer::Platforms;  // where a "Platforms" section puts it: Platforms, PlatformsPresent or PlatformsPast
};

// Legend scopes: background sections ("Background", "Background2") and
// platform sections ("Platforms", "PlatformsPresent", "PlatformsPast").
struct Legend {
    std::map<char, LegendEntry> background;
    std::map<char, LegendEntry> platforms;

    // Reads legend lines "[background]" / "[platforms]" and
    // "<char> <Sheet|Sheet2|Characters> <col>,<row> [present|past|both] [stamp WxH] [kind]",
    // with '#' comments where a line starts with "# ". `where` prefixes errors.
    // Every entry is checked against the game's table of sheet cells
    // (game/tiles/SheetCells.hpp): a platform cell that is more than a solid block,
    // and every figure, names its kind by the table's word ("lock", "guard", ...);
    // background art stays off the platform layers and objects off the background
    // ones; a door is stamped whole from its top-left cell.
    void read(std::string_view text, const std::string& where, int firstLine = 1);
};

constexpr int kColumns = 32;
constexpr int kRows = 24;

// A map read from its text: global tile ids per layer, row-major.
struct MapGrid {
    std::array<std::vector<std::uint32_t>, kLayerCount> layers;
    MapGrid();
    std::uint32_t& at(Layer layer, int column, int row);
    std::uint32_t at(Layer layer, int column, int row) const;
};

// A map line "pastsheet <first> <last>" draws the "Sheet" cells of those
// columns from "Sheet2" instead (for levels that keep each sheet's era).
// Reads a map text against `legend` (a copy is extended by the map's own
// legend block). `where` names the file in errors.
MapGrid readMapText(std::string_view text, Legend legend, const std::string& where);

} // namespace mapmake
