/*
 * Tries to finish a level with input that ignores the game. It uses regular rhythms over every mix
 * of swap, jump and interact periods and direction, plus seeded stretches of random keys, each
 * written as replay script text by a Timeline. check builds that list and plays the strategies the
 * options select through ReplayRunner, with a StuckWatch that stops a run once the player stays in
 * a small box. It stops at the first win, and the winning script gets an "expect win" line with
 * the step it won on.
 */
#include "tools/replay/MindlessInput.hpp"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <sstream>
#include <utility>

#include "tools/replay/ReplayRunner.hpp"
#include "tools/replay/ReplayScript.hpp"

namespace replay {

namespace {

// Pad buttons of the default (Xbox) layout: A jumps, B interacts, X swaps.
constexpr const char* kPadJump = "button0";
constexpr const char* kPadInteract = "button1";
constexpr const char* kPadSwap = "button3";

// The input lines of one run, kept in step order when written.
class Timeline {
public:
    // Presses after the limit are dropped; a release is kept only when it falls within the limit.
    explicit Timeline(int limit) : _limit(limit) {}

    // CONTROL held from `step` for `hold` steps (released at step + hold, when
    // that is within the run).
    void press(const std::string& control, int step, int hold) {
        if (step > _limit) return;
        add(step, control + " down");
        // Example: a jump pressed at step 95 for 8 steps with limit 100 gives a down line at 95
        // and no up line, since 103 is past the limit.
        if (step + hold <= _limit) add(step + hold, control + " up");
    }
    // Pressed at step 0 and never released.
    void hold(const std::string& control) { add(0, control + " down"); }

    std::string script(int level) const {
        std::vector<std::pair<int, std::string>> sorted(_lines.begin(), _lines.end());
        // Stable, so lines on the same step keep the order they were added: a release from one
        // random stretch stays ahead of the next stretch's press on that step.
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::ostringstream out;
        // Fixed header (format line, seed 1, level, step limit), then one "step control down|up"
        // line per event and a closing end line.
        out << "epochflip-replay 1\nseed 1\nlevel " << level << "\nlimit " << _limit << "\n";
        for (const auto& [step, line] : sorted) out << step << ' ' << line << '\n';
        out << "end\n";
        return out.str();
    }

private:
    void add(int step, std::string line) { _lines.emplace_back(step, std::move(line)); }
    int _limit;
    std::vector<std::pair<int, std::string>> _lines;
};

// One regular pattern: a held direction, plus jump, swap and interact presses every N steps
// starting at a phase step.
struct Rhythm {
    bool right = true;
    bool pad = false;
    int jumpEvery = 30, jumpPhase = 0;
    int swapEvery = 0, swapPhase = 0;  // swapEvery 0: never
    int interactEvery = 30, interactPhase = 15, interactHold = 1;
};

std::string describe(const Rhythm& r) {
    std::ostringstream out;
    out << (r.right ? "right" : "left") << ", jump every " << r.jumpEvery << " from step " << r.jumpPhase;
    if (r.swapEvery > 0) out << ", swap every " << r.swapEvery << " from step " << r.swapPhase;
    out << ", interact every " << r.interactEvery << " from step " << r.interactPhase;
    if (r.interactHold > 1) out << " held " << r.interactHold;
    out << (r.pad ? ", pad" : ", keyboard");
    return out.str();
}

MindlessStrategy rhythm(int level, const Rhythm& r, int limit) {
    Timeline t(limit);
    const std::string dir = r.right ? "right" : "left";
    // Pad rhythms use the pad's direction and buttons; keyboard ones use the arrow keys, z and x.
    t.hold(r.pad ? "pad " + dir : "key " + dir);
    const std::string jump = r.pad ? std::string("pad ") + kPadJump : "key up";
    const std::string swap = r.pad ? std::string("pad ") + kPadSwap : "key z";
    const std::string interact = r.pad ? std::string("pad ") + kPadInteract : "key x";
    // A full jump holds the key 8 steps; a short period gets what fits.
    const int jumpHold = std::max(1, std::min(8, r.jumpEvery - 1));
    // With jumpEvery 9 the key is held 8 steps and released on the step before the next press;
    // with jumpEvery 30 it is still held 8.
    for (int s = r.jumpPhase; s <= limit; s += r.jumpEvery) t.press(jump, s, jumpHold);
    if (r.swapEvery > 0)
        for (int s = r.swapPhase; s <= limit; s += r.swapEvery) t.press(swap, s, 1);
    for (int s = r.interactPhase; s <= limit; s += r.interactEvery) t.press(interact, s, r.interactHold);
    // The middle field says whether the strategy ever swaps eras.
    return {describe(r), r.swapEvery > 0, t.script(level)};
}

// A small generator of our own, so a seed means the same input everywhere.
class Random {
public:
    // Xorshift with shifts 13, 17 and 5 over a seed scrambled by a multiply and an add; unsigned
    // 32-bit arithmetic wraps, so a seed gives the same numbers on every platform.
    explicit Random(std::uint32_t seed) : _state(seed * 2654435761u + 0x9E3779B9u) {}
    std::uint32_t next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return _state;
    }
    // n must be positive; the modulo gives 0 to n - 1.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
    // True for percent of the 100 values: chance(60) holds when below(100) gives 0 to 59.
    bool chance(int percent) { return below(100) < percent; }

private:
    std::uint32_t _state;
};

MindlessStrategy randomKeys(int level, std::uint32_t seed, bool swap, int limit) {
    Timeline t(limit);
    Random rng(seed);
    for (int s = 0; s <= limit;) {
        // A stretch holding one direction (or none), released where the next begins.
        const int length = 5 + rng.below(56);
        const int d = rng.below(10);
        if (d < 8) t.press(d < 4 ? "key left" : "key right", s, length);
        // A jump starts within the stretch's first five steps and is held 1 to 10 steps. The x,
        // down and z presses land anywhere in the stretch, and x is held for the whole stretch 30
        // percent of the time; presses may run past the stretch's end.
        if (rng.chance(60)) t.press("key up", s + rng.below(5), 1 + rng.below(10));
        if (rng.chance(30)) t.press("key x", s + rng.below(length), rng.chance(30) ? length : 1);
        if (rng.chance(8)) t.press("key down", s + rng.below(length), 1);
        if (swap && rng.chance(25)) t.press("key z", s + rng.below(length), 1);
        s += length;
    }
    std::ostringstream name;
    name << "random keys, seed " << seed << (swap ? ", with the swap" : ", without the swap");
    return {name.str(), swap, t.script(level)};
}

// Whether the player has stood within a small box for the last `steps` steps.
class StuckWatch {
public:
    // Keeps a reference to the options, which must outlive the watch, as they do in check.
    explicit StuckWatch(const MindlessOptions& o) : _o(o) {}
    bool stuck(const ReplayProgress& p) {
        // Steps without a player neither count toward the window nor record a position.
        if (!p.hasPlayer) return false;
        _seen.emplace_back(p.x, p.y);
        if (static_cast<int>(_seen.size()) > _o.stuckSteps) _seen.pop_front();
        // Judged only once the window holds stuckSteps positions, and then only on every 30th
        // step.
        if (static_cast<int>(_seen.size()) < _o.stuckSteps || p.step % 30 != 0) return false;
        auto [xl, xh] = std::minmax_element(_seen.begin(), _seen.end(),
                                            [](const auto& a, const auto& b) { return a.first < b.first; });
        auto [yl, yh] = std::minmax_element(_seen.begin(), _seen.end(),
                                            [](const auto& a, const auto& b) { return a.second < b.second; });
        // Stuck when both the x range and the y range over the window are under the box sizes;
        // with a 20-pixel box, x from 100 to 112 with y fixed is stuck.
        return xh->first - xl->first < _o.stuckBoxX && yh->second - yl->second < _o.stuckBoxY;
    }

private:
    const MindlessOptions& _o;
    std::deque<std::pair<double, double>> _seen;
};

} // namespace

// The order fixes each strategy's index, which MindlessOptions::plays selects by. The rhythms come
// first, 6 swaps by 2 directions by 3 jumps by 2 interacts: 72 on the keyboard, 144 with the pad.
// The random seeds follow.
std::vector<MindlessStrategy> MindlessInput::strategies(int level, const MindlessOptions& options) {
    std::vector<MindlessStrategy> out;
    struct Swap { int every, phase; };
    const Swap swaps[] = {{0, 0}, {25, 0}, {40, 20}, {90, 45}, {130, 65}, {200, 100}};
    struct Jump { int every, phase; };
    const Jump jumps[] = {{9, 0}, {30, 0}, {47, 20}};
    struct Interact { int every, phase, hold; };
    // Taps on a short period (teleports, terminals) or long holds (locks need 100 held steps).
    const Interact interacts[] = {{30, 15, 1}, {150, 5, 140}};
    for (const Swap& swap : swaps)
        for (bool pad : {false, true}) {
            if (pad && !options.pad) continue;
            for (bool right : {true, false})
                for (const Jump& jump : jumps)
                    for (const Interact& interact : interacts) {
                        Rhythm r;
                        r.right = right;
                        r.pad = pad;
                        r.jumpEvery = jump.every;
                        r.jumpPhase = jump.phase;
                        r.swapEvery = swap.every;
                        r.swapPhase = swap.phase;
                        r.interactEvery = interact.every;
                        r.interactPhase = interact.phase;
                        r.interactHold = interact.hold;
                        out.push_back(rhythm(level, r, options.limit));
                    }
        }
    // Seeds without the swap start at 1 and seeds with it at 101, so the two families never share
    // a seed.
    for (int seed = 1; seed <= options.seedsWithoutSwap; ++seed)
        out.push_back(randomKeys(level, static_cast<std::uint32_t>(seed), false, options.limit));
    for (int seed = 1; seed <= options.seedsWithSwap; ++seed)
        out.push_back(randomKeys(level, static_cast<std::uint32_t>(100 + seed), true, options.limit));
    return out;
}

// Keeps the index window [first, first + count), where a count below 0 means no end, then every
// stride-th index from first: first 2, count 10, stride 3 plays 2, 5, 8 and 11.
bool MindlessOptions::plays(int index) const {
    if (index < first || (count >= 0 && index >= first + count)) return false;
    return stride <= 1 || (index - first) % stride == 0;
}

MindlessResult MindlessInput::check(int level, const MindlessOptions& options,
                                    const std::function<void(const std::string&)>& progress) {
    MindlessResult result;
    result.level = level;
    std::vector<MindlessStrategy> inputs = strategies(level, options);
    // Indexes count every strategy, played or not, so the same options pick the same strategies on
    // every run.
    for (int index = 0; index < static_cast<int>(inputs.size()); ++index) {
        if (!options.plays(index)) continue;
        MindlessStrategy& strategy = inputs[static_cast<std::size_t>(index)];
        ReplayRunner runner(ReplayScript::parse(strategy.script));
        StuckWatch watch(options);
        // The callback answers true while the player is not stuck and false once it is.
        runner.setWatch([&watch](const ReplayProgress& p) { return !watch.stuck(p); });
        const ReplayResult run = runner.run();
        // tried counts only the strategies actually played.
        ++result.tried;
        result.stepsPlayed += run.steps;
        if (progress) progress(strategy.name + ": " + run.summary());
        if (run.outcome == Outcome::Win) {
            // Finds the end of the "limit" line and inserts the expect line right after it, before
            // the events: "limit 3000" is followed by, say, "expect win 812".
            const auto events = strategy.script.find('\n', strategy.script.find("\nlimit ") + 1);
            strategy.script.insert(events + 1, "expect win " + std::to_string(run.steps) + "\n");
            result.winner = std::move(strategy);
            result.winStep = run.steps;
            result.winIndex = index;
            // Stops at the first win; strategy has been moved into the result and is not read
            // again.
            break;
        }
    }
    return result;
}

} // namespace replay
