// The tools that run long, asked to stop by Ctrl-C (SIGINT) or SIGTERM while they
// work: each ends soon, by that signal, and leaves nothing half-done behind (no sheet
// of a stopped run, no process it started still running).

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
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

// Every process started under `pid`, at any depth (children of children).
std::vector<pid_t> descendants(pid_t pid) {
    std::vector<std::pair<pid_t, pid_t>> parents; // (process, its parent)
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        const auto close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream fields(line.substr(close + 2));
        char state = 0;
        pid_t parent = 0;
        if (fields >> state >> parent) parents.emplace_back(std::stoi(name), parent);
    }
    std::vector<pid_t> found{pid};
    for (std::size_t k = 0; k < found.size(); ++k)
        for (const auto& [process, parent] : parents)
            if (parent == found[k]) found.push_back(process);
    found.erase(found.begin());
    return found;
}

// Whether the process has ended (reaped, or dead and waiting to be reaped).
bool gone(pid_t pid) { return (::kill(pid, 0) != 0 && errno == ESRCH) || processState(pid) == 'Z'; }

// Whether the process has a font file open (the sheets letter their pictures' names
// only once every picture is read).
bool hasAFontOpen(pid_t pid) {
    std::error_code error;
    for (fs::directory_iterator it("/proc/" + std::to_string(pid) + "/fd", error), end; !error && it != end;
         it.increment(error)) {
        const std::string target = fs::read_symlink(it->path(), error).string();
        if (target.size() > 4 && (target.ends_with(".ttf") || target.ends_with(".otf"))) return true;
    }
    return false;
}

// Whether the pipe read at `reader` holds so much that a writer of 4 KB waits.
bool pipeIsFull(int reader) {
    int held = 0;
    const int capacity = ::fcntl(reader, F_GETPIPE_SZ);
    return capacity > 0 && ::ioctl(reader, FIONREAD, &held) == 0 && held > capacity - 4096;
}

TEST(ToolStop, ALongRunEndsByTheSignalAndLeavesNothingHalfDone) {
    struct Case {
        const char* name;
        std::vector<std::string> command; // "{scratch}" stands for the test's folder
        int signal;
        // What shows the work has begun: a text in its output, a file in the folder, a
        // font open (a sheet being laid out), the recording's pipe full; with none, its
        // handlers of both signals in place.
        const char* started = "";
        const char* startedFile = "";
        const char* notWritten = ""; // a file in the folder the stopped run must not leave
        bool startedWithAFont = false;
        // Plays its sounds on SDL's disk audio driver into a pipe that nobody reads:
        // once the pipe is full, the driver's writer stays blocked in a write.
        bool stalledRecording = false;
    };
    const Case cases[] = {
        // A level played with no input runs to the script's limit of a million steps.
        {"replay", {EF_TOOL_REPLAY, "{scratch}/endless.replay", "--trace", "100"}, SIGTERM, "step 100 "},
        {"replay", {EF_TOOL_REPLAY, "{scratch}/endless.replay", "--trace", "100"}, SIGINT, "step 100 "},
        // In time, with its sounds: the device is closed with a writer that cannot
        // finish its write.
        {"replay with sound", {EF_TOOL_REPLAY, "{scratch}/endless.replay", "--sound"}, SIGINT, "", "", "", false, true},
        // Minutes of mindless input on one level.
        {"mindless", {EF_TOOL_MINDLESS, "8"}, SIGINT},
        {"level sheet", {EF_TOOL_LEVELSHEET, "{scratch}/sheet.png"}, SIGTERM, "", "", "sheet.png"},
        // Every picture read, the sheet being laid out and encoded.
        {"contact sheet", {EF_TOOL_CONTACTSHEET, "{build}", "{scratch}/sheet.png"}, SIGINT, "", "", "sheet.png", true},
        // The window, on the dummy video driver, stays open until it is closed.
        {"graphics demo", {EF_TOOL_GFXDEMO}, SIGTERM},
        {"start-up timer", {EF_TOOL_STARTUPTIME, "--game", "{scratch}/game.sh"}, SIGTERM, "", "game.pid"},
        // The measuring scripts' way onto Xvfb: xvfb-run, Xvfb and the program under
        // it end with the script.
        {"xvfb_run.sh", {EF_SOURCE_DIR "/tools/common/xvfb_run.sh", "-a", "{scratch}/game.sh"}, SIGINT, "", "game.pid"},
        {"xvfb_run.sh", {EF_SOURCE_DIR "/tools/common/xvfb_run.sh", "-a", "{scratch}/game.sh"}, SIGTERM, "", "game.pid"},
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
            if (a == "{build}") a = fs::current_path().string();
            command.push_back(a);
        }
        testrig::ChildProcess::Environment environment;
        int recordingReader = -1;
        if (c.stalledRecording) {
            const std::string pipe = scratch / "recording";
            ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
            // Open, so that the driver's writer can open it too, and never read.
            recordingReader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
            ASSERT_GE(recordingReader, 0);
            environment = {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", pipe}};
        }

        testrig::ChildProcess tool(command, scratch.path, environment);
        const bool working = tool.waitUntil(
            [&] {
                if (*c.started) return tool.output().find(c.started) != std::string::npos;
                if (*c.startedFile) return fs::exists(scratch.path / c.startedFile);
                if (c.startedWithAFont) return hasAFontOpen(tool.pid());
                if (c.stalledRecording) return pipeIsFull(recordingReader);
                return catchesStopSignals(tool.pid());
            },
            StartBound);
        if (!working) {
            ADD_FAILURE() << "did not start its work\n" << tool.output();
            if (recordingReader >= 0) ::close(recordingReader);
            continue;
        }
        const std::vector<pid_t> started = descendants(tool.pid());

        ::kill(tool.pid(), c.signal);
        const auto status = tool.waitEnd(StopBound);
        if (recordingReader >= 0) ::close(recordingReader);
        if (!status) {
            ADD_FAILURE() << "still running " << StopBound.count() << " s after the signal\n" << tool.output();
            continue;
        }
        // By the signal itself, not an exit code that only looks like it: a shell loop
        // over the tool stops at Ctrl-C only then.
        EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == c.signal)
            << "wait status " << *status << "\n" << tool.output();
        if (*c.notWritten) {
            EXPECT_FALSE(fs::exists(scratch.path / c.notWritten)) << c.notWritten;
        }
        // Nothing it started is left running (Xvfb takes a moment to end).
        for (const pid_t process : started) {
            const bool ended = testrig::ChildProcess::waitFor([&] { return gone(process); }, StopBound);
            EXPECT_TRUE(ended) << "process " << process << " started by the tool still runs";
            if (!ended) ::kill(process, SIGKILL);
        }
    }
}

} // namespace
