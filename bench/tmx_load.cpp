// Loading a level map: a 32 x 24 map with five layers in zlib-compressed
// Base64, read and decoded (TiledMap), then measured and checked as a level
// map (DataLoadedFromTiles). A level load must stay well under one frame.

#include <benchmark/benchmark.h>

#include "game/tiles/DataLoadedFromTiles.hpp"
#include "tests/tmx/TmxText.hpp"
#include "tmx/TiledMap.hpp"

namespace {

std::string levelText() {
    using namespace tmxtest;
    const int w = 32, h = 24;
    std::string layers;
    const char* names[] = {"Background", "Background2", "Platforms", "PlatformsPresent", "PlatformsPast"};
    std::uint32_t seed = 12345;
    for (const char* name : names) {
        std::vector<std::uint32_t> cells(w * h);
        for (auto& c : cells) {
            seed = seed * 1103515245u + 12345u;
            c = (seed >> 16) % 3 == 0 ? 1 + (seed >> 8) % 384 : 0;
        }
        layers += layer(name, w, h, base64Data(cells, true));
    }
    const std::string tilesets =
        "<tileset firstgid=\"1\" name=\"Sheet\" tilewidth=\"25\" tileheight=\"25\"><image source=\"Sheet.png\" width=\"400\" height=\"300\"/></tileset>"
        "<tileset firstgid=\"193\" name=\"Sheet2\" tilewidth=\"25\" tileheight=\"25\"><image source=\"Sheet2.png\" width=\"400\" height=\"300\"/></tileset>"
        "<tileset firstgid=\"385\" name=\"Characters\" tilewidth=\"25\" tileheight=\"25\"><image source=\"Characters.png\" width=\"200\" height=\"100\"/></tileset>";
    return map(tilesets + layers, w, h);
}

void BM_TmxReadAndDecode(benchmark::State& state) {
    const std::string text = levelText();
    for (auto _ : state) benchmark::DoNotOptimize(tmx::TiledMap::fromText(text));
}
BENCHMARK(BM_TmxReadAndDecode)->Unit(benchmark::kMicrosecond);

void BM_LevelMapLoad(benchmark::State& state) {
    const std::string text = levelText();
    for (auto _ : state) benchmark::DoNotOptimize(game::DataLoadedFromTiles::fromText(text));
}
BENCHMARK(BM_LevelMapLoad)->Unit(benchmark::kMicrosecond);

} // namespace
