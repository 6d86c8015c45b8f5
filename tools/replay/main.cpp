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
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/AudioSystem.hpp"
#include "platform/Font.hpp"
#include "tools/common/RuntimeTree.hpp"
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

int usage(const char* self) {
    std::fprintf(stderr, "usage: %s SCRIPT... [--screenshot STEP:PATH]... [--trace N] [--memory] [--drawn] [--window] [--sound] [--runtime DIR]\n", self);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::vector<replay::ReplayShot> extraShots;
    std::string runtime;
    int traceEvery = 0;
    bool memory = false;
    bool drawn = false;
    bool window = false;
    bool sound = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--screenshot" && i + 1 < argc) {
            const std::string spec = argv[++i];
            const auto colon = spec.find(':');
            char* end = nullptr;
            const long step = colon == std::string::npos ? -1 : std::strtol(spec.c_str(), &end, 10);
            if (step < 0 || end != spec.c_str() + colon || colon + 1 >= spec.size()) return usage(argv[0]);
            extraShots.push_back({static_cast<int>(step), spec.substr(colon + 1)});
        } else if (a == "--trace" && i + 1 < argc) {
            char* end = nullptr;
            const long every = std::strtol(argv[++i], &end, 10);
            if (every <= 0 || every > ReplayScriptMaxTrace || *end != '\0') return usage(argv[0]);
            traceEvery = static_cast<int>(every);
        } else if (a == "--memory") {
            memory = true;
        } else if (a == "--drawn") {
            drawn = true;
        } else if (a == "--window") {
            window = drawn = true;
        } else if (a == "--sound") {
            sound = true;
        } else if (a == "--runtime" && i + 1 < argc) {
            runtime = argv[++i];
        } else if (a.rfind("--", 0) == 0) {
            return usage(argv[0]);
        } else {
            files.push_back(a);
        }
    }
    if (files.empty()) return usage(argv[0]);

    // Paths given here are the caller's; the game then runs in its run-time tree.
    std::vector<replay::ReplayScript> scripts;
    for (const auto& file : files) {
        try {
            auto script = replay::ReplayScript::load(file);
            script.shots.insert(script.shots.end(), extraShots.begin(), extraShots.end());
            for (auto& shot : script.shots) shot.path = fs::absolute(shot.path).string();
            scripts.push_back(std::move(script));
        } catch (const replay::ReplayError& e) {
            std::fprintf(stderr, "ef_replay: %s\n", e.what());
            return 2;
        }
    }
    try {
        tools::enterRuntimeTree(runtime);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ef_replay: %s\n", e.what());
        return 2;
    }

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
        } catch (const replay::ReplayError& e) {
            // Already "FILE:LINE: reason".
            std::fprintf(stderr, "ef_replay: %s\n", e.what());
            status = 2;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "ef_replay: %s: %s\n", files[i].c_str(), e.what());
            status = 2;
        }
        std::fflush(stdout);
    }
    open.reset();
    platform::AudioSystem::shutdown();
    platform::Font::closeAll();
    return status;
}
