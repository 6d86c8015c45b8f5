// Members reached by name: a numeric read (of a member and of a name the class
// lacks) and write on an entity (a setter that runs), a String read, and one step
// of a tween moving two members by name. The first look-up of a class builds its
// table; the iterations after it measure the look-up alone.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Entity.hpp"
#include "engine/graphics/Image.hpp"
#include "engine/tweens/misc/MultiVarTween.hpp"

namespace {

// A declared member reads its value; an undeclared name reads 0.
void BM_GetFieldByName(benchmark::State& state, const char* name) {
    engine::Entity e(10, 20);
    for (auto _ : state) benchmark::DoNotOptimize(e.getField(name));
}
BENCHMARK_CAPTURE(BM_GetFieldByName, declared, "y");
BENCHMARK_CAPTURE(BM_GetFieldByName, undeclared, "noSuchMember");

void BM_SetFieldByName(benchmark::State& state) {
    engine::Entity e(10, 20);
    double x = 0;
    for (auto _ : state) {
        e.setField("x", x);
        x += 1;
    }
    benchmark::DoNotOptimize(e.get_x());
}
BENCHMARK(BM_SetFieldByName);

// A member of the image's own table, past those of its base classes.
void BM_GetGraphicFieldByName(benchmark::State& state) {
    const auto image = engine::graphics::Image::createRect(8, 8);
    for (auto _ : state) benchmark::DoNotOptimize(image->getField("scale"));
}
BENCHMARK(BM_GetGraphicFieldByName);

void BM_GetStringByName(benchmark::State& state) {
    engine::Entity e(0, 0);
    e.set_type("solid");
    for (auto _ : state) benchmark::DoNotOptimize(e.getValue("type"));
}
BENCHMARK(BM_GetStringByName);

// One update of a tween that moves x and y by name: two writes through the setters.
void BM_MultiVarTweenStep(benchmark::State& state) {
    engine::Entity e(0, 0);
    engine::tweens::misc::MultiVarTween tween;
    tween.tween(&e, {{"x", 1000}, {"y", 500}}, 1e9);
    for (auto _ : state) tween.update();
    benchmark::DoNotOptimize(e.get_x());
}
BENCHMARK(BM_MultiVarTweenStep);

} // namespace
