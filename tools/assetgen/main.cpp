// ef_assetgen <runtime-dir>: draws every picture and synthesises every sound
// of the game into the run-time tree. Deterministic: the same source always
// writes the same bytes.

#include <cstdio>
#include <exception>
#include <string>

#include "tools/assetgen/AssetSink.hpp"
#include "tools/assetgen/CharacterArt.hpp"
#include "tools/assetgen/ExtrasArt.hpp"
#include "tools/assetgen/Fonts.hpp"
#include "tools/assetgen/GlyphArt.hpp"
#include "tools/assetgen/InterfaceArt.hpp"
#include "tools/assetgen/MusicArt.hpp"
#include "tools/assetgen/Palette.hpp"
#include "tools/assetgen/SoundArt.hpp"
#include "tools/assetgen/TileSheetArt.hpp"
#include "tools/common/CommandLine.hpp"
#include "tools/common/OutputPath.hpp"

// Draws every asset into the folder given as the single plain argument. It exits 2 for a command
// it cannot use, 1 when drawing or writing throws, and 0 otherwise.
int main(int argc, char** argv) {
    std::string root;
    tools::CommandLine args(argc, argv, "ef_assetgen",
                            "usage: ef_assetgen <runtime-dir>\n"
                            "\n"
                            "Draws every picture and synthesises every sound of the game into the folder.\n");
    if (auto exit = args.parse([&] {
            // Only the first plain argument is taken as the folder; a second one, an option or an
            // empty argument is refused, and parse turns that into exit code 2.
            if (root.empty() && args.isPlain()) root = args.arg();
            else args.refuse();
        }))
        return *exit;
    if (root.empty()) return args.fail("no run-time folder given");
    // The folder must already exist (mayCreate is false), so a mistyped path is refused before any
    // drawing starts.
    if (const auto reason = tools::cannotWriteInto(root, false); !reason.empty()) return args.fail(reason);
    try {
        assetgen::AssetSink sink(root);
        assetgen::Fonts fonts(root);
        // Both tile sheets come from the same code, which learns the era only through the palette:
        // of(false) for Sheet.png and of(true) for Sheet2.png.
        sink.png("assets/Sheet.png", assetgen::TileSheetArt::sheet(assetgen::Palette::of(false)));
        sink.png("assets/Sheet2.png", assetgen::TileSheetArt::sheet(assetgen::Palette::of(true)));
        sink.png("assets/Characters.png", assetgen::CharacterArt::sheet());
        assetgen::InterfaceArt::write(sink, fonts);
        assetgen::GlyphArt::write(sink, fonts);
        assetgen::ExtrasArt::write(sink, fonts);
        assetgen::SoundArt::write(sink);
        assetgen::MusicArt::write(sink);
        std::printf("%s: %zu files written to %s\n", args.tool().c_str(), sink.written().size(), root.c_str());
    } catch (const std::exception& e) {
        // An exception from any drawing or writing step is reported as one escaped line on
        // standard error; unlike a refusal, no usage text follows it.
        args.report(e.what());
        return 1;
    }
    return 0;
}
