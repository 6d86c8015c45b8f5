// Every replay under replays/ (one per level map) plays to the outcome it
// expects, within its step limit, and passes its checks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/DefaultAssetLibrary.hpp"
#include "engine/Core.hpp"
#include "engine/Scene.hpp"
#include "platform/Assets.hpp"
#include "tools/replay/ReplayRunner.hpp"
#include "tools/replay/ReplayScript.hpp"

namespace {

std::vector<std::string> levelReplays() {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(EF_LEVEL_REPLAYS, error))
        if (entry.path().extension() == ".replay") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class LevelReplay : public ::testing::TestWithParam<std::string> {};

TEST_P(LevelReplay, ReachesItsExpectedOutcome) {
    // The game's assets, as the replay command finds them in the run-time tree.
    platform::Assets::setDefaultLibraryFactory([] { return std::make_shared<game::DefaultAssetLibrary>(); });
    const auto script = replay::ReplayScript::load((std::filesystem::path(EF_LEVEL_REPLAYS) / GetParam()).string() + ".replay");
    ASSERT_TRUE(script.expect) << "a level replay says what it expects";
    const auto result = replay::ReplayRunner(script).run();
    for (const auto& failure : result.failures) ADD_FAILURE() << failure;
    std::printf("%s: %s\n", GetParam().c_str(), result.summary().c_str());
    // The played scene goes now, while the graphics it registered still exist
    // (left to the end of the program, it is freed after them).
    engine::Core::_scene = std::make_shared<engine::Scene>();
    engine::Core::_goto.reset();
}

INSTANTIATE_TEST_SUITE_P(Replays, LevelReplay, ::testing::ValuesIn(levelReplays()),
                         [](const auto& p) { return p.param; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LevelReplay);

} // namespace
