// The game started beside a run-time tree it cannot use: it ends at once with a
// message about the tree (not about the first picture it could not get).

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

struct GameRun {
    int exitCode = -1;
    std::string output;
};

// Runs the game's executable (copied, as it finds its tree beside itself) and reads
// what it writes.
GameRun runGame(const fs::path& executable) {
    GameRun run;
    FILE* pipe = ::popen(("'" + executable.string() + "' 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(UnusableTree, GameEndsNamingWhatIsWrongWithTheTree) {
    const fs::path built = fs::current_path() / "epochflip"; // tests run in the built tree
    ASSERT_TRUE(fs::is_regular_file(built));
    const fs::path top = fs::temp_directory_path() / ("ef_unusable_" + std::to_string(::getpid()));
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* message;
    };
    const Case cases[] = {
        {"no manifest", [](const fs::path&) {}, "its asset manifest \"manifest\" does not exist"},
        {"the folders missing", [](const fs::path& dir) { fs::copy_file("manifest", dir / "manifest"); },
         "\"assets\" does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(top);
        fs::create_directories(top);
        fs::copy_file(built, top / "epochflip");
        c.make(top);
        const GameRun run = runGame(top / "epochflip");
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find("Error: The game's files in " + fs::canonical(top).string() +
                                  " cannot be used: " + c.message + "."),
                  std::string::npos)
            << run.output;
    }
    fs::remove_all(top);
}

} // namespace
