// Process-wide facts: where per-user data goes.

#include "platform/System.hpp"
#include "tests/common/ScratchFolder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace {

// Each case is fed to dataHome as XDG_DATA_HOME and HOME. An absolute XDG value is used as it is.
// An unset, empty or relative one falls back to HOME plus .local/share. The result is empty when
// neither value is absolute.
TEST(System, DataHomeFollowsTheXdgRules) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string expected;
    };
    // In the fourth case a relative XDG value falls back, and the trailing slash of "/home/u/" is
    // not doubled before .local/share.
    const std::vector<Case> cases = {
        {"/data", "/home/u", "/data"},
        {nullptr, "/home/u", "/home/u/.local/share"},
        {"", "/home/u", "/home/u/.local/share"},
        {"relative/data", "/home/u/", "/home/u/.local/share"},
        {"./data", nullptr, ""},
        {nullptr, "relative/home", ""},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        // Names the case by its inputs, with null shown as (unset), because the expected string
        // alone can match several cases.
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
        EXPECT_EQ(platform::System::dataHome(c.xdg, c.home), c.expected);
    }
}

#if defined(__unix__) && !defined(__APPLE__)
// Sets an environment variable for the test's time.
class ScopedEnv {
public:
    // Saves any earlier value before overwriting it. Only the pointer `name` is kept, so it must
    // outlive the object; string literals do.
    ScopedEnv(const char* name, const std::string& value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        ::setenv(name, value.c_str(), 1);
    }
    // Puts the earlier value back, or unsets the variable if there was none. Locals are destroyed
    // in reverse order, so the inner XDG_DATA_HOME guard is undone before HOME.
    ~ScopedEnv() {
        if (_old)
            ::setenv(_name, _old->c_str(), 1);
        else
            ::unsetenv(_name);
    }

private:
    const char* _name;
    // Empty means the variable was unset, which differs from set to an empty string.
    std::optional<std::string> _old;
};

// The game changes its working directory to the run-time tree before it saves: a relative
// XDG_DATA_HOME must not put saved progress there.
TEST(System, StorageFolderIgnoresARelativeXdgDataHome) {
    namespace fs = std::filesystem;
    const testrig::ScratchFolder scratch;
    // HOME points into the scratch folder, so the fallback folder is created there.
    const ScopedEnv home("HOME", scratch.path.string());
    const fs::path before = fs::current_path();
    // With the scratch folder as the working directory, a relative "saves" would resolve inside
    // it, which the check below rules out.
    fs::current_path(scratch.path);
    const std::string expected = (scratch.path / ".local/share/Nordvale/Epochflip/").string();
    {
        const ScopedEnv xdg("XDG_DATA_HOME", "saves");
        EXPECT_EQ(platform::System::storageFolder(), expected);
    }
    EXPECT_FALSE(fs::exists(scratch.path / "saves"));
    // The test requires storageFolder to create the folder, with owner-only permissions.
    EXPECT_TRUE(fs::is_directory(expected));
    EXPECT_EQ(fs::status(expected).permissions() & fs::perms::all, fs::perms::owner_all);
    {
        const ScopedEnv xdg("XDG_DATA_HOME", (scratch.path / "data").string());
        EXPECT_EQ(platform::System::storageFolder(), (scratch.path / "data/Nordvale/Epochflip/").string());
    }
    // Restores the working directory before scratch, declared first, is destroyed.
    fs::current_path(before);
}
#endif

} // namespace
