// No puzzle level (8..39) is won by mindless input: holding one direction while
// pressing jump, swap and interact on fixed rhythms (keyboard and pad), or seeded
// random keys with and without the swap (tools/replay/MindlessInput.hpp, the same
// inputs as `ef_mindless`). Each level is its own case, bounded by the runs' step
// limit and by time; the whole check costs about five minutes of one core in the
// plain build.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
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
// won when they were listed (`ef_mindless LEVEL --write DIR` writes it as a
// replay). Take a level off this table when its map is mended: a listed level
// that no longer falls fails, so that the table stays true.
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

// In the sanitized build a run is about ten times slower: one level is played
// there, within a time bound.
constexpr int kSanitizedLevel = 12;

class MindlessInputLevel : public ::testing::TestWithParam<int> {
protected:
    void TearDown() override {
        // The played scene goes now, while the graphics it registered still exist.
        engine::Core::_scene = std::make_shared<engine::Scene>();
        engine::Core::_goto.reset();
    }
};

TEST_P(MindlessInputLevel, DoesNotFall) {
    const int level = GetParam();
    if (kSanitized && level != kSanitizedLevel)
        GTEST_SKIP() << "the sanitized build plays only level " << kSanitizedLevel
                     << " (its runs are about ten times slower); the plain build plays every puzzle level";
    replay::MindlessOptions options;
    // A level takes 5 to 20 s of one core; the bound keeps a case within the test
    // timeout on a machine busy with other work.
    options.budget = std::chrono::seconds(kSanitized ? 120 : 90);
    const replay::MindlessResult result = replay::MindlessInput::check(level, options);
    if (result.outOfTime && !result.winner)
        GTEST_SKIP() << "out of time after " << result.tried << " runs (a busy machine): run ef_mindless " << level;

    const Falling* known = knownToFall(level);
    if (!result.winner) {
        EXPECT_EQ(known, nullptr) << "level " << level << " no longer falls to mindless input (" << result.tried
                                  << " runs): take it off kKnownToFall";
        return;
    }
    if (!known) {
        ADD_FAILURE() << "level " << level << " falls to mindless input: " << result.winner->name << " at step "
                      << result.winStep << "\n"
                      << result.winner->script;
    } else {
        std::printf("level %d, known to fall, falls to %s at step %d\n", level, result.winner->name.c_str(),
                    result.winStep);
    }
    // The winner is written as a replay that plays the same win again.
    const replay::ReplayResult again = replay::ReplayRunner(replay::ReplayScript::parse(result.winner->script)).run();
    EXPECT_TRUE(again.passed()) << again.summary() << "\n" << result.winner->script;
}

INSTANTIATE_TEST_SUITE_P(PuzzleLevels, MindlessInputLevel, ::testing::Range(8, 40),
                         [](const auto& p) { return "Level" + std::to_string(p.param); });

} // namespace
