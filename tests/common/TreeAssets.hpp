#pragma once
// An asset library for tests and benchmarks run in the run-time tree: every id
// is a file path relative to the working directory.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/AssetLibrary.hpp"

namespace testrig {

class TreeAssets : public platform::AssetLibrary {
public:
    bool exists(const std::string& id, std::optional<platform::AssetType>) const override {
        return std::filesystem::exists(id);
    }
    std::optional<std::string> getPath(const std::string& id) const override { return id; }
};

} // namespace testrig
