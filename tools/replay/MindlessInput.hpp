#pragma once
// The mindless-input check: plays a level with input that needs no thought and
// reports the first such input that wins it. A puzzle level should fall to
// none of them.
//
// The inputs, tried in this order (each a replay script, so a winner can be
// written out and played again with ef_replay):
//   rhythms  hold left or right while pressing jump, swap and interact on fixed
//            periods and phases, on the keyboard (up, z, x) or the pad (A, the
//            swap button, the interact button, the stick); the rhythms without
//            the swap come first;
//   random   seeded random keys: stretches of 5..60 steps each holding a random
//            direction, with random jumps, interacts, drops and (when allowed)
//            swaps, with and without the swap.
// Each run is bounded by `limit` steps and ends early when the player has stood
// within a small box for `stuckSteps` steps (nothing mindless moves him on).
// A loss ends a run as well. A check is bounded by work alone: the same options
// always play the same inputs, however busy the machine.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace replay {

struct MindlessStrategy {
    // How the input is made, e.g. "right, jump every 30 from step 0, swap every 90
    // from step 45, interact every 30 from step 15, keyboard"; reproducible from it.
    std::string name;
    bool swaps = false;
    // The replay script (with an "expect" line only once it is known to win).
    std::string script;
};

struct MindlessOptions {
    int limit = 1500;       // steps per run
    int stuckSteps = 300;   // a run stops when the player stayed this long within stuckBox
    double stuckBoxX = 30;  // pixels
    double stuckBoxY = 60;
    bool pad = true;        // rhythms on the pad as well as the keyboard
    int seedsWithSwap = 8;  // random runs with the swap
    int seedsWithoutSwap = 4;
    // The inputs played, by their index in strategies(): from `first`, `count` of
    // them (-1: to the end), every `stride`-th of those.
    int first = 0;
    int count = -1;
    int stride = 1;
    // Whether the input of `index` is one the window above plays.
    bool plays(int index) const;
};

struct MindlessResult {
    int level = 0;
    std::optional<MindlessStrategy> winner;  // the first input that won, with "expect win STEP"
    int winStep = 0;
    int winIndex = -1;       // the winner's index in strategies()
    int tried = 0;           // runs played
    int stepsPlayed = 0;     // over all runs
};

class MindlessInput {
public:
    // Every input tried on `level`, in order.
    static std::vector<MindlessStrategy> strategies(int level, const MindlessOptions& options = {});

    // Plays the inputs of the options' window on `level`, in order, until one
    // wins. The run-time tree must be the working directory (as for
    // ReplayRunner). `progress`, when set, hears of every run played ("name:
    // limit at step 450").
    static MindlessResult check(int level, const MindlessOptions& options = {},
                                const std::function<void(const std::string&)>& progress = {});
};

} // namespace replay
