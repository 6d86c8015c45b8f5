// Every replay script under data/ plays to the outcome it expects and passes its
// checks. The scripts keep their own story: see the comment at the top of each.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/replay/ReplayRunner.hpp"
#include "tools/replay/ReplayScript.hpp"

namespace {

std::vector<std::string> scripts() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(EF_REPLAY_DATA))
        if (entry.path().extension() == ".replay") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

class GoldenReplay : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenReplay, MeetsItsExpectation) {
    const auto script = replay::ReplayScript::load((std::filesystem::path(EF_REPLAY_DATA) / GetParam()).string() + ".replay");
    ASSERT_TRUE(script.expect) << "a golden replay says what it expects";
    const auto result = replay::ReplayRunner(script).run();
    for (const auto& failure : result.failures) ADD_FAILURE() << failure;
    std::printf("%s: %s\n", GetParam().c_str(), result.summary().c_str());
}

INSTANTIATE_TEST_SUITE_P(Data, GoldenReplay, ::testing::ValuesIn(scripts()),
                         [](const auto& param) {
                             std::string name = param.param;
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

} // namespace
