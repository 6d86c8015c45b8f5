// Loading a level map: a 32 x 24 map with five layers in zlib-compressed
// Base64, read and decoded (TiledMap), then measured and checked as a level
// map (DataLoadedFromTiles), then turned into its grid objects: every
// platform cell a framed platform tile, every cell copied onto the
// pre-rendered pictures. A level load must stay well under one frame.

#include <benchmark/benchmark.h>

#include "engine/Core.hpp"
#include "game/tiles/BackgroundCollab.hpp"
#include "game/tiles/DataLoadedFromTiles.hpp"
#include "game/tiles/PlatformTile.hpp"
#include "platform/Assets.hpp"
#include "tests/tiles/SheetLibrary.hpp"
#include "tests/tmx/TmxText.hpp"
#include "tmx/TiledMap.hpp"

namespace {

// Builds the map text once per benchmark, outside the timed loop. The fixed seed makes every run
// produce the same cells, so timings compare like with like.
std::string levelText() {
    using namespace tmxtest;
    const int w = 32, h = 24;
    std::string layers;
    // These names are the layers that buildObjects later asks for through RequireLayer.
    const char* names[] = {"Background", "Background2", "Platforms", "PlatformsPresent", "PlatformsPast"};
    std::uint32_t seed = 12345;
    for (const char* name : names) {
        std::vector<std::uint32_t> cells(w * h);
        for (auto& c : cells) {
            seed = seed * 1103515245u + 12345u;
            // About one cell in three gets a gid in 1 to 384, the rest stay 0. That range covers
            // Sheet (gids 1 to 192) and Sheet2 (193 to 384) given their firstgids, and never
            // reaches Characters, which starts at 385.
            c = (seed >> 16) % 3 == 0 ? 1 + (seed >> 8) % 384 : 0;
        }
        layers += layer(name, w, h, base64Data(cells, true));
    }
    // A 400 x 300 sheet cut into 25-pixel tiles holds 16 x 12 = 192 tiles, so Sheet2 starting at
    // gid 193 and Characters at 385 follow each other without gaps or overlap.
    const std::string tilesets =
        "<tileset firstgid=\"1\" name=\"Sheet\" tilewidth=\"25\" tileheight=\"25\"><image source=\"Sheet.png\" width=\"400\" height=\"300\"/></tileset>"
        "<tileset firstgid=\"193\" name=\"Sheet2\" tilewidth=\"25\" tileheight=\"25\"><image source=\"Sheet2.png\" width=\"400\" height=\"300\"/></tileset>"
        "<tileset firstgid=\"385\" name=\"Characters\" tilewidth=\"25\" tileheight=\"25\"><image source=\"Characters.png\" width=\"200\" height=\"100\"/></tileset>";
    return map(tilesets + layers, w, h);
}

void BM_TmxReadAndDecode(benchmark::State& state) {
    const std::string text = levelText();
    // DoNotOptimize keeps the parsed map from being discarded, so each iteration pays for reading
    // the XML and decoding all five layers from the same text.
    for (auto _ : state) benchmark::DoNotOptimize(tmx::TiledMap::fromText(text));
}
BENCHMARK(BM_TmxReadAndDecode)->Unit(benchmark::kMicrosecond);

void BM_LevelMapLoad(benchmark::State& state) {
    const std::string text = levelText();
    // Times the whole level load from the same text, parsing included, so the difference from
    // BM_TmxReadAndDecode is the level checks.
    for (auto _ : state) benchmark::DoNotOptimize(game::DataLoadedFromTiles::fromText(text));
}
BENCHMARK(BM_LevelMapLoad)->Unit(benchmark::kMicrosecond);

// What the level builds from the map, without the scene: the three
// pre-rendered pictures and one platform tile per platform cell.
std::size_t buildObjects(const game::DataLoadedFromTiles& level) {
    const game::CustomLevelTiles* present = level.GetTileSet("Sheet.png");
    const game::CustomLevelTiles* past = level.GetTileSet("Sheet2.png");
    // Tries the present sheet first. A Col below 0 means the gid is not in that sheet, and the
    // past sheet is asked instead. Cells that neither sheet knows are skipped by the callers.
    auto lookup = [&](std::int32_t gid) {
        game::TileInfo info = present->GetColumnRow(gid);
        return info.Col >= 0 ? info : past->GetColumnRow(gid);
    };
    auto backgrounds = std::make_shared<game::BackgroundCollab>();
    auto platforms = std::make_shared<game::BackgroundCollab>();
    std::vector<std::shared_ptr<game::PlatformTile>> tiles;
    for (const char* name : {"Background", "Background2"})
        for (std::size_t row = 0; row < level.RequireLayer(name).tiles->size(); ++row) {
            const auto& cells = (*level.RequireLayer(name).tiles)[row];
            for (std::size_t column = 0; column < cells.size(); ++column) {
                const game::TileInfo info = lookup(cells[column]);
                // A cell's pixel position is its index times the 25-pixel tile size: column 3, row
                // 2 lands at (75, 50).
                if (info.Col >= 0) backgrounds->addImage(column * 25.0, row * 25.0, info, true, true, true);
            }
        }
    for (const char* name : {"PlatformsPresent", "PlatformsPast", "Platforms"})
        for (std::size_t row = 0; row < level.RequireLayer(name).tiles->size(); ++row) {
            const auto& cells = (*level.RequireLayer(name).tiles)[row];
            for (std::size_t column = 0; column < cells.size(); ++column) {
                const game::TileInfo info = lookup(cells[column]);
                if (info.Col < 0) continue;
                auto tile = std::make_shared<game::PlatformTile>("Normal");
                tile->set_setX(column * 25.0);
                tile->set_setY(row * 25.0);
                tile->setFrame(info, true);
                platforms->addImage(column * 25.0, row * 25.0, info, true, true, true);
                tiles.push_back(std::move(tile));
            }
        }
    // Both pictures are finalised only after every addImage call for them has been made.
    backgrounds->FinalizeImage();
    platforms->FinalizeImage();
    // Returning the tile count gives DoNotOptimize a value that depends on all the work above.
    return tiles.size();
}

void BM_LevelObjects(benchmark::State& state) {
    // The library is registered before the map is loaded and reset after the loop, so later
    // benchmarks in the same process start without it.
    platform::Assets::registerLibrary("default", std::make_shared<tiletest::SheetLibrary>());
    const std::string text = levelText();
    for (auto _ : state) {
        auto level = game::DataLoadedFromTiles::fromText(text);
        benchmark::DoNotOptimize(buildObjects(*level));
    }
    // Drops the Core bitmap cache entries for the two sheets, so cached bitmaps do not carry over
    // into other benchmarks.
    engine::Core::removeBitmap("assets/Sheet.png");
    engine::Core::removeBitmap("assets/Sheet2.png");
    platform::Assets::reset();
}
BENCHMARK(BM_LevelObjects)->Unit(benchmark::kMicrosecond);

} // namespace
