#pragma once
// A folder of the test's own under the system's temporary folder, named after the
// process and the running test, so that suites running at once on one machine (the
// plain and the sanitized build, two clones) never share or remove each other's files.
// Made empty at construction, removed with everything in it at destruction.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace testrig {

class ScratchFolder {
public:
    ScratchFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "ef_" + std::to_string(::getpid());
        if (test) name += std::string("_") + test->test_suite_name() + "_" + test->name();
        for (char& c : name)
            if (c == '/') c = '_'; // parameterised test names
        path = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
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
