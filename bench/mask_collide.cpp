// Collision tests of the mask kinds against large grids. Each test should
// cost what the shapes' overlap costs, not what the grid's size costs: a
// small shape over a 2000 x 2000-tile grid visits only the tiles under it.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Entity.hpp"
#include "engine/masks/Circle.hpp"
#include "engine/masks/Grid.hpp"
#include "engine/masks/Hitbox.hpp"
#include "engine/masks/Polygon.hpp"
#include "engine/masks/SlopedGrid.hpp"

namespace {

using engine::Entity;
using namespace engine::masks;

constexpr int TILES = 2000; // per side
constexpr int TILE = 16;    // pixels

std::shared_ptr<Entity> at(double x, double y, std::shared_ptr<engine::Mask> mask) {
    return std::make_shared<Entity>(x, y, nullptr, std::move(mask));
}

// A checkerboard of solid tiles with the far corner solid, so a shape there hits.
std::shared_ptr<Grid> bigGrid() {
    auto grid = std::make_shared<Grid>(TILES * TILE, TILES * TILE, TILE, TILE);
    for (int r = 0; r < TILES; r += 2)
        for (int c = 0; c < TILES; c += 2) grid->setTileXY(c, r);
    return grid;
}

void BM_BoxAgainstGrid(benchmark::State& state) {
    auto grid = at(0, 0, bigGrid());
    auto box = at(TILES * TILE / 2.0 + TILE, TILE + 1, std::make_shared<Hitbox>(TILE - 2, TILE - 2));
    for (auto _ : state) benchmark::DoNotOptimize(box->get_mask()->collide(*grid->get_mask()));
}
BENCHMARK(BM_BoxAgainstGrid);

void BM_GridAgainstGrid(benchmark::State& state) {
    auto a = at(0, 0, bigGrid());
    auto b = at(TILES * TILE - 4.0 * TILE, TILES * TILE - 4.0 * TILE, std::make_shared<Grid>(64, 64, 8, 8));
    for (auto _ : state) benchmark::DoNotOptimize(a->get_mask()->collide(*b->get_mask()));
}
BENCHMARK(BM_GridAgainstGrid);

void BM_PolygonAgainstGrid(benchmark::State& state) {
    auto grid = at(0, 0, bigGrid());
    auto polygon = Polygon::createPolygon(7, 20, 10);
    auto p = at(TILES * TILE / 2.0 + 3, TILES * TILE / 2.0 + 3, polygon);
    for (auto _ : state) benchmark::DoNotOptimize(polygon->collide(*grid->get_mask()));
}
BENCHMARK(BM_PolygonAgainstGrid);

void BM_CircleAgainstSlopedGrid(benchmark::State& state) {
    auto sloped = std::make_shared<SlopedGrid>(TILES * TILE, 64 * TILE, TILE, TILE);
    sloped->setRect(0, 32, TILES, 32, TileType::TopRight);
    auto grid = at(0, 0, sloped);
    auto circle = at(TILES * TILE / 2.0, 31 * TILE, std::make_shared<Circle>(TILE));
    for (auto _ : state) benchmark::DoNotOptimize(circle->get_mask()->collide(*grid->get_mask()));
}
BENCHMARK(BM_CircleAgainstSlopedGrid);

void BM_PolygonAgainstPolygon(benchmark::State& state) {
    auto a = at(0, 0, Polygon::createPolygon(12, 50, 5));
    auto b = at(60, 40, Polygon::createPolygon(9, 40, 17));
    for (auto _ : state) benchmark::DoNotOptimize(a->get_mask()->collide(*b->get_mask()));
}
BENCHMARK(BM_PolygonAgainstPolygon);

} // namespace
