// Writes the asset manifest of a run-time tree: every file under assets/, gfx/
// and font/, sorted by path, as "AssetData" records (id = path, path, kind
// from the extension) in the platform's text serialization.
//
//   ef_manifest <runtime dir>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/AssetType.hpp"
#include "platform/Serializer.hpp"
#include "tools/common/CommandLine.hpp"
#include "tools/common/OutputPath.hpp"

namespace fs = std::filesystem;
using platform::AssetType;

namespace {

// Maps a path's extension to an asset kind, lowercasing it first so "gfx/Title.PNG" counts as an
// image. .ogg is music only under assets/Music/ (a prefix test on the '/'-separated path) and a
// sound elsewhere; any extension not listed is BINARY.
AssetType kindOf(const std::string& path) {
    std::string ext = fs::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".png" || ext == ".jpg" || ext == ".jpeg") return AssetType::IMAGE;
    if (ext == ".ogg") return path.rfind("assets/Music/", 0) == 0 ? AssetType::MUSIC : AssetType::SOUND;
    if (ext == ".wav") return AssetType::SOUND;
    if (ext == ".ttf" || ext == ".otf") return AssetType::FONT;
    if (ext == ".tmx" || ext == ".xml" || ext == ".txt") return AssetType::TEXT;
    return AssetType::BINARY;
}

} // namespace

int main(int argc, char** argv) {
    std::string given;
    tools::CommandLine args(argc, argv, "ef_manifest",
                            "usage: ef_manifest <runtime dir>\n"
                            "\n"
                            "Lists every file under assets/, font/ and gfx/ of the run-time tree in the\n"
                            "file \"manifest\" there.\n");
    if (auto exit = args.parse([&] {
            if (given.empty() && args.isPlain()) given = args.arg();
            else args.refuse();
        }))
        return *exit;
    if (given.empty()) return args.fail("no run-time folder given");
    if (const auto reason = tools::cannotWriteInto(given, false); !reason.empty()) return args.fail(reason);
    const fs::path root = given;
    std::vector<std::string> paths;
    // A missing folder is skipped, not an error. A listing error stops the tool with exit 1 before
    // anything is written.
    for (const char* folder : {"assets", "font", "gfx"}) {
        std::error_code error;
        if (!fs::is_directory(root / folder, error)) continue;
        // The error_code overloads report failures without exceptions; the loop ends at the first
        // error, and the check below reports it.
        for (fs::recursive_directory_iterator it(root / folder, error), end; !error && it != end; it.increment(error))
            if (it->is_regular_file()) paths.push_back(fs::relative(it->path(), root).generic_string());
        if (error) {
            args.report("cannot list " + (root / folder).string() + ": " + error.message());
            return 1;
        }
    }
    // Sorting makes the manifest independent of the order in which the file system lists entries.
    std::sort(paths.begin(), paths.end());

    platform::SerialArray records;
    for (const auto& path : paths) {
        platform::SerialEnum kind{std::string(platform::ASSET_TYPE_ENUM), platform::assetTypeName(kindOf(path)), -1, {}};
        // Each record uses the relative path as both id and path.
        records.push_back(platform::SerialRecord{"AssetData", {{"id", path}, {"path", path}, {"type", kind}}});
    }
    const std::string text = platform::Serializer::run(records);

    // Written beside and renamed, so a reader never sees half a manifest.
    const fs::path target = root / "manifest";
    const fs::path temporary = root / "manifest.tmp";
    {
        // Binary mode writes the text byte for byte, with no newline translation, and trunc
        // discards any earlier temporary.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // The stream state is checked after the write, and the file closes at the end of this
        // block, before the rename.
        if (!out) {
            args.report("cannot write " + temporary.string());
            return 1;
        }
    }
    std::error_code error;
    // std::filesystem::rename replaces an existing manifest.
    fs::rename(temporary, target, error);
    if (error) {
        args.report("cannot replace " + target.string() + ": " + error.message());
        return 1;
    }
    // Reports how many files were listed.
    std::cout << args.tool() << ": " << paths.size() << " assets listed in " << target.string() << "\n";
    return 0;
}
