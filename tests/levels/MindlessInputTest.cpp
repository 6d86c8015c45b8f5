// No puzzle level (8..39) is won by mindless input: holding one direction while
// pressing jump, swap and interact on fixed rhythms (keyboard and pad), or seeded
// random keys with and without the swap (tools/replay/MindlessInput.hpp, the same
// inputs as `ef_mindless`). The check is bounded by work alone, so it always plays
// the same inputs: each case is one part of a level's inputs (kPartInputs of them,
// each run at most 1,500 steps), small enough to stay far within the test timeout on
// a busy machine. The plain build plays every input of every level (156 a level),
// about four and a half minutes of one core; the sanitized build, where a step is
// about thirteen times slower, plays every kSanitizedStride-th input of level
// kSanitizedLevel (20 runs, about 45 s of one core).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Core.hpp"
#include "engine/Scene.hpp"
#include "tools/replay/MindlessInput.hpp"
#include "tools/replay/ReplayRunner.hpp"
#include "tools/replay/ReplayScript.hpp"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Levels that still fall to mindless input, to be redrawn, with the input that
// won when they were listed (its name; `ef_mindless LEVEL --write DIR` writes it as
// a replay). Take a level off this table when its map is mended: a listed input
// that no longer wins fails, so that the table stays true.
struct Falling {
    int level;
    const char* input;
};
const std::vector<Falling> kKnownToFall = {};

const Falling* knownToFall(int level) {
    for (const Falling& f : kKnownToFall)
        if (f.level == level) return &f;
    return nullptr;
}

constexpr int kFirstPuzzleLevel = 8;
constexpr int kLastPuzzleLevel = 39;
// Inputs per case.
constexpr int kPartInputs = 40;
constexpr int kSanitizedLevel = 12;
constexpr int kSanitizedStride = 8;

struct Part {
    int level;
    int first; // index of the part's first input
    int count;
};

void PrintTo(const Part& p, std::ostream* out) {
    *out << "level " << p.level << ", inputs " << p.first << " to " << p.first + p.count - 1;
}

std::vector<Part> parts() {
    const int inputs = static_cast<int>(replay::MindlessInput::strategies(kFirstPuzzleLevel).size());
    std::vector<Part> all;
    for (int level = kFirstPuzzleLevel; level <= kLastPuzzleLevel; ++level)
        for (int first = 0; first < inputs; first += kPartInputs)
            all.push_back({level, first, std::min(kPartInputs, inputs - first)});
    return all;
}

class MindlessInputLevel : public ::testing::TestWithParam<Part> {
protected:
    void TearDown() override {
        // The played scene goes now, while the graphics it registered still exist.
        engine::Core::_scene = std::make_shared<engine::Scene>();
        engine::Core::_goto.reset();
    }
};

TEST_P(MindlessInputLevel, DoesNotFall) {
    const auto [level, first, count] = GetParam();
    if (kSanitized && level != kSanitizedLevel)
        GTEST_SKIP() << "the sanitized build plays only level " << kSanitizedLevel
                     << " (its runs are about thirteen times slower); the plain build plays every puzzle level";
    replay::MindlessOptions options;
    options.first = first;
    options.count = count;
    options.stride = kSanitized ? kSanitizedStride : 1;
    const replay::MindlessResult result = replay::MindlessInput::check(level, options);

    const Falling* known = knownToFall(level);
    if (!result.winner) {
        if (!known) return;
        const auto inputs = replay::MindlessInput::strategies(level, options);
        for (int i = 0; i < static_cast<int>(inputs.size()); ++i)
            EXPECT_FALSE(options.plays(i) && inputs[static_cast<std::size_t>(i)].name == known->input)
                << "level " << level << " no longer falls to " << known->input << ": take it off kKnownToFall";
        return;
    }
    if (!known) {
        ADD_FAILURE() << "level " << level << " falls to mindless input " << result.winIndex << ": "
                      << result.winner->name << " at step " << result.winStep << "\n"
                      << result.winner->script;
    } else {
        std::printf("level %d, known to fall, falls to %s at step %d\n", level, result.winner->name.c_str(),
                    result.winStep);
    }
    // The winner is written as a replay that plays the same win again.
    const replay::ReplayResult again = replay::ReplayRunner(replay::ReplayScript::parse(result.winner->script)).run();
    EXPECT_TRUE(again.passed()) << again.summary() << "\n" << result.winner->script;
}

INSTANTIATE_TEST_SUITE_P(PuzzleLevels, MindlessInputLevel, ::testing::ValuesIn(parts()), [](const auto& p) {
    return "Level" + std::to_string(p.param.level) + "_Inputs" + std::to_string(p.param.first) + "to" +
           std::to_string(p.param.first + p.param.count - 1);
});

} // namespace
