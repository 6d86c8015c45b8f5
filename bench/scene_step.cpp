// One engine step of a busy scene: 10,000 entities across 20 collision types.
// Measures the update walk, type-collision queries and the churn of removing
// and adding entities through the deferred queues.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Scene.hpp"

namespace {

constexpr int ENTITIES = 10000;
constexpr int TYPES = 20;

// A moving entity that asks one collision question per step, as actors do.
class Mover : public engine::Entity {
    EF_CLASS(Mover, "bench.Mover")
public:
    Mover(double x, double y, std::string solid) : Entity(x, y), _solid(std::move(solid)) { setHitbox(8, 8); }
    void update() override {
        moveBy(_dir * 0.75, 0, _solid);
        if (collide(_solid, get_x(), get_y() + 1)) _dir = -_dir;
    }

private:
    std::string _solid;
    double _dir = 1;
};

std::string typeName(int i) { return "type" + std::to_string(i % TYPES); }

struct World {
    engine::Scene scene;
    std::vector<std::shared_ptr<engine::Entity>> all;

    explicit World(int movers) {
        for (int i = 0; i < ENTITIES; ++i) {
            const double x = (i % 100) * 12;
            const double y = (i / 100) * 12;
            std::shared_ptr<engine::Entity> e;
            if (i < movers) e = std::make_shared<Mover>(x, y, typeName(i + 1));
            else e = std::make_shared<engine::Entity>(x, y);
            e->setHitbox(10, 10);
            e->set_type(typeName(i));
            e->set_layer(i % 5);
            all.push_back(e);
            scene.add(e);
        }
        scene.updateLists();
    }
};

// The full step: apply the queues, update everything, apply the removals.
void BM_SceneStep(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    std::size_t churn = 0;
    for (auto _ : state) {
        // Churn: 100 entities leave and 100 (the previous leavers) come back.
        for (int i = 0; i < 100; ++i) {
            auto& e = world.all[churn++ % world.all.size()];
            if (e->get_scene()) world.scene.remove(e.get());
            else world.scene.add(e);
        }
        world.scene.updateLists();
        world.scene.update();
        world.scene.updateLists(false);
    }
    state.SetItemsProcessed(state.iterations() * ENTITIES);
}
BENCHMARK(BM_SceneStep)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Type queries walk only their type: cost grows with the entities of that
// type (range 1), not with the scene.
void BM_TypeQuery(benchmark::State& state) {
    engine::Scene scene;
    const int ofType = static_cast<int>(state.range(0));
    for (int i = 0; i < ENTITIES; ++i) {
        auto e = std::make_shared<engine::Entity>(i * 3.0, 0);
        e->setHitbox(2, 2);
        e->set_type(i < ofType ? "wanted" : "other");
        scene.add(e);
    }
    scene.updateLists();
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.collideRect("wanted", -100, -100, 1, 1));
        benchmark::DoNotOptimize(scene.nearestToPoint("wanted", 5, 5));
    }
    state.SetComplexityN(ofType);
}
BENCHMARK(BM_TypeQuery)->RangeMultiplier(4)->Range(16, 4096)->Complexity(benchmark::oN);

} // namespace
