// A relative path given to a tool means the folder the tool is started in, though
// the tool itself works in the game's run-time tree: scripts, maps and screenshots
// on the command line, and the recording SDL's disk audio driver makes, so that the
// README's recording and its measurement run as written one after the other.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/common/ChildProcess.hpp"
#include "tests/common/ScratchFolder.hpp"

namespace {

namespace fs = std::filesystem;

// A liveness bound for a run of a few seconds (slower in the sanitized build).
constexpr auto RunBound = std::chrono::seconds(90);

TEST(ToolPaths, RelativePathsAreTakenFromTheCallersFolder) {
    struct Case {
        const char* name;
        std::vector<std::string> command;
        testrig::ChildProcess::Environment environment;
        const char* written; // the file the run must leave in the folder it started in
    };
    const Case cases[] = {
        {"replay screenshot", {EF_TOOL_REPLAY, "short.replay", "--screenshot", "10:shot.png"}, {}, "shot.png"},
        {"map viewer", {EF_TOOL_MAPVIEWER, "level.tmx", "--screenshot", "map.png"}, {}, "map.png"},
        // One second of play, recorded as it is heard.
        {"sound recording",
         {EF_TOOL_REPLAY, "short.replay", "--sound"},
         {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", "out.raw"}},
         "out.raw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const testrig::ScratchFolder scratch;
        std::ofstream(scratch / "short.replay") << "epochflip-replay 1\nlevel 9\nlimit 30\nend\n";
        fs::copy_file("assets/Level3.tmx", scratch.path / "level.tmx");
        testrig::ChildProcess tool(c.command, scratch.path, c.environment);
        EXPECT_EQ(tool.exitCode(RunBound), 0) << tool.output();
        EXPECT_TRUE(fs::exists(scratch.path / c.written)) << tool.output();
        if (fs::path(c.written) != "out.raw") continue;
        // The README's next command, as written.
        testrig::ChildProcess measure({EF_TOOL_SOUNDBALANCE, "--recording", "out.raw"}, scratch.path);
        EXPECT_EQ(measure.exitCode(RunBound), 0) << measure.output();
        EXPECT_NE(measure.output().find("out.raw: "), std::string::npos) << measure.output();
        EXPECT_NE(measure.output().find(" LUFS"), std::string::npos) << measure.output();
    }
}

} // namespace
