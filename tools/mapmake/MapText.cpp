/*
 * Reads text level maps into grids of global tile ids, one per layer. Legend::read parses legend
 * lines into a background scope and a platforms scope, and checks each entry's sheet cell against
 * the game's SheetCells table through disagreement. readMapText walks a map line by line. It feeds
 * inline legend blocks to its own copy of the legend, takes pastsheet column ranges, and decodes
 * each layer section of 24 rows of 32 characters into the MapGrid, using gidOf and the firstgid
 * ranges of kSheets. Every error goes through fail as a MapTextError, and legend blocks and
 * pastsheet lines affect only the sections that follow them.
 */
#include "tools/mapmake/MapText.hpp"

#include "game/tiles/SheetCells.hpp"

#include <optional>
#include <set>
#include <sstream>

namespace mapmake {

namespace {

using game::CellKind;
using game::SheetCells;

// Cells in one full sheet. Sheet2's ids start right after Sheet's, and Characters' after both, so
// the three ranges never overlap and gid 0 stays free for an empty cell.
constexpr int kSheetCells = SheetCells::Columns * SheetCells::Rows;
// Ordered as the Sheet enum, because sheetInfo indexes this array by the enum value; the figures'
// sheet has 50-pixel cells in 8 columns.
constexpr SheetInfo kSheets[] = {
    {"Sheet.png", 1, SheetCells::CellSize, SheetCells::Columns, SheetCells::Rows},
    {"Sheet2.png", 1 + kSheetCells, SheetCells::CellSize, SheetCells::Columns, SheetCells::Rows},
    {"Characters.png", 1 + 2 * kSheetCells, 50, 8, SheetCells::CharacterRows},
};

// Splits on '\n' and drops one trailing '\r' per line, so CRLF files read the same. A text ending
// in a newline yields a final empty line ("a\n" gives "a" and ""), and an empty text yields one
// empty line; callers skip blank lines.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == text.size()) break;
        start = end + 1;
    }
    return lines;
}

// Strips only spaces and tabs, not other whitespace.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A comment line starts with "//" after its leading blanks.
bool isComment(std::string_view line) { return trim(line).substr(0, 2) == "//"; }
bool isBlank(std::string_view line) { return trim(line).empty(); }

// Every reading error passes through here, formatted as "where:line: reason".
[[noreturn]] void fail(const std::string& where, int line, const std::string& reason) {
    throw MapTextError(where + ":" + std::to_string(line) + ": " + reason);
}

// Global id of a sheet cell offset by (dx, dy) inside a stamp: firstgid + row*columns + column. A
// Characters entry at 3,2 gives that sheet's firstgid + 2*8 + 3.
std::uint32_t gidOf(const LegendEntry& e, int dx, int dy) {
    const SheetInfo& s = sheetInfo(e.sheet);
    return static_cast<std::uint32_t>(s.firstgid + (e.row + dy) * s.columns + e.column + dx);
}

std::string cellText(int column, int row) { return std::to_string(column) + "," + std::to_string(row); }

// Why an entry disagrees with the game's table of sheet cells (game/tiles/SheetCells.hpp),
// or empty. `kindWord` is the kind the entry names, if any: every cell that is more
// than a solid block or background art must name its kind, so that the legend says
// what the game will make of it and a cell that moves in the table stops the map.
std::string disagreement(const LegendEntry& e, bool background, const std::optional<std::string>& kindWord) {
    // Rows of the Characters sheet stand for character kinds, so a figure's word comes from its
    // row. A figure must be a single cell on a platform layer and must name that word.
    if (e.sheet == Sheet::Characters) {
        if (background) return "figures stand on the platform layers";
        const std::string word(SheetCells::word(static_cast<game::CharacterKind>(e.row)));
        const std::string figure = "figure " + cellText(e.column, e.row);
        if (e.stampWidth != 1 || e.stampHeight != 1) return "a figure is not a stamp";
        if (!kindWord) return figure + " is '" + word + "': write its kind";
        if (*kindWord != word) return figure + " is '" + word + "', not '" + *kindWord + "'";
        return {};
    }
    // A cell outside every span of the table counts as a plain solid block.
    const game::SheetSpan* span = SheetCells::spanAt(e.column, e.row);
    const CellKind kind = span ? span->kind : CellKind::Solid;
    const std::string word(SheetCells::word(kind));
    const std::string cell = cellText(e.column, e.row);
    // A named kind must match the table's word for the stamp's first cell.
    if (kindWord && *kindWord != word) return "cell " + cell + " is '" + word + "', not '" + *kindWord + "'";
    // Every cell a stamp covers has the first cell's kind.
    for (int dy = 0; dy < e.stampHeight; ++dy)
        for (int dx = 0; dx < e.stampWidth; ++dx)
            if (SheetCells::kindAt(e.column + dx, e.row + dy) != kind && !SheetCells::isPicture(kind))
                return "the stamp from " + cell + " covers " + cellText(e.column + dx, e.row + dy) + ", which is '" +
                       std::string(SheetCells::word(SheetCells::kindAt(e.column + dx, e.row + dy))) + "', not '" + word +
                       "'";
    // A backdrop takes only background art, solid cells, or a whole open door.
    if (background) {
        // The open door's frame may stand in a backdrop as art (the way out of an edge-exit
        // level), drawn whole; a backdrop builds no objects.
        if (kind == CellKind::OpenDoor) {
            // kind is OpenDoor only when a span was found, so span is not null here. The stamp
            // must start at the span's origin and match its size exactly.
            if (!span->isOrigin(e.column, e.row) || e.stampWidth != span->columns || e.stampHeight != span->rows)
                return "cell " + cell + " is part of the open door's picture: stamp it whole, " +
                       cellText(span->column, span->row) + " stamp " + std::to_string(span->columns) + "x" +
                       std::to_string(span->rows);
            return {};
        }
        if (kind != CellKind::Background && kind != CellKind::Solid)
            return "cell " + cell + " is '" + word + "': it belongs on a platform layer";
        return {};
    }
    // On platform layers, background art and open-door pieces are refused, pictures must be
    // stamped whole, and any kind other than Solid must be named.
    if (kind == CellKind::Background)
        return "cell " + cell + " is background art: on a platform layer it would be a solid block";
    if (kind == CellKind::OpenDoor) return "cell " + cell + " is part of the open door's picture, which only doors show";
    if (SheetCells::isPicture(kind) &&
        (!span->isOrigin(e.column, e.row) || e.stampWidth != span->columns || e.stampHeight != span->rows))
        return "cell " + cell + " is part of the '" + word + "' picture: stamp it whole, " +
               cellText(span->column, span->row) + " stamp " + std::to_string(span->columns) + "x" +
               std::to_string(span->rows);
    if (kind != CellKind::Solid && !kindWord) return "cell " + cell + " is '" + word + "': write its kind";
    return {};
}

// Compares the name with each of the five layer names in enum order, and writes layer only on a
// match.
bool layerFromName(std::string_view name, Layer& layer) {
    for (int i = 0; i < kLayerCount; ++i)
        if (name == layerName(static_cast<Layer>(i))) {
            layer = static_cast<Layer>(i);
            return true;
        }
    return false;
}

} // namespace

// Only the three enum values are valid indices.
const SheetInfo& sheetInfo(Sheet sheet) { return kSheets[static_cast<int>(sheet)]; }

// Names are in Layer enum order, which is also the order in which writeTmx emits the layers.
const char* layerName(Layer layer) {
    static const char* const names[] = {"Background", "Background2", "Platforms", "PlatformsPresent", "PlatformsPast"};
    return names[static_cast<int>(layer)];
}

// Every layer starts as 32*24 = 768 zeros, so a cell that no section sets stays empty.
MapGrid::MapGrid() {
    for (auto& layer : layers) layer.assign(kColumns * kRows, 0);
}

// Row-major: column 3 of row 2 is index 2*32 + 3 = 67. Callers keep column in 0..31 and row in
// 0..23.
std::uint32_t& MapGrid::at(Layer layer, int column, int row) {
    return layers[static_cast<int>(layer)][row * kColumns + column];
}

std::uint32_t MapGrid::at(Layer layer, int column, int row) const {
    return layers[static_cast<int>(layer)][row * kColumns + column];
}

// Entries go to the platforms scope until a "[background]" header appears, and the headers can
// switch scope back and forth. A later entry for the same character replaces the earlier one in
// its scope. Numbering starts at firstLine, so errors from an inline block point into the map
// file.
void Legend::read(std::string_view text, const std::string& where, int firstLine) {
    std::map<char, LegendEntry>* scope = &platforms;
    int number = firstLine - 1;
    for (std::string_view line : splitLines(text)) {
        ++number;
        if (isBlank(line) || isComment(line)) continue;
        const std::string_view t = trim(line);
        if (t == "[background]") { scope = &background; continue; }
        if (t == "[platforms]") { scope = &platforms; continue; }
        // The raw line is tested, so an entry must start in the first column; an indented line has
        // a blank as its symbol and is refused below.
        if (line.size() < 2 || line[1] != ' ') fail(where, number, "a legend entry is one character, a space, then the sheet cell");
        const char symbol = line[0];
        if (symbol == '.' || symbol == ' ' || symbol == '\t') fail(where, number, "'.' and blanks cannot be legend characters");
        std::istringstream in{std::string(line.substr(2))};
        std::string sheetName, cell, word;
        std::optional<std::string> kindWord;
        in >> sheetName >> cell;
        LegendEntry e;
        if (sheetName == "Sheet") e.sheet = Sheet::Present;
        else if (sheetName == "Sheet2") e.sheet = Sheet::Past;
        else if (sheetName == "Characters") e.sheet = Sheet::Characters;
        else fail(where, number, "unknown sheet '" + sheetName + "' (Sheet, Sheet2 or Characters)");
        char comma = 0;
        std::istringstream cellIn(cell);
        // "4,7" parses, but "4,7x", "4;7" and "4" are refused, because the whole token must be
        // consumed with a comma in the middle.
        if (!(cellIn >> e.column >> comma >> e.row) || comma != ',' || !cellIn.eof())
            fail(where, number, "the sheet cell must be written column,row");
        // Options may come in any order. A repeated era or stamp word overrides the earlier one,
        // but a second kind word is an error.
        while (in >> word) {
            if (word == "present") e.era = Layer::PlatformsPresent;
            else if (word == "past") e.era = Layer::PlatformsPast;
            else if (word == "both") e.era = Layer::Platforms;
            else if (word == "stamp") {
                std::string size;
                char x = 0;
                in >> size;
                std::istringstream sizeIn(size);
                if (!(sizeIn >> e.stampWidth >> x >> e.stampHeight) || x != 'x' || e.stampWidth < 1 || e.stampHeight < 1)
                    fail(where, number, "a stamp size is written WxH");
            } else if (word.rfind("//", 0) == 0) {
                // A word starting with "//" ends the options, and the rest of the line is a
                // comment.
                break;
            } else if (SheetCells::cellKindNamed(word) || SheetCells::characterKindNamed(word)) {
                if (kindWord) fail(where, number, "one kind per legend entry");
                kindWord = word;
            } else {
                fail(where, number, "unknown legend option '" + word + "'");
            }
        }
        const SheetInfo& s = sheetInfo(e.sheet);
        // The whole stamp must lie on the sheet: column + width may equal the column count but not
        // exceed it.
        if (e.column < 0 || e.row < 0 || e.column + e.stampWidth > s.columns || e.row + e.stampHeight > s.rows)
            fail(where, number, "cell " + cell + " lies outside " + s.image);
        // The scope in force decides whether the entry is checked as background or as platform
        // art.
        const std::string wrong = disagreement(e, scope == &background, kindWord);
        if (!wrong.empty()) fail(where, number, wrong);
        (*scope)[symbol] = e;
    }
}

// legend is taken by value, so an inline legend block changes only this map's copy, and only
// sections after the block see its entries.
MapGrid readMapText(std::string_view text, Legend legend, const std::string& where) {
    MapGrid grid;
    const std::vector<std::string_view> lines = splitLines(text);
    // Records which cells of each target layer are already filled across all sections, so a
    // Platforms entry with an era and a PlatformsPresent or PlatformsPast section cannot both fill
    // one cell.
    std::array<std::vector<bool>, kLayerCount> set;
    for (auto& s : set) s.assign(kColumns * kRows, false);
    std::set<Layer> seen;
    // With both at -1, no column satisfies c <= pastTo, so no cell is redrawn until a pastsheet
    // line is read.
    int pastFrom = -1, pastTo = -1;
    std::size_t i = 0;
    while (i < lines.size()) {
        const std::string_view line = trim(lines[i]);
        const int number = static_cast<int>(i) + 1;
        if (line.empty() || isComment(line)) { ++i; continue; }
        // The block runs up to the next line that trims to "end". Its lines are rejoined and read
        // with firstLine set to number+1, the line after "legend".
        if (line == "legend") {
            std::size_t end = i + 1;
            while (end < lines.size() && trim(lines[end]) != "end") ++end;
            if (end == lines.size()) fail(where, number, "legend block without 'end'");
            std::string block;
            for (std::size_t k = i + 1; k < end; ++k) block.append(lines[k]).append("\n");
            legend.read(block, where, number + 1);
            i = end + 1;
            continue;
        }
        if (line.substr(0, 10) == "pastsheet ") {
            std::istringstream in{std::string(line.substr(10))};
            // "pastsheet 20 31" is accepted; "pastsheet 5 2" and a last column of 32 fail.
            if (!(in >> pastFrom >> pastTo) || pastFrom < 0 || pastTo >= kColumns || pastFrom > pastTo)
                fail(where, number, "pastsheet takes the first and last column (0 to 31)");
            ++i;
            continue;
        }
        Layer section;
        if (!layerFromName(line, section)) fail(where, number, "expected a layer name or 'legend', found '" + std::string(line) + "'");
        if (!seen.insert(section).second) fail(where, number, "layer " + std::string(line) + " is given twice");
        // Background sections read the background scope; every other section reads the platforms
        // scope.
        const bool background = section == Layer::Background || section == Layer::Background2;
        const auto& entries = background ? legend.background : legend.platforms;
        // Cells already covered by a stamp in this section. They are skipped, so a stamp's other
        // cells are not read as new entries.
        std::vector<bool> claimed(kColumns * kRows, false);
        for (int row = 0; row < kRows; ++row) {
            const std::size_t index = i + 1 + static_cast<std::size_t>(row);
            const int rowLine = static_cast<int>(index) + 1;
            if (index >= lines.size()) fail(where, rowLine, "layer " + std::string(line) + " needs 24 rows");
            const std::string_view r = lines[index];
            // Rows are not trimmed, so each must be exactly 32 characters; any '\r' was already
            // dropped by splitLines.
            if (static_cast<int>(r.size()) != kColumns)
                fail(where, rowLine, "row " + std::to_string(row) + " has " + std::to_string(r.size()) + " characters, not 32");
            for (int column = 0; column < kColumns; ++column) {
                const char symbol = r[column];
                // '.' leaves the cell empty, with gid 0.
                if (symbol == '.' || claimed[row * kColumns + column]) continue;
                const auto found = entries.find(symbol);
                if (found == entries.end())
                    fail(where, rowLine, std::string("character '") + symbol + "' at column " + std::to_string(column) +
                                             " is not in the " + (background ? "background" : "platforms") + " legend");
                const LegendEntry& e = found->second;
                // A Platforms section routes each entry to its era layer; any other section writes
                // its own layer whatever the entry's era.
                const Layer target = section == Layer::Platforms ? e.era : section;
                for (int dy = 0; dy < e.stampHeight; ++dy)
                    for (int dx = 0; dx < e.stampWidth; ++dx) {
                        const int c = column + dx, rr = row + dy;
                        const std::size_t other = i + 1 + static_cast<std::size_t>(rr);
                        // Every cell of the stamp block must hold the same character. A 2x2 stamp
                        // 'D' at column 5 of row 3 needs 'D' at columns 5 and 6 of rows 3 and 4,
                        // and claims all four cells.
                        if (c >= kColumns || rr >= kRows || other >= lines.size() || lines[other].size() <= std::size_t(c) ||
                            lines[other][c] != symbol)
                            fail(where, rowLine, std::string("stamp '") + symbol + "' at column " + std::to_string(column) +
                                                     " must fill a block of " + std::to_string(e.stampWidth) + "x" +
                                                     std::to_string(e.stampHeight) + " cells");
                        claimed[rr * kColumns + c] = true;
                        // vector<bool>'s operator[] returns a proxy and auto keeps that proxy, so
                        // done = true below writes into set.
                        auto done = set[static_cast<int>(target)][rr * kColumns + c];
                        if (done)
                            fail(where, rowLine, "cell (" + std::to_string(c) + "," + std::to_string(rr) + ") of layer " +
                                                     layerName(target) + " is set twice");
                        done = true;
                        LegendEntry drawn = e;
                        // Inside the pastsheet columns, a Sheet cell takes the same column and row
                        // from Sheet2; cells already on Sheet2 or Characters are unchanged.
                        if (e.sheet == Sheet::Present && c >= pastFrom && c <= pastTo) drawn.sheet = Sheet::Past;
                        grid.at(target, c, rr) = gidOf(drawn, dx, dy);
                    }
            }
        }
        // Skips the layer name and its 24 rows.
        i += 1 + kRows;
    }
    return grid;
}

} // namespace mapmake
