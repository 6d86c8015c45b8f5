#pragma once
// A folder of the test's own under the system's temporary folder, made with a unique
// name (mkdtemp) that starts with the running test's name, so that suites running at
// once on one machine (the plain and the sanitized build, two clones) never share or
// remove each other's files. Removed with everything in it at destruction.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace testrig {

class ScratchFolder {
public:
    ScratchFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "ef_";
        if (test) name += std::string(test->test_suite_name()) + "_" + test->name() + "_";
        for (char& c : name)
            if (c == '/') c = '_'; // parameterised test names
        std::string pattern = (std::filesystem::temp_directory_path() / (name + "XXXXXX")).string();
        if (!::mkdtemp(pattern.data()))
            throw std::filesystem::filesystem_error("mkdtemp", pattern, std::error_code(errno, std::generic_category()));
        path = pattern;
    }
    ~ScratchFolder() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string operator/(const std::string& name) const { return (path / name).string(); }

    std::filesystem::path path;
};

} // namespace testrig
