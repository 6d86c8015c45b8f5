// ef_mapmake: converts level maps from their text form (maps/*.map, with the
// shared legend maps/legend.txt beside them) to the TMX files the game loads.
// Run by hand after editing a text map; its output is committed, and the
// build never runs it, so a map edited in the Tiled editor stays as it is.
//
//   ef_mapmake [-o <dir>] <map.map>...     writes <dir>/<name>.tmx (default dir: .)

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/mapmake/MapText.hpp"
#include "tools/mapmake/TmxWriter.hpp"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw mapmake::MapTextError("cannot open " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

int main(int argc, char** argv) {
    fs::path outDir = ".";
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "-o" && i + 1 < argc) outDir = argv[++i];
        else if (!a.empty() && a[0] != '-') inputs.emplace_back(a);
        else inputs.clear(), i = argc;
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "usage: %s [-o <dir>] <map.map>...\n", argc > 0 ? argv[0] : "ef_mapmake");
        return 2;
    }
    int failures = 0;
    for (const fs::path& input : inputs) {
        try {
            const fs::path legendPath = input.parent_path() / "legend.txt";
            mapmake::Legend legend;
            legend.read(readFile(legendPath), legendPath.string());
            const mapmake::MapGrid grid = mapmake::readMapText(readFile(input), legend, input.string());
            const fs::path out = outDir / (input.stem().string() + ".tmx");
            const fs::path temporary = out.string() + ".tmp";
            {
                std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
                file << mapmake::writeTmx(grid);
                if (!file) throw mapmake::MapTextError("cannot write " + temporary.string());
            }
            fs::rename(temporary, out);
            std::printf("%s -> %s\n", input.string().c_str(), out.string().c_str());
        } catch (const std::exception& e) {
            std::fprintf(stderr, "ef_mapmake: %s\n", e.what());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
