// ef_contactsheet [<runtime-dir> [out.png]]: every picture of the run-time tree
// (assets/ and gfx/) on one sheet with its path, for review. Without a folder it
// takes the run-time tree beside the game's executable. Writes
// <runtime-dir>/contactsheet.png unless told otherwise.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/assetgen/Fonts.hpp"
#include "tools/assetgen/Png.hpp"
#include "tools/common/CommandLine.hpp"
#include "tools/common/OutputPath.hpp"
#include "tools/common/RuntimeTree.hpp"
#include "tools/common/StopSignal.hpp"
#include "tools/contactsheet/ContactSheet.hpp"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    tools::StopSignal::watch();
    std::vector<std::string> given;
    tools::CommandLine args(argc, argv, "ef_contactsheet",
                            "usage: ef_contactsheet [<runtime-dir> [out.png]]\n"
                            "\n"
                            "Lays every picture of the run-time tree (default: the one beside the game)\n"
                            "out on one sheet with its path, written to out.png (default: contactsheet.png\n"
                            "in the tree).\n");
    if (auto exit = args.parse([&] {
            if (given.size() < 2 && args.isPlain()) given.push_back(args.arg());
            else args.refuse();
        }))
        return *exit;
    const auto tree = tools::findRuntimeTree(args, given.empty() ? "" : given[0]);
    if (!tree) return 2;
    const fs::path root = *tree;
    const std::string out = given.size() == 2 ? given[1] : (root / "contactsheet.png").string();
    if (const auto reason = tools::cannotWriteFile(out); !reason.empty()) return args.fail(out + ": " + reason);
    try {
        std::vector<std::string> paths;
        for (const char* folder : {"assets", "gfx"}) {
            if (!fs::is_directory(root / folder)) continue;
            for (const auto& entry : fs::recursive_directory_iterator(root / folder))
                if (entry.is_regular_file() && entry.path().extension() == ".png")
                    paths.push_back(fs::relative(entry.path(), root).generic_string());
        }
        if (paths.empty()) throw std::runtime_error(root.string() + ": no pictures under assets/ or gfx/");
        std::sort(paths.begin(), paths.end());
        assetgen::Fonts fonts(root.string());
        assetgen::ContactSheet sheet(1700);
        for (const std::string& p : paths) {
            tools::StopSignal::check();
            sheet.add(p, assetgen::Png::read((root / p).string()));
        }
        // Laying out and encoding take most of the run: the file is written only
        // when no stop came before its bytes are ready.
        const assetgen::Canvas picture = sheet.render(fonts.display(13));
        tools::StopSignal::check();
        const std::vector<unsigned char> png = assetgen::Png::encode(picture);
        tools::StopSignal::check();
        assetgen::Png::writeFile(png, out);
        std::printf("%s: %zu pictures on %s\n", args.tool().c_str(), paths.size(), out.c_str());
    } catch (const tools::Stopped&) {
        // Stopped before the sheet was written.
    } catch (const std::exception& e) {
        args.report(e.what());
        return 1;
    }
    return tools::StopSignal::finish(0);
}
