// Linked into every test executable, whose entry point it is. Before any test runs it
// pins SDL to its headless drivers and the software renderer (pictures are then
// identical run to run), unless the caller chose otherwise, and moves into the game's
// run-time tree, found as the tools find it: the folder given with `--runtime DIR`,
// else the executable's own folder or the nearest one above it that holds "manifest",
// else the working folder when it holds one. So a test executable runs the same from
// anywhere.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "tools/common/RuntimeTree.hpp"

namespace {

struct HeadlessDefaults {
    HeadlessDefaults() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 0);
    }
};

const HeadlessDefaults headlessDefaults;

// Enters the run-time tree; false (with the reason on stderr) when there is none.
bool enterRuntimeTree(const std::string& given) {
    std::error_code error;
    const bool workingTree = std::filesystem::is_regular_file("manifest", error);
    try {
        tools::enterRuntimeTree(given);
        return true;
    } catch (const std::exception& e) {
        if (given.empty() && workingTree) return true;
        std::fprintf(stderr, "%s\n", e.what());
        return false;
    }
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv); // takes out the --gtest_ flags
    std::string runtime;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runtime" && i + 1 < argc) {
            runtime = tools::fromStartFolder(argv[++i]);
        } else {
            std::fprintf(stderr, "unknown argument \"%s\"; usage: %s [--gtest_...] [--runtime DIR]\n", a.c_str(),
                         argv[0]);
            return 2;
        }
    }
    if (!enterRuntimeTree(runtime)) return 2;
    return RUN_ALL_TESTS();
}
