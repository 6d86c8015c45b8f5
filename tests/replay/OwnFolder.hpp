#pragma once
// A new folder under the system's temporary folder for one test, made with a unique
// name (mkdtemp) and removed with everything in it when the test ends: suites running
// at once on one machine (the plain and the sanitized build, two clones) never share
// or delete each other's files.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cerrno>

#include <filesystem>
#include <string>
#include <system_error>

namespace replaytest {

class OwnFolder {
public:
    OwnFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string pattern = (std::filesystem::temp_directory_path() /
                               ("ef_" + std::string(test ? test->name() : "test") + "_XXXXXX"))
                                  .string();
        if (!::mkdtemp(pattern.data()))
            throw std::filesystem::filesystem_error("mkdtemp", pattern, std::error_code(errno, std::generic_category()));
        _path = pattern;
    }
    ~OwnFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    OwnFolder(const OwnFolder&) = delete;
    OwnFolder& operator=(const OwnFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

} // namespace replaytest
