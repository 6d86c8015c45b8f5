#include "tools/mapmake/MapText.hpp"

#include <set>
#include <sstream>

namespace mapmake {

namespace {

constexpr SheetInfo kSheets[] = {
    {"Sheet.png", 1, 25, 16, 12},
    {"Sheet2.png", 193, 25, 16, 12},
    {"Characters.png", 385, 50, 8, 4},
};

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

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool isComment(std::string_view line) { return trim(line).substr(0, 2) == "//"; }
bool isBlank(std::string_view line) { return trim(line).empty(); }

[[noreturn]] void fail(const std::string& where, int line, const std::string& reason) {
    throw MapTextError(where + ":" + std::to_string(line) + ": " + reason);
}

std::uint32_t gidOf(const LegendEntry& e, int dx, int dy) {
    const SheetInfo& s = sheetInfo(e.sheet);
    return static_cast<std::uint32_t>(s.firstgid + (e.row + dy) * s.columns + e.column + dx);
}

bool layerFromName(std::string_view name, Layer& layer) {
    for (int i = 0; i < kLayerCount; ++i)
        if (name == layerName(static_cast<Layer>(i))) {
            layer = static_cast<Layer>(i);
            return true;
        }
    return false;
}

} // namespace

const SheetInfo& sheetInfo(Sheet sheet) { return kSheets[static_cast<int>(sheet)]; }

const char* layerName(Layer layer) {
    static const char* const names[] = {"Background", "Background2", "Platforms", "PlatformsPresent", "PlatformsPast"};
    return names[static_cast<int>(layer)];
}

MapGrid::MapGrid() {
    for (auto& layer : layers) layer.assign(kColumns * kRows, 0);
}

std::uint32_t& MapGrid::at(Layer layer, int column, int row) {
    return layers[static_cast<int>(layer)][row * kColumns + column];
}

std::uint32_t MapGrid::at(Layer layer, int column, int row) const {
    return layers[static_cast<int>(layer)][row * kColumns + column];
}

void Legend::read(std::string_view text, const std::string& where, int firstLine) {
    std::map<char, LegendEntry>* scope = &platforms;
    int number = firstLine - 1;
    for (std::string_view line : splitLines(text)) {
        ++number;
        if (isBlank(line) || isComment(line)) continue;
        const std::string_view t = trim(line);
        if (t == "[background]") { scope = &background; continue; }
        if (t == "[platforms]") { scope = &platforms; continue; }
        if (line.size() < 2 || line[1] != ' ') fail(where, number, "a legend entry is one character, a space, then the sheet cell");
        const char symbol = line[0];
        if (symbol == '.' || symbol == ' ' || symbol == '\t') fail(where, number, "'.' and blanks cannot be legend characters");
        std::istringstream in{std::string(line.substr(2))};
        std::string sheetName, cell, word;
        in >> sheetName >> cell;
        LegendEntry e;
        if (sheetName == "Sheet") e.sheet = Sheet::Present;
        else if (sheetName == "Sheet2") e.sheet = Sheet::Past;
        else if (sheetName == "Characters") e.sheet = Sheet::Characters;
        else fail(where, number, "unknown sheet '" + sheetName + "' (Sheet, Sheet2 or Characters)");
        char comma = 0;
        std::istringstream cellIn(cell);
        if (!(cellIn >> e.column >> comma >> e.row) || comma != ',' || !cellIn.eof())
            fail(where, number, "the sheet cell must be written column,row");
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
                break;
            } else {
                fail(where, number, "unknown legend option '" + word + "'");
            }
        }
        const SheetInfo& s = sheetInfo(e.sheet);
        if (e.column < 0 || e.row < 0 || e.column + e.stampWidth > s.columns || e.row + e.stampHeight > s.rows)
            fail(where, number, "cell " + cell + " lies outside " + s.image);
        (*scope)[symbol] = e;
    }
}

MapGrid readMapText(std::string_view text, Legend legend, const std::string& where) {
    MapGrid grid;
    const std::vector<std::string_view> lines = splitLines(text);
    std::array<std::vector<bool>, kLayerCount> set;
    for (auto& s : set) s.assign(kColumns * kRows, false);
    std::set<Layer> seen;
    int pastFrom = -1, pastTo = -1;
    std::size_t i = 0;
    while (i < lines.size()) {
        const std::string_view line = trim(lines[i]);
        const int number = static_cast<int>(i) + 1;
        if (line.empty() || isComment(line)) { ++i; continue; }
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
            if (!(in >> pastFrom >> pastTo) || pastFrom < 0 || pastTo >= kColumns || pastFrom > pastTo)
                fail(where, number, "pastsheet takes the first and last column (0 to 31)");
            ++i;
            continue;
        }
        Layer section;
        if (!layerFromName(line, section)) fail(where, number, "expected a layer name or 'legend', found '" + std::string(line) + "'");
        if (!seen.insert(section).second) fail(where, number, "layer " + std::string(line) + " is given twice");
        const bool background = section == Layer::Background || section == Layer::Background2;
        const auto& entries = background ? legend.background : legend.platforms;
        std::vector<bool> claimed(kColumns * kRows, false);
        for (int row = 0; row < kRows; ++row) {
            const std::size_t index = i + 1 + static_cast<std::size_t>(row);
            const int rowLine = static_cast<int>(index) + 1;
            if (index >= lines.size()) fail(where, rowLine, "layer " + std::string(line) + " needs 24 rows");
            const std::string_view r = lines[index];
            if (static_cast<int>(r.size()) != kColumns)
                fail(where, rowLine, "row " + std::to_string(row) + " has " + std::to_string(r.size()) + " characters, not 32");
            for (int column = 0; column < kColumns; ++column) {
                const char symbol = r[column];
                if (symbol == '.' || claimed[row * kColumns + column]) continue;
                const auto found = entries.find(symbol);
                if (found == entries.end())
                    fail(where, rowLine, std::string("character '") + symbol + "' at column " + std::to_string(column) +
                                             " is not in the " + (background ? "background" : "platforms") + " legend");
                const LegendEntry& e = found->second;
                const Layer target = section == Layer::Platforms ? e.era : section;
                for (int dy = 0; dy < e.stampHeight; ++dy)
                    for (int dx = 0; dx < e.stampWidth; ++dx) {
                        const int c = column + dx, rr = row + dy;
                        const std::size_t other = i + 1 + static_cast<std::size_t>(rr);
                        if (c >= kColumns || rr >= kRows || other >= lines.size() || lines[other].size() <= std::size_t(c) ||
                            lines[other][c] != symbol)
                            fail(where, rowLine, std::string("stamp '") + symbol + "' at column " + std::to_string(column) +
                                                     " must fill a block of " + std::to_string(e.stampWidth) + "x" +
                                                     std::to_string(e.stampHeight) + " cells");
                        claimed[rr * kColumns + c] = true;
                        auto done = set[static_cast<int>(target)][rr * kColumns + c];
                        if (done)
                            fail(where, rowLine, "cell (" + std::to_string(c) + "," + std::to_string(rr) + ") of layer " +
                                                     layerName(target) + " is set twice");
                        done = true;
                        LegendEntry drawn = e;
                        if (e.sheet == Sheet::Present && c >= pastFrom && c <= pastTo) drawn.sheet = Sheet::Past;
                        grid.at(target, c, rr) = gidOf(drawn, dx, dy);
                    }
            }
        }
        i += 1 + kRows;
    }
    return grid;
}

} // namespace mapmake
