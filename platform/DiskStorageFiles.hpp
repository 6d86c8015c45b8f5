#pragma once
// Storage file operations on the local disk (POSIX sync calls where there are any).

#include "platform/StorageFiles.hpp"

namespace platform {

class DiskStorageFiles final : public StorageFiles {
public:
    std::optional<std::string> read(const std::string& path, std::size_t maxBytes) override;
    void writeSynced(const std::string& path, const std::string& text) override;
    void rename(const std::string& from, const std::string& to) override;
    void syncFolder(const std::string& folder) override;
    void remove(const std::string& path) override;
    std::vector<std::string> list(const std::string& folder) override;
};

} // namespace platform
