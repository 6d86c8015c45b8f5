// ef_assetgen <runtime-dir>: draws every picture and synthesises every sound
// of the game into the run-time tree. Deterministic: the same source always
// writes the same bytes.

#include <cstdio>
#include <exception>
#include <filesystem>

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

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <runtime-dir>\n", argc > 0 ? argv[0] : "ef_assetgen");
        return 2;
    }
    try {
        if (!std::filesystem::is_directory(argv[1])) {
            std::fprintf(stderr, "ef_assetgen: %s is not a directory\n", argv[1]);
            return 1;
        }
        assetgen::AssetSink sink(argv[1]);
        assetgen::Fonts fonts(argv[1]);
        sink.png("assets/Sheet.png", assetgen::TileSheetArt::sheet(assetgen::Palette::of(false)));
        sink.png("assets/Sheet2.png", assetgen::TileSheetArt::sheet(assetgen::Palette::of(true)));
        sink.png("assets/Characters.png", assetgen::CharacterArt::sheet());
        assetgen::InterfaceArt::write(sink, fonts);
        assetgen::GlyphArt::write(sink, fonts);
        assetgen::ExtrasArt::write(sink, fonts);
        assetgen::SoundArt::write(sink);
        assetgen::MusicArt::write(sink);
        std::printf("ef_assetgen: %zu files written to %s\n", sink.written().size(), argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ef_assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
