// The mindless-input check: `ef_mindless [LEVEL...] [--limit STEPS] [--first N] [--count N]
// [--stride N] [--write DIR] [--verbose] [--runtime DIR]` plays each puzzle level (8..39 when
// none is named) with the inputs of MindlessInput until one wins, and prints per level either
// the winning input ("Level 12: falls to right, jump every 30 from step 0, ... at step 412
// (input 17)") or "holds" with the number of runs tried. `--first`, `--count` and `--stride`
// choose which inputs are played, by index (all by default). `--write DIR` writes each winner
// as DIR/LevelN.mindless.replay, to be played again with ef_replay.
// Exit code 0 when no level fell, 1 when one did, 2 for a command that cannot be used.

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/AudioSystem.hpp"
#include "platform/Font.hpp"
#include "tools/common/RuntimeTree.hpp"
#include "tools/replay/MindlessInput.hpp"

namespace {

int usage(const char* self) {
    std::fprintf(stderr,
                 "usage: %s [LEVEL...] [--limit STEPS] [--first N] [--count N] [--stride N] [--write DIR] [--verbose]\n"
                 "       [--runtime DIR]\n",
                 self);
    return 2;
}

bool inRange(const char* text, long min, long max, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && out >= min && out <= max;
}

bool positive(const char* text, long max, long& out) { return inRange(text, 1, max, out); }

} // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::vector<int> levels;
    replay::MindlessOptions options;
    std::string runtime, writeDir;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        long value = 0;
        if (a == "--limit" && i + 1 < argc) {
            if (!positive(argv[++i], 1'000'000, value)) return usage(argv[0]);
            options.limit = static_cast<int>(value);
        } else if (a == "--first" && i + 1 < argc) {
            if (!inRange(argv[++i], 0, 1'000'000, value)) return usage(argv[0]);
            options.first = static_cast<int>(value);
        } else if (a == "--count" && i + 1 < argc) {
            if (!positive(argv[++i], 1'000'000, value)) return usage(argv[0]);
            options.count = static_cast<int>(value);
        } else if (a == "--stride" && i + 1 < argc) {
            if (!positive(argv[++i], 1'000'000, value)) return usage(argv[0]);
            options.stride = static_cast<int>(value);
        } else if (a == "--write" && i + 1 < argc) {
            writeDir = fs::absolute(argv[++i]).string();
        } else if (a == "--runtime" && i + 1 < argc) {
            runtime = argv[++i];
        } else if (a == "--verbose") {
            verbose = true;
        } else if (a.rfind("--", 0) == 0 || !positive(a.c_str(), 40, value)) {
            return usage(argv[0]);
        } else {
            levels.push_back(static_cast<int>(value));
        }
    }
    if (levels.empty())
        for (int level = 8; level <= 39; ++level) levels.push_back(level);
    try {
        if (!writeDir.empty()) fs::create_directories(writeDir);
        tools::enterRuntimeTree(runtime);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ef_mindless: %s\n", e.what());
        return 2;
    }

    int status = 0;
    for (int level : levels) {
        try {
            const auto result = replay::MindlessInput::check(level, options, [verbose, level](const std::string& line) {
                if (verbose) std::printf("  Level %d: %s\n", level, line.c_str());
            });
            if (result.winner) {
                if (status == 0) status = 1;
                std::printf("Level %d: falls to %s at step %d (input %d)\n", level, result.winner->name.c_str(),
                            result.winStep, result.winIndex);
                if (!writeDir.empty()) {
                    const std::string path = writeDir + "/Level" + std::to_string(level) + ".mindless.replay";
                    std::ofstream out(path);
                    out << "# Level " << level << " falls to mindless input: " << result.winner->name << "\n"
                        << result.winner->script;
                    if (!out) throw std::runtime_error("cannot write " + path);
                    std::printf("  written to %s\n", path.c_str());
                }
            } else {
                std::printf("Level %d: holds (%d runs, %d steps)\n", level, result.tried, result.stepsPlayed);
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "ef_mindless: level %d: %s\n", level, e.what());
            status = 2;
        }
        std::fflush(stdout);
    }
    platform::AudioSystem::shutdown();
    platform::Font::closeAll();
    return status;
}
