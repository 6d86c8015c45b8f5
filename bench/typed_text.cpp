// Typed texts and the levels that type them, headless, old and new side by side: the
// new pixel paths (the glow, draws at a whole-pixel offset, normal blending) against
// the plain reference code they replaced (BitmapData::referenceCode), which gives the
// same pictures byte for byte.
//
// BM_TypeText: typing level 40's ending, the longest story text, from its first
// character to its last (one layout, picture and glow every second step).
// BM_DrawnSteps/LEVEL/REFERENCE: a level's replay played as the window plays it, every
// step updated, rendered, drawn and presented on SDL's software renderer; "steps/s"
// counts drawn steps a second (the level's start-up is not timed). The dearest levels
// (those that type for most of their steps) come first with both codes, then every
// level with the new code. Goal: every level at least 2,000 drawn steps a second.
// Run from anywhere: the run-time tree is found as the tools find it.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/Core.hpp"
#include "game/foundation/LevelCount.hpp"
#include "game/foundation/TypingText.hpp"
#include "platform/Assets.hpp"
#include "platform/BitmapData.hpp"
#include "tests/common/TreeAssets.hpp"
#include "tools/common/RuntimeTree.hpp"
#include "tools/replay/ReplayRunner.hpp"
#include "tools/replay/ReplayScript.hpp"

namespace {

const char* const kEnding = "Thank you for playing.  This game started off as a 3 day project for the\n"
                            "Torvenfest 2014 and we kept working on it to make a more-or-less full\n"
                            "game out of the original concept.";

// The levels whose texts type for most of their steps, dearest first.
constexpr int kDearest[] = {40, 6, 36, 37};

// Selects the reference code for its lifetime when asked.
struct Code {
    explicit Code(bool reference) { platform::BitmapData::referenceCode = reference; }
    ~Code() { platform::BitmapData::referenceCode = false; }
};

void enterTree() {
    static const bool entered = [] {
        tools::enterRuntimeTree();
        return true;
    }();
    (void)entered;
}

void BM_TypeText(benchmark::State& state) {
    enterTree();
    platform::Assets::registerLibrary("default", std::make_shared<testrig::TreeAssets>());
    engine::Core::set_renderMode(engine::RenderMode::HARDWARE);
    const Code code(state.range(0) != 0);
    std::int64_t steps = 0;
    for (auto _ : state) {
        game::TypingText text(kEnding);
        while (!text.Finished) {
            text.update();
            ++steps;
        }
    }
    platform::Assets::reset();
    state.SetLabel(state.range(0) ? "reference code" : "new code");
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TypeText)->ArgName("reference")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_DrawnSteps(benchmark::State& state) {
    enterTree();
    const int level = static_cast<int>(state.range(0));
    const Code code(state.range(1) != 0);
    const auto script = replay::ReplayScript::load(std::string(EF_LEVEL_REPLAYS) + "/Level" + std::to_string(level) + ".replay");
    using Clock = std::chrono::steady_clock;
    double seconds = 0;
    std::int64_t steps = 0;
    for (auto _ : state) {
        // From the first step's end to the last one's: every step between is timed whole.
        Clock::time_point first, last;
        int timed = -1;
        replay::ReplayRunner runner(script);
        runner.setDrawn(true);
        runner.setWatch([&](const replay::ReplayProgress&) {
            last = Clock::now();
            if (++timed == 0) first = last;
            return true;
        });
        const auto result = runner.run();
        if (!result.passed()) {
            state.SkipWithError(("the replay of level " + std::to_string(level) + " failed").c_str());
            return;
        }
        const double elapsed = std::chrono::duration<double>(last - first).count();
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        steps += timed;
    }
    state.SetLabel(state.range(1) ? "reference code" : "new code");
    state.counters["steps/s"] = seconds > 0 ? static_cast<double>(steps) / seconds : 0;
}
void dearestThenAll(benchmark::internal::Benchmark* b) {
    for (int level : kDearest) b->Args({level, 1})->Args({level, 0});
    for (int level = 1; level <= game::LevelCount; ++level) b->Args({level, 0});
}
BENCHMARK(BM_DrawnSteps)->ArgNames({"level", "reference"})->Apply(dearestThenAll)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
