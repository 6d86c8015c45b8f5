#pragma once
// Storage file operations on the local disk (POSIX sync calls and advisory locks where
// there are any).

#include "platform/StorageFiles.hpp"

#include <chrono>
#include <functional>

namespace platform {

class DiskStorageFiles final : public StorageFiles {
public:
    // How long lock() waits for another holder before it gives up (LockWait::Short), in
    // milliseconds.
    static constexpr int DefaultLockWaitMs = 2000;

    // One pause between two tries of a held lock (the thread sleeps it); the wait is
    // counted in these pauses, so a test that gives its own pause decides what a wait
    // costs, and can let the other holder go in the middle of one.
    using Pause = std::function<void(std::chrono::milliseconds)>;
    static constexpr std::chrono::milliseconds LockPause{10};

    explicit DiskStorageFiles(int lockWaitMs = DefaultLockWaitMs, Pause pause = {});

    std::optional<std::string> read(const std::string& path, std::size_t maxBytes) override;
    void writeSynced(const std::string& path, const std::string& text) override;
    void rename(const std::string& from, const std::string& to) override;
    void syncFolder(const std::string& folder) override;
    void remove(const std::string& path) override;
    std::vector<std::string> list(const std::string& folder) override;
    Kind kind(const std::string& path) override;
    std::unique_ptr<StorageLock> lock(const std::string& path, LockWait wait) override;

private:
    int _lockWaitMs;
    Pause _pause;
};

} // namespace platform
