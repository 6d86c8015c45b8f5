// One engine step (scene lists, tweens, scene update, input snapshot) over a
// scene of 1,000 active entities, with no clock and no window.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Engine.hpp"
#include "engine/Entity.hpp"
#include "engine/Core.hpp"
#include "engine/Scene.hpp"

namespace {

// An entity that moves a little every step, as game objects do.
class Walker : public engine::Entity {
public:
    using Entity::Entity;
    void update() override { set_x(get_x() + 1); }
};

void BM_EngineStep(benchmark::State& state) {
    engine::Engine engine(800, 600, 30, true);
    auto scene = std::make_shared<engine::Scene>();
    for (int i = 0; i < state.range(0); ++i) scene->add(std::make_shared<Walker>(i % 800, i / 800 * 25));
    engine::Core::set_scene(scene);
    engine.step();  // switches to the scene and applies the additions
    for (auto _ : state) engine.step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EngineStep)->Arg(1000);

} // namespace
