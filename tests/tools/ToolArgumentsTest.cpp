// The tools the README names, its scripts and the game, started with a
// command line they cannot use: each stops before any work with a non-zero exit
// code and a message that names the argument (an output it could not write is
// one); --help prints the usage on standard output and exits 0. A run that fails
// in its work names the tool as it was called, the file and the reason.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/common/ScratchFolder.hpp"
#include "tools/common/CommandLine.hpp"
#include "tools/common/OutputPath.hpp"

namespace {

namespace fs = std::filesystem;

const std::string Source = EF_SOURCE_DIR;

struct CommandRun {
    int exitCode = -1;
    std::string out, err;
};

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs `command` in `folder`, its standard output and error kept apart. With no
// display and no video driver named, a tool that took a wrong argument and went
// on to open a window ends at once instead of running on.
CommandRun runIn(const std::vector<std::string>& command, const fs::path& folder, const fs::path& scratch) {
    const std::string out = (scratch / "stdout").string(), err = (scratch / "stderr").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (const auto& a : command) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) ::unsetenv(name);
        const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0 || ::chdir(folder.c_str()) != 0) ::_exit(126);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    CommandRun run;
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readAll(out);
    run.err = readAll(err);
    return run;
}

struct Tool {
    const char* name;
    std::vector<std::string> command; // the executable, or the shell and the script
};

const std::vector<Tool>& tools() {
    static const std::vector<Tool> all = {
        {"epochflip", {EF_TOOL_EPOCHFLIP}},
        {"ef_assetgen", {EF_TOOL_ASSETGEN}},
        {"ef_contactsheet", {EF_TOOL_CONTACTSHEET}},
        {"ef_founddemo", {EF_TOOL_FOUNDDEMO}},
        {"ef_gfxdemo", {EF_TOOL_GFXDEMO}},
        {"ef_levelsheet", {EF_TOOL_LEVELSHEET}},
        {"ef_manifest", {EF_TOOL_MANIFEST}},
        {"ef_mapmake", {EF_TOOL_MAPMAKE}},
        {"ef_mapviewer", {EF_TOOL_MAPVIEWER}},
        {"ef_menushots", {EF_TOOL_MENUSHOTS}},
        {"ef_mindless", {EF_TOOL_MINDLESS}},
        {"ef_replay", {EF_TOOL_REPLAY}},
        {"ef_soundbalance", {EF_TOOL_SOUNDBALANCE}},
        {"ef_startuptime", {EF_TOOL_STARTUPTIME}},
        {"measure_levels.sh", {"/bin/sh", Source + "/tools/measure_levels.sh"}},
        {"measure_window.sh", {"/bin/sh", Source + "/tools/measure_window.sh"}},
        {"measure.sh", {"/bin/sh", Source + "/tools/startuptime/measure.sh"}},
        {"run.sh", {"/bin/sh", Source + "/tools/run.sh"}},
        {"setup.sh", {"/bin/sh", Source + "/tools/setup.sh"}},
        {"test.sh", {"/bin/sh", Source + "/tools/test.sh"}},
    };
    return all;
}

const Tool& tool(const std::string& name) {
    for (const Tool& t : tools())
        if (name == t.name) return t;
    throw std::invalid_argument("no tool " + name);
}

// "{scratch}" and "{build}" in an argument stand for the test's folder and the
// build folder the tests run in.
std::string expand(std::string text, const fs::path& scratch) {
    for (const auto& [key, value] : {std::pair<std::string, std::string>{"{scratch}", scratch.string()},
                                     std::pair<std::string, std::string>{"{build}", fs::current_path().string()}}) {
        for (std::size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), value);
    }
    return text;
}

// Every file and folder under `folder` but its "run" folder (where runIn keeps
// the tool's output streams).
std::set<std::string> contents(const fs::path& folder) {
    std::set<std::string> found;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        if (it->path().filename() == "run") it.disable_recursion_pending();
        else found.insert(fs::relative(it->path(), folder).string());
    }
    return found;
}

// The scratch folder of the tables below: a file, a folder, a read-only folder,
// a text that is no map, sound recordings and a script whose screenshot aims at
// a folder that does not exist.
void prepare(const fs::path& scratch) {
    { std::ofstream(scratch / "empty.raw"); }
    std::ofstream(scratch / "three.raw", std::ios::binary) << "abc";
    std::ofstream(scratch / "stereo.raw", std::ios::binary) << std::string(4 * 44100, '\x10');
    std::ofstream(scratch / "afile") << "a file\n";
    std::ofstream(scratch / "notxml.tmx") << "<map version=\"1\"\n";
    std::ofstream(scratch / "shoots.replay") << "epochflip-replay 1\nlevel 1\nlimit 10\n"
                                              << "screenshot 5 " << (scratch / "none/shot.png").string() << "\nend\n";
    fs::create_directory(scratch / "shots");
    fs::create_directory(scratch / "ro");
    fs::permissions(scratch / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    fs::create_directory(scratch / "run");
}

TEST(ToolArguments, AWrongArgumentIsRefusedByName) {
    struct Case {
        const char* tool;
        std::vector<std::string> args;
        const char* message; // part of what standard error must say
        int exitCode = 2;
        bool inScratch = false; // started in the scratch folder rather than the build folder
        bool readOnly = false;  // needs a read-only folder: not one for root
    };
    const std::string script = Source + "/replays/Level29.replay";
    const Case cases[] = {
        {"epochflip", {"--bogus"}, "epochflip: unknown option --bogus"},
        {"epochflip", {"--trace-startup", "level3"}, "unexpected argument level3"},
        // What an argument holds that could break or rewrite a line (a line feed, an
        // escape, an overlong line feed) is shown escaped, as the log shows it.
        {"epochflip", {"a\nb\x1b[31m\xc0\x8a"}, "epochflip: unexpected argument a\\nb\\x1b[31m\\xc0\\x8a\nusage: "},
        {"ef_manifest", {"a", "--b\rc\x1b"}, "ef_manifest: unknown option --b\\rc\\x1b\nusage: "},
        {"ef_gfxdemo", {"--frames", "1\n2", "--screenshot", "{scratch}/shot.png"},
         "ef_gfxdemo: --frames 1\\n2: expected a whole number"},
        {"ef_mapmake", {"{scratch}/no\nne.map"}, "ef_mapmake: cannot open {scratch}/no\\nne.map: No such file"},
        {"ef_assetgen", {"--bogus"}, "unknown option --bogus"},
        {"ef_contactsheet", {"a", "b", "c"}, "unexpected argument c"},
        {"ef_levelsheet", {"--out.png"}, "unknown option --out.png"},
        {"ef_gfxdemo", {"--frames", "abc", "--screenshot", "{scratch}/shot.png"},
         "--frames abc: expected a whole number from 0 to 100000"},
        {"ef_gfxdemo", {"--frames", "-3", "--screenshot", "{scratch}/shot.png"}, "--frames -3: expected a whole number"},
        {"ef_gfxdemo", {"--size", "12", "--screenshot", "{scratch}/shot.png"}, "--size 12: expected WIDTHxHEIGHT"},
        {"ef_gfxdemo", {"--size", "0x0", "--screenshot", "{scratch}/shot.png"}, "--size 0x0: expected WIDTHxHEIGHT"},
        {"ef_founddemo", {"--screenshot", "{scratch}/shot.png", "--frames", "1e3"}, "--frames 1e3: expected a whole number"},
        {"ef_founddemo", {"--frames"}, "--frames needs a value"},
        {"ef_mapviewer", {"map.tmx", "--frames", "12abc"}, "--frames 12abc: expected a whole number"},
        {"ef_mapviewer", {"map.tmx", "--moving", "12,18,z,1,250,400"}, "--moving 12,18,z,1,250,400: expected"},
        {"ef_mapviewer", {"map.tmx", "--screenshot", "--past"}, "--screenshot needs a value (a file or folder) before --past"},
        {"ef_menushots", {"title", "--frames", "-3", "--screenshot", "{scratch}/shot.png"},
         "--frames -3: expected a whole number"},
        {"ef_menushots", {"settings"}, "settings: expected title, pause or config"},
        {"ef_soundbalance", {"--recording", "{scratch}/stereo.raw", "--channels", "7"}, "--channels 7: expected"},
        {"ef_soundbalance", {"--rate", "48000"}, "describe a --recording"},
        {"ef_soundbalance", {"--recording", "{scratch}/empty.raw"}, "empty.raw: empty"},
        {"ef_soundbalance", {"--recording", "{scratch}/three.raw"}, "three.raw: 3 bytes are not a whole number"},
        {"ef_replay", {script, "--screenshot", "99999:{scratch}/out.png"},
         "--screenshot 99999:{scratch}/out.png: step 99999 is beyond"},
        {"ef_replay", {script, "--screenshot", "x:out.png"}, "--screenshot x:out.png: step: expected a whole number"},
        {"ef_replay", {script, "--trace", "0"}, "--trace 0: expected a whole number from 1"},
        {"ef_mindless", {"41"}, "level 41: expected a whole number from 1 to 40"},
        {"ef_mindless", {"--limit", "0"}, "--limit 0: expected"},
        {"ef_mapmake", {"--bogus", "x.map"}, "unknown option --bogus"},
        {"ef_mapmake", {"-o", "{scratch}/none", "x.map"}, "-o {scratch}/none: no folder {scratch}/none"},
        {"ef_mapmake", {"-o", "{scratch}/afile", "x.map"}, "-o {scratch}/afile: {scratch}/afile is not a folder"},
        // An input that cannot be read, or a run-time tree that is not one, is a command
        // the tool cannot use, refused as any other before its work.
        {"ef_mapmake", {"{scratch}/none.map"}, "ef_mapmake: cannot open {scratch}/none.map: No such file or directory"},
        {"ef_mapmake", {"{scratch}/shots"}, "ef_mapmake: {scratch}/shots is a folder"},
        {"ef_mapviewer", {"{scratch}/none.tmx"}, "ef_mapviewer: cannot open {scratch}/none.tmx: No such file"},
        {"ef_mapviewer", {"{scratch}/shots", "--screenshot", "{scratch}/shot.png"}, "{scratch}/shots is a folder"},
        {"ef_contactsheet", {"{scratch}/none"}, "ef_contactsheet: no run-time tree (no \"manifest\") in {scratch}/none"},
        {"ef_gfxdemo", {"--runtime", "{scratch}"}, "ef_gfxdemo: no run-time tree"},
        {"ef_replay", {"{scratch}/none.replay"}, "ef_replay: {scratch}/none.replay: cannot be read"},
        {"ef_soundbalance", {"--recording", "{scratch}/none.raw"}, "none.raw: cannot be read: No such file"},
        {"ef_manifest", {"a", "b"}, "unexpected argument b"},
        {"ef_manifest", {"{scratch}/none"}, "ef_manifest: no folder {scratch}/none"},
        {"ef_assetgen", {"{scratch}/afile"}, "ef_assetgen: {scratch}/afile is not a folder"},
        {"ef_startuptime", {"--runs", "abc"}, "--runs abc: expected a whole number"},
        {"ef_startuptime", {"--timeout", "nan"}, "--timeout nan: expected a number"},
        {"ef_startuptime", {"--game", "{scratch}/none"}, "no game at {scratch}/none"},
        {"measure_levels.sh", {"{scratch}/none"}, "build folder {scratch}/none: no such folder"},
        {"measure_levels.sh", {"{build}", "{scratch}/missing.replay"}, "replay {scratch}/missing.replay: no such file"},
        {"measure_levels.sh", {"{build}", "--window"}, "unknown option --window"},
        {"measure_window.sh", {"{build}/epochflip", "abc"}, "seconds per phase abc: expected a whole number"},
        {"measure_window.sh", {"{build}/epochflip", "0"}, "seconds per phase 0: expected a whole number"},
        {"measure_window.sh", {"{scratch}/none"}, "game executable {scratch}/none: no such executable"},
        // Where the work would be written, checked before the work.
        {"ef_gfxdemo", {"--screenshot", "{scratch}/shots"},
         "--screenshot {scratch}/shots: {scratch}/shots is a folder"},
        {"ef_gfxdemo", {"--screenshot", "{scratch}/shots/"}, "{scratch}/shots/ names a folder, not a file"},
        {"ef_founddemo", {"--screenshot", "{scratch}/none/shot.png"}, "no folder {scratch}/none"},
        {"ef_mapviewer", {"map.tmx", "--screenshot", "{scratch}/afile/shot.png"}, "{scratch}/afile is not a folder"},
        {"ef_menushots", {"title", "--screenshot", "-"}, "--screenshot -: \"-\" (standard output) is not taken"},
        {"ef_replay", {script, "--screenshot", "10:--memory"},
         "--screenshot 10:--memory: \"--memory\" looks like an option"},
        {"ef_replay", {script, "--screenshot", "10:{scratch}/afile/sub/shot.png"}, "{scratch}/afile is not a folder"},
        {"ef_replay", {"{scratch}/shoots.replay"}, "shoots.replay:4: screenshot {scratch}/none/shot.png: no folder"},
        {"ef_levelsheet", {"{scratch}/none/sheet.png"}, "{scratch}/none/sheet.png: no folder {scratch}/none"},
        {"ef_levelsheet", {"-"}, "-: \"-\" (standard output) is not taken"},
        {"ef_contactsheet", {"{build}", "{scratch}/shots"}, "{scratch}/shots is a folder"},
        {"ef_mindless", {"--write", "{scratch}/afile"}, "--write {scratch}/afile: {scratch}/afile is not a folder"},
        {"ef_mindless", {"--write", "{scratch}/afile/sub/winners"}, "{scratch}/afile is not a folder"},
        {"measure_window.sh", {"{build}/epochflip", "1", "{scratch}/afile/shots"},
         "screenshot folder {scratch}/afile/shots: {scratch}/afile is not a folder"},
        // As the tools refuse a folder to write in: a missing one is not made.
        {"measure_window.sh", {"{build}/epochflip", "1", "{scratch}/none/sub"},
         "screenshot folder {scratch}/none/sub: no folder {scratch}/none/sub"},
        {"measure_window.sh", {"{build}/epochflip", "1", "{scratch}/afile"},
         "screenshot folder {scratch}/afile: {scratch}/afile is not a folder"},
        {"measure_window.sh", {"{build}/epochflip", "1", "-"}, "screenshot folder -: \"-\" (standard output) is not taken"},
        {"measure_window.sh", {"{build}/epochflip", "1", "--shots"}, "measure_window.sh: unknown option --shots"},
        {"measure_levels.sh", {"{build}", "{scratch}/shots"}, "replay {scratch}/shots: not a file"},
        {"ef_gfxdemo", {"--screenshot", "{scratch}/ro/shot.png"}, "cannot write in {scratch}/ro", 2, false, true},
        {"ef_levelsheet", {"{scratch}/ro/sheet.png"}, "cannot write in {scratch}/ro", 2, false, true},
        {"ef_mindless", {"--write", "{scratch}/ro/winners"}, "cannot write in {scratch}/ro", 2, false, true},
        {"measure_window.sh", {"{build}/epochflip", "1", "{scratch}/ro"}, "cannot write in {scratch}/ro", 2, false,
         true},
        // Options that would do nothing.
        {"ef_gfxdemo", {"--frames", "5"}, "--frames counts the steps before a --screenshot, and none is given"},
        {"ef_founddemo", {"--frames", "5"}, "--frames counts the steps before a --screenshot"},
        {"ef_menushots", {"pause", "--frames", "5"}, "--frames counts the steps before a --screenshot"},
        {"ef_mapviewer", {"map.tmx", "--frames", "5"}, "--frames and --past describe a --screenshot"},
        {"ef_mapviewer", {"map.tmx", "--past"}, "--frames and --past describe a --screenshot"},
        // A relative build folder is the caller's, not the repository's.
        {"measure.sh", {"build"}, "build folder {scratch}/build: no ef_startuptime", 2, true},
        // The start-up timer's options, checked before Xvfb starts, refused in the
        // script's name.
        {"measure.sh", {"{build}", "--bogus"}, "measure.sh: unknown option --bogus\nusage: tools/startuptime/measure.sh"},
        {"measure.sh", {"{build}", "--runs", "0"}, "measure.sh: --runs 0: expected a whole number from 1"},
        // Refused before they install, build or start anything.
        {"run.sh", {"--bogus"}, "run.sh: unknown option --bogus"},
        {"setup.sh", {"all"}, "setup.sh: unexpected argument all"},
        {"test.sh", {"--plain"}, "test.sh: unknown option --plain"},
    };
    const testrig::ScratchFolder scratch;
    prepare(scratch.path);
    const std::set<std::string> before = contents(scratch.path);
    for (const Case& c : cases) {
        // Permissions do not stop root.
        if (c.readOnly && ::geteuid() == 0) continue;
        std::vector<std::string> command = tool(c.tool).command;
        std::string shown = c.tool;
        for (const auto& a : c.args) {
            command.push_back(expand(a, scratch.path));
            shown += " " + a;
        }
        SCOPED_TRACE(shown);
        const CommandRun run = runIn(command, c.inScratch ? scratch.path : fs::current_path(), scratch.path / "run");
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_NE(run.err.find(expand(c.message, scratch.path)), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(contents(scratch.path), before) << "written";
    }
}

// A tool whose work fails says which file and why, on standard error or in its
// report (the start-up timer's runs), and names itself as it was called: here
// through a link named "renamed".
TEST(ToolArguments, AFailedRunNamesTheToolTheFileAndTheReason) {
    struct Case {
        const char* tool;
        std::vector<std::string> args;
        const char* message; // part of what the tool prints, either stream
        int exitCode;
    };
    const Case cases[] = {
        {"ef_mapmake", {"{scratch}/none.map"}, "renamed: cannot open {scratch}/none.map: No such file or directory", 2},
        {"ef_mapviewer", {"{scratch}/notxml.tmx", "--screenshot", "{scratch}/shot.png"},
         "renamed: {scratch}/notxml.tmx: Invalid XML at byte", 1},
        {"ef_soundbalance", {"--recording", "{scratch}/shots"}, "renamed: {scratch}/shots: a folder, not a recording",
         2},
        // No display: the game's own reason, not only that it ended.
        {"ef_startuptime", {"--runs", "1"}, "the game ended before \"first frame drawn\": Error: No display found", 1},
        // Every tool's messages begin with the name it was called by.
        {"ef_gfxdemo", {"--runtime", "{scratch}"}, "renamed: no run-time tree", 2},
        {"ef_founddemo", {"--runtime", "{scratch}"}, "renamed: no run-time tree", 2},
        {"ef_menushots", {"title", "--runtime", "{scratch}"}, "renamed: no run-time tree", 2},
        {"ef_mapviewer", {"{scratch}/notxml.tmx", "--runtime", "{scratch}"}, "renamed: no run-time tree", 2},
        {"ef_levelsheet", {"--runtime", "{scratch}"}, "renamed: no run-time tree", 2},
        {"ef_replay", {Source + "/replays/Level29.replay", "--runtime", "{scratch}"}, "renamed: no run-time tree", 2},
        {"ef_mindless", {"--runtime", "{scratch}"}, "renamed: no run-time tree", 2},
        {"ef_contactsheet", {"{scratch}"}, "renamed: no run-time tree", 2},
        {"ef_manifest", {"{scratch}/afile"}, "renamed: {scratch}/afile is not a folder", 2},
        {"ef_assetgen", {"{scratch}/afile"}, "renamed: {scratch}/afile is not a folder", 2},
        {"ef_startuptime", {"--game", "{scratch}/none"}, "renamed: no game at", 2},
    };
    const testrig::ScratchFolder scratch;
    prepare(scratch.path);
    for (const Case& c : cases) {
        std::string shown = c.tool;
        for (const auto& a : c.args) shown += " " + a;
        SCOPED_TRACE(shown);
        const fs::path renamed = scratch.path / "run" / "renamed";
        fs::remove(renamed);
        fs::create_symlink(tool(c.tool).command.front(), renamed);
        std::vector<std::string> command{renamed.string()};
        for (const auto& a : c.args) command.push_back(expand(a, scratch.path));
        const CommandRun run = runIn(command, fs::current_path(), scratch.path / "run");
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_NE((run.out + run.err).find(expand(c.message, scratch.path)), std::string::npos) << run.out << run.err;
        EXPECT_FALSE(fs::exists(scratch.path / "shot.png"));
    }
}

// --write DIR makes its folder (and those missing above it) with the first
// winner, and not at all when every level holds.
TEST(ToolArguments, MindlessMakesItsFolderOnlyForAWinner) {
    const testrig::ScratchFolder scratch;
    fs::create_directory(scratch.path / "run");
    const std::string mindless = tool("ef_mindless").command.front();
    const CommandRun held = runIn({mindless, "9", "--count", "1", "--limit", "20", "--write", scratch / "held"},
                                  fs::current_path(), scratch.path / "run");
    EXPECT_EQ(held.exitCode, 0) << held.err;
    EXPECT_NE(held.out.find("Level 9: holds"), std::string::npos) << held.out;
    EXPECT_FALSE(fs::exists(scratch.path / "held"));
    const CommandRun fell = runIn({mindless, "1", "--count", "1", "--write", scratch / "won/deeper"},
                                  fs::current_path(), scratch.path / "run");
    EXPECT_EQ(fell.exitCode, 1) << fell.err;
    EXPECT_TRUE(fs::is_regular_file(scratch.path / "won/deeper/Level1.mindless.replay")) << fell.out << fell.err;
}

// What the output check refuses, and why, in the words the tools print.
TEST(OutputPath, RefusesWhatCannotBeWritten) {
    const testrig::ScratchFolder scratch;
    prepare(scratch.path);
    const std::string s = scratch.path.string();
    struct Case {
        std::string path;
        bool folder, mayCreate; // checked as a folder to write in, which may be made
        std::string reason;     // empty: taken
    };
    const Case cases[] = {
        {s + "/new.png", false, false, ""},
        {s + "/afile", false, false, ""}, // replaced
        {"-", false, false, "\"-\" (standard output) is not taken here: name a file"},
        {"--memory", false, false, "\"--memory\" looks like an option: name a file (./--memory for one so named)"},
        {"", false, false, "no path given"},
        {s + "/shots", false, false, s + "/shots is a folder"},
        {s + "/shots/", false, false, s + "/shots/ names a folder, not a file"},
        {s + "/none/new.png", false, false, "no folder " + s + "/none"},
        {s + "/afile/new.png", false, false, s + "/afile is not a folder"},
        {s + "/afile/sub/new.png", false, false, s + "/afile is not a folder"},
        {s + "/shots", true, false, ""},
        {s + "/shots/", true, false, ""},
        {s + "/none", true, false, "no folder " + s + "/none"},
        {s + "/none/deeper", true, true, ""},
        {s + "/afile", true, true, s + "/afile is not a folder"},
        {s + "/afile/sub", true, true, s + "/afile is not a folder"},
        {"-", true, true, "\"-\" (standard output) is not taken here: name a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + (c.folder ? " (folder)" : ""));
        EXPECT_EQ(c.folder ? tools::cannotWriteInto(c.path, c.mayCreate) : tools::cannotWriteFile(c.path), c.reason);
    }
    if (::geteuid() != 0) {
        EXPECT_EQ(tools::cannotWriteFile(s + "/ro/new.png"), "cannot write in " + s + "/ro: Permission denied");
        EXPECT_EQ(tools::cannotWriteInto(s + "/ro/new", true), "cannot write in " + s + "/ro: Permission denied");
        fs::permissions(scratch.path / "afile", fs::perms::owner_read);
        EXPECT_EQ(tools::cannotWriteFile(s + "/afile"), "cannot write " + s + "/afile: Permission denied");
    }
    EXPECT_FALSE(fs::exists(scratch.path / "none")); // a check makes nothing
}

TEST(ToolArguments, HelpPrintsTheUsageAndExitsZero) {
    const testrig::ScratchFolder scratch;
    for (const Tool& t : tools()) {
        // "-h" too: the scripts and the game each read it themselves; the C++ tools
        // through one command-line reader, asked once.
        const bool ownReader = t.command.front() == "/bin/sh" || t.name == std::string("epochflip") ||
                               t.name == std::string("ef_mapmake");
        for (const std::string help : {"--help", "-h"}) {
            if (help == "-h" && !ownReader) continue;
            SCOPED_TRACE(std::string(t.name) + " " + help);
            std::vector<std::string> command = t.command;
            command.push_back(help);
            const CommandRun run = runIn(command, fs::current_path(), scratch.path);
            EXPECT_EQ(run.exitCode, 0) << run.err;
            EXPECT_EQ(run.out.rfind("usage: ", 0), 0u) << run.out;
            EXPECT_EQ(run.err, "");
        }
    }
}

TEST(CommandLine, NumbersAreWholeTextsInRange) {
    struct Case {
        const char* text;
        bool whole; // read as a whole number from -5 to 5
    };
    const Case cases[] = {{"5", true},   {"-5", true},  {"0", true},   {"6", false},  {"+3", false},
                          {" 3", false}, {"3 ", false}, {"", false},   {"0x3", false}, {"3.0", false},
                          {"99999999999999999999", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        if (c.whole) {
            EXPECT_EQ(tools::CommandLine::parseWhole(c.text, -5, 5, "n"), std::stoll(c.text));
        } else {
            EXPECT_THROW(tools::CommandLine::parseWhole(c.text, -5, 5, "n"), tools::UsageError);
        }
    }
    EXPECT_DOUBLE_EQ(tools::CommandLine::parseReal("2.5", 0, 3, "x"), 2.5);
    for (const char* text : {"nan", "inf", "3.5", "2.5s", "", "-0.1"})
        EXPECT_THROW(tools::CommandLine::parseReal(text, 0, 3, "x"), tools::UsageError) << text;
}

} // namespace
