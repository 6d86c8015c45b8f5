// The tools that run long, asked to stop by Ctrl-C (SIGINT) or SIGTERM while they
// work: each ends soon, by that signal, and leaves nothing half-done behind (no sheet
// of a stopped run, no game still running after the start-up timer).

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/common/ChildProcess.hpp"
#include "tests/common/ReadFile.hpp"
#include "tests/common/ScratchFolder.hpp"

namespace {

namespace fs = std::filesystem;

// A liveness bound, not a measure: a tool that heeds the signal ends well within it,
// even in the sanitized build; one that does not runs on far past it.
constexpr auto StopBound = std::chrono::seconds(15);
// How long a tool may take to start its work (a sanitized start is slow).
constexpr auto StartBound = std::chrono::seconds(60);

// Whether the process catches both SIGINT and SIGTERM (its handlers are in place).
bool catchesStopSignals(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigCgt:", 0) != 0) continue;
        const unsigned long long caught = std::stoull(line.substr(7), nullptr, 16);
        const unsigned long long both = (1ull << (SIGINT - 1)) | (1ull << (SIGTERM - 1));
        return (caught & both) == both;
    }
    return false;
}

// The state letter of a process ('Z' for one that ended and was not reaped yet);
// 0 when there is no such process.
char processState(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return 0;
    const auto close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : 0;
}

// Ended by the signal, or with the exit code a shell gives for it.
bool endedBy(int status, int signal) {
    return (WIFSIGNALED(status) && WTERMSIG(status) == signal) ||
           (WIFEXITED(status) && WEXITSTATUS(status) == 128 + signal);
}

TEST(ToolStop, ALongRunEndsByTheSignalAndLeavesNothingHalfDone) {
    struct Case {
        const char* name;
        std::vector<std::string> command; // "{scratch}" stands for the test's folder
        int signal;
        // What shows the work has begun: a text in its output, or a file in the folder;
        // with neither, its handlers of both signals in place.
        const char* started = "";
        const char* startedFile = "";
        const char* notWritten = ""; // a file in the folder the stopped run must not leave
    };
    const Case cases[] = {
        // A level played with no input runs to the script's limit of a million steps.
        {"replay", {EF_TOOL_REPLAY, "{scratch}/endless.replay", "--trace", "100"}, SIGTERM, "step 100 "},
        {"replay", {EF_TOOL_REPLAY, "{scratch}/endless.replay", "--trace", "100"}, SIGINT, "step 100 "},
        // Minutes of mindless input on one level.
        {"mindless", {EF_TOOL_MINDLESS, "8"}, SIGINT},
        {"level sheet", {EF_TOOL_LEVELSHEET, "{scratch}/sheet.png"}, SIGTERM, "", "", "sheet.png"},
        // The window, on the dummy video driver, stays open until it is closed.
        {"graphics demo", {EF_TOOL_GFXDEMO}, SIGTERM},
        {"start-up timer", {EF_TOOL_STARTUPTIME, "--game", "{scratch}/game.sh"}, SIGTERM, "", "game.pid"},
        // The measuring scripts' way onto Xvfb: the program under it ends with the script.
        {"xvfb_run.sh", {EF_SOURCE_DIR "/tools/common/xvfb_run.sh", "-a", "{scratch}/game.sh"}, SIGINT, "", "game.pid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", " + (c.signal == SIGINT ? "SIGINT" : "SIGTERM"));
        const testrig::ScratchFolder scratch;
        std::ofstream(scratch / "endless.replay") << "epochflip-replay 1\nlevel 1\nlimit 1000000\nend\n";
        // A game that never draws its first frame; it notes its process while it runs.
        std::ofstream(scratch / "game.sh")
            << "#!/bin/sh\necho $$ > game.pid.tmp\nmv game.pid.tmp game.pid\nexec sleep 60\n";
        fs::permissions(scratch.path / "game.sh", fs::perms::owner_all);
        std::vector<std::string> command;
        for (std::string a : c.command) {
            if (const auto at = a.find("{scratch}"); at != std::string::npos) a.replace(at, 9, scratch.path.string());
            command.push_back(a);
        }

        testrig::ChildProcess tool(command, scratch.path);
        const bool working = tool.waitUntil(
            [&] {
                if (*c.started) return tool.output().find(c.started) != std::string::npos;
                if (*c.startedFile) return fs::exists(scratch.path / c.startedFile);
                return catchesStopSignals(tool.pid());
            },
            StartBound);
        if (!working) {
            ADD_FAILURE() << "did not start its work\n" << tool.output();
            continue;
        }
        pid_t game = 0;
        if (fs::exists(scratch.path / "game.pid")) std::istringstream(testrig::readFile(scratch / "game.pid")) >> game;

        ::kill(tool.pid(), c.signal);
        const auto status = tool.waitEnd(StopBound);
        if (!status) {
            ADD_FAILURE() << "still running " << StopBound.count() << " s after the signal\n" << tool.output();
            continue;
        }
        EXPECT_TRUE(endedBy(*status, c.signal)) << "wait status " << *status << "\n" << tool.output();
        if (*c.notWritten) {
            EXPECT_FALSE(fs::exists(scratch.path / c.notWritten)) << c.notWritten;
        }
        if (game > 0) {
            // Ended, not left running (reaped, or dead and waiting to be reaped).
            const bool gone = (::kill(game, 0) != 0 && errno == ESRCH) || processState(game) == 'Z';
            EXPECT_TRUE(gone) << "the game " << game << " still runs";
            if (!gone) ::kill(game, SIGKILL);
        }
    }
}

} // namespace
