// The replay runner: `ef_replay SCRIPT... [--screenshot STEP:PATH] [--trace N] [--memory] [--drawn] [--window] [--sound] [--runtime DIR]` plays each
// replay script headless and prints its outcome and step count, e.g.
// "tests/replay/gap4.replay: win at step 212". It runs from any folder: the
// run-time tree is the one beside the executable (or DIR). Exit code 0 when every script
// met its checks and expectation, 1 when one did not, 2 for a script or
// command that cannot be used. `--trace N` prints the player every N steps
// ("step 40 x 120 y 475 Moving present"), an aid for writing scripts;
// `--memory` prints the process's resident size and heap in use after each script, so a run
// of many scripts in one process shows whether playing level after level grows; `--drawn`
// draws every step as the window does (the frame on the software renderer); `--window`
// plays all the level scripts in one game and one window, each level after the first
// started from the pause menu's level grid, every step drawn, on the video driver
// SDL_VIDEODRIVER names (so under Xvfb a real window): what one window process costs.
// `--sound` plays the sounds and music on the audio device SDL_AUDIODRIVER names, one
// step every 1/30 s as in play: with SDL_AUDIODRIVER=disk and SDL_DISKAUDIOFILE=FILE
// the game's output is recorded there (`ef_soundbalance --recording FILE` measures it).

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/AudioSystem.hpp"
#include "platform/Font.hpp"
#include "tools/common/CommandLine.hpp"
#include "tools/common/OutputPath.hpp"
#include "tools/common/RuntimeTree.hpp"
#include "tools/common/StopSignal.hpp"
#include "tools/replay/ReplayRunner.hpp"
#include "tools/replay/ReplayScript.hpp"

namespace {

constexpr long ReplayScriptMaxTrace = 1'000'000;

// VmRSS of this process in KiB, or -1 where /proc cannot tell.
long residentKiB() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmRSS: %ld kB", &kib) == 1) break;
    std::fclose(f);
    return kib;
}

// Bytes the allocator has handed out and not had back, in KiB (-1 where the C
// library cannot tell). Unlike the resident size it does not move with the
// allocator's own free lists.
long heapInUseKiB() {
#if defined(__GLIBC__)
    return static_cast<long>(mallinfo2().uordblks / 1024);
#else
    return -1;
#endif
}

} // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    tools::StopSignal::watch();
    std::vector<std::string> files;
    std::vector<replay::ReplayShot> extraShots;
    std::string runtime;
    int traceEvery = 0;
    bool memory = false;
    bool drawn = false;
    bool window = false;
    bool sound = false;
    tools::CommandLine args(
        argc, argv, "ef_replay",
        "usage: ef_replay SCRIPT... [--screenshot STEP:PATH]... [--trace N] [--memory] [--drawn] [--window] [--sound]\n"
        "                 [--runtime DIR]\n"
        "\n"
        "Plays each replay script headless and prints how it ended. --screenshot writes the\n"
        "frame after STEP (within the script's limit); --trace prints the player every N\n"
        "steps (1 to 1000000); --memory the resident size and heap after each script;\n"
        "--drawn draws every step; --window plays the level scripts in one game and\n"
        "window; --sound plays the sounds in time on SDL_AUDIODRIVER.\n");
    if (auto exit = args.parse([&] {
            if (args.is("--screenshot")) {
                const std::string spec = args.text();
                const auto colon = spec.find(':');
                if (colon == std::string::npos || colon + 1 >= spec.size())
                    throw tools::UsageError("--screenshot " + spec + ": expected STEP:PATH");
                const auto step = tools::CommandLine::parseWhole(std::string_view(spec).substr(0, colon), 0,
                                                                 replay::ReplayScript::MaxSteps,
                                                                 "--screenshot " + spec + ": step");
                extraShots.push_back({static_cast<int>(step), spec.substr(colon + 1)});
                tools::requireFileToWrite("--screenshot " + spec, extraShots.back().path);
            } else if (args.is("--trace")) {
                traceEvery = static_cast<int>(args.whole(1, ReplayScriptMaxTrace));
            } else if (args.is("--memory")) {
                memory = true;
            } else if (args.is("--drawn")) {
                drawn = true;
            } else if (args.is("--window")) {
                window = drawn = true;
            } else if (args.is("--sound")) {
                sound = true;
            } else if (args.is("--runtime")) {
                runtime = args.path();
            } else if (args.isOption()) {
                args.refuse();
            } else {
                files.push_back(args.arg());
            }
        }))
        return *exit;
    if (files.empty()) return args.fail("no script given");

    // Paths given here are the caller's; the game then runs in its run-time tree.
    std::vector<replay::ReplayScript> scripts;
    for (const auto& file : files) {
        try {
            auto script = replay::ReplayScript::load(file);
            for (const auto& shot : extraShots)
                if (shot.step > script.limit)
                    return args.fail("--screenshot " + std::to_string(shot.step) + ":" + shot.path + ": step " +
                                     std::to_string(shot.step) + " is beyond the limit of " + file + " (" +
                                     std::to_string(script.limit) + " steps)");
            // The script's own screenshots are checked here, before any script is played.
            for (const auto& shot : script.shots)
                if (const auto reason = tools::cannotWriteFile(shot.path); !reason.empty())
                    throw replay::ReplayError(shot.line, "screenshot " + shot.path + ": " + reason, file);
            script.shots.insert(script.shots.end(), extraShots.begin(), extraShots.end());
            for (auto& shot : script.shots) shot.path = fs::absolute(shot.path).string();
            scripts.push_back(std::move(script));
        } catch (const replay::ReplayError& e) {
            args.report(e.what());
            return 2;
        }
    }
    if (!tools::enterRuntimeTree(args, runtime)) return 2;

    int status = 0;
    // The runner that keeps the one game of --window open.
    std::unique_ptr<replay::ReplayRunner> open;
    for (std::size_t i = 0; i < scripts.size(); ++i) {
        try {
            replay::ReplayRunner single(scripts[i]);
            replay::ReplayRunner* runner = &single;
            if (window && !open) {
                open = std::make_unique<replay::ReplayRunner>(scripts[i]);
                open->setKeepGame(true);
                open->setDriverFromEnvironment(true);
                runner = open.get();
            } else if (window) {
                runner = open.get();
            }
            runner->setTrace(traceEvery, stdout);
            runner->setDrawn(drawn);
            runner->setSound(sound);
            const auto result = runner == open.get() && i > 0 ? runner->continueWith(scripts[i]) : runner->run();
            std::printf("%s: %s\n", files[i].c_str(), result.summary().c_str());
            for (const auto& failure : result.failures) std::printf("  FAILED %s\n", failure.c_str());
            if (memory) std::printf("  resident %ld KiB, heap in use %ld KiB\n", residentKiB(), heapInUseKiB());
            if (!result.passed()) status = 1;
        } catch (const tools::Stopped&) {
            break;
        } catch (const replay::ReplayError& e) {
            // Already "FILE:LINE: reason".
            args.report(e.what());
            status = 2;
        } catch (const std::exception& e) {
            args.report(files[i] + ": " + e.what());
            status = 2;
        }
        std::fflush(stdout);
    }
    open.reset();
    // The audio device first, so that a disk recording ends with whole buffers;
    // after a stop, not waited for long (see StopSignal::close).
    tools::StopSignal::close([] { platform::AudioSystem::shutdown(); });
    platform::Font::closeAll();
    return tools::StopSignal::finish(status);
}
