// The mindless-input check: `ef_mindless [LEVEL...] [--limit STEPS] [--first N] [--count N]
// [--stride N] [--write DIR] [--verbose] [--runtime DIR]` plays each puzzle level (8..39 when
// none is named) with the inputs of MindlessInput until one wins, and prints per level either
// the winning input ("Level 12: falls to right, jump every 30 from step 0, ... at step 412
// (input 17)") or "holds" with the number of runs tried. `--first`, `--count` and `--stride`
// choose which inputs are played, by index (all by default). `--write DIR` writes each winner
// as DIR/LevelN.mindless.replay, to be played again with ef_replay; DIR is checked before any
// level is played and made (with any folders missing above it) only when the first winner is.
// Exit code 0 when no level fell, 1 when one did, 2 for a command that cannot be used.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "platform/AudioSystem.hpp"
#include "platform/Font.hpp"
#include "tools/common/CommandLine.hpp"
#include "tools/common/OutputPath.hpp"
#include "tools/common/RuntimeTree.hpp"
#include "tools/common/StopSignal.hpp"
#include "tools/replay/MindlessInput.hpp"

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    tools::StopSignal::watch();
    std::vector<int> levels;
    replay::MindlessOptions options;
    std::string runtime, writeDir;
    bool verbose = false;
    tools::CommandLine args(argc, argv, "ef_mindless",
                            "usage: ef_mindless [LEVEL...] [--limit STEPS] [--first N] [--count N] [--stride N]\n"
                            "                   [--write DIR] [--verbose] [--runtime DIR]\n"
                            "\n"
                            "Plays each puzzle level (LEVEL 1 to 40; 8 to 39 when none is named) with mindless\n"
                            "input until one wins. STEPS, N: whole numbers up to 1000000 (--first from 0).\n"
                            "--write DIR writes each winner as DIR/LevelN.mindless.replay (DIR made with the\n"
                            "first).\n");
    if (auto exit = args.parse([&] {
            if (args.is("--limit")) options.limit = static_cast<int>(args.whole(1, 1'000'000));
            else if (args.is("--first")) options.first = static_cast<int>(args.whole(0, 1'000'000));
            else if (args.is("--count")) options.count = static_cast<int>(args.whole(1, 1'000'000));
            else if (args.is("--stride")) options.stride = static_cast<int>(args.whole(1, 1'000'000));
            else if (args.is("--write")) writeDir = fs::absolute(tools::folderToWriteIn(args, true)).string();
            else if (args.is("--runtime")) runtime = args.path();
            else if (args.is("--verbose")) verbose = true;
            else if (args.isOption()) args.refuse();
            else levels.push_back(
                static_cast<int>(tools::CommandLine::parseWhole(args.arg(), 1, 40, "level " + args.arg())));
        }))
        return *exit;
    if (levels.empty())
        for (int level = 8; level <= 39; ++level) levels.push_back(level);
    if (!tools::enterRuntimeTree(args, runtime)) return 2;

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
                    // Made with the first winner, so a run where every level holds leaves no folder.
                    std::error_code error;
                    fs::create_directories(writeDir, error);
                    if (error) throw std::runtime_error("cannot make the folder " + writeDir + ": " + error.message());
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
        } catch (const tools::Stopped&) {
            break;
        } catch (const std::exception& e) {
            args.report("level " + std::to_string(level) + ": " + e.what());
            status = 2;
        }
        std::fflush(stdout);
    }
    platform::AudioSystem::shutdown();
    platform::Font::closeAll();
    return tools::StopSignal::finish(status);
}
