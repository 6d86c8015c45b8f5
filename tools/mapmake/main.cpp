// ef_mapmake: converts level maps from their text form (maps/*.map, with the
// shared legend maps/legend.txt beside them) to the TMX files the game loads.
// Run by hand after editing a text map; its output is committed, and the
// build never runs it, so a map edited in the Tiled editor stays as it is.
//
//   ef_mapmake [-o <dir>] <map.map>...     writes <dir>/<name>.tmx (default dir: .)
//
// Exit code 2 when the command cannot be used (a map that cannot be read, an
// output folder that cannot be written), before any map is made; 1 when a map
// or its legend is refused.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "tools/common/CommandLine.hpp"
#include "tools/common/InputPath.hpp"
#include "tools/common/OutputPath.hpp"
#include "tools/mapmake/MapText.hpp"
#include "tools/mapmake/TmxWriter.hpp"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    if (std::error_code error; fs::is_directory(path, error))
        throw mapmake::MapTextError(path.string() + " is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw mapmake::MapTextError("cannot open " + path.string() + ": " + std::strerror(errno));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

int main(int argc, char** argv) {
    fs::path outDir = ".";
    std::vector<fs::path> inputs;
    tools::CommandLine args(argc, argv, "ef_mapmake",
                            "usage: ef_mapmake [-o <dir>] <map.map>...\n"
                            "\n"
                            "Converts text maps to TMX, each written as <dir>/<name>.tmx (default dir: the\n"
                            "current folder), with the legend.txt beside each map.\n");
    if (auto exit = args.parse([&] {
            if (args.is("-o")) outDir = tools::folderToWriteIn(args, false);
            else if (args.isPlain()) inputs.emplace_back(args.arg());
            else args.refuse();
        }))
        return *exit;
    if (inputs.empty()) return args.fail("no map given");
    if (const auto reason = tools::cannotWriteInto(outDir.string(), false); !reason.empty()) return args.fail(reason);
    for (const fs::path& input : inputs)
        if (const auto reason = tools::cannotReadFile(input.string()); !reason.empty()) return args.fail(reason);
    int failures = 0;
    for (const fs::path& input : inputs) {
        try {
            const std::string text = readFile(input); // before its legend, so a wrong map is named
            const fs::path legendPath = input.parent_path() / "legend.txt";
            mapmake::Legend legend;
            legend.read(readFile(legendPath), legendPath.string());
            const mapmake::MapGrid grid = mapmake::readMapText(text, legend, input.string());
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
            args.report(e.what());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
