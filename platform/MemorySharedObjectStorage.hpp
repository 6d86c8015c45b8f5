#pragma once
// Shared-object texts kept in memory, for tests: they read and plant texts directly and
// can make reads, writes and setting damaged texts aside fail, and hold the lock as
// another run would.

#include "platform/SharedObjectStorage.hpp"

#include <map>
#include <vector>

namespace platform {

class MemorySharedObjectStorage final : public SharedObjectStorage {
public:
    std::optional<std::string> read(const std::string& name) override;
    void write(const std::string& name, const std::string& text) override;
    void keepDamaged(const std::string& name, Copy from) override;
    void moveDamaged(const std::string& name, Copy from) override;
    std::optional<std::string> readLastGood(const std::string& name) override;
    void writeLastGood(const std::string& name, const std::string& text) override;
    // Throws StorageBusy while `lockHeld` is set; every request is recorded in `lockWaits`.
    std::unique_ptr<StorageLock> lock(const std::string& name, LockWait wait) override;

    // What a test sees or plants: the current texts, the last good copies, and the
    // damaged texts set aside (oldest first).
    std::map<std::string, std::string> texts;
    std::map<std::string, std::string> lastGood;
    std::map<std::string, std::vector<std::string>> damaged;
    // When set, every write fails with this reason.
    std::optional<std::string> failWrites;
    // When set, reading a current text fails with this reason.
    std::optional<std::string> failReads;
    // When set, a current text that is there cannot be opened (StorageDenied) with this
    // reason.
    std::optional<std::string> denyReads;
    // When set, setting a damaged text aside (kept or moved) fails with this reason.
    std::optional<std::string> failKeepDamaged;
    // Another run holds the lock (for as long as it is set).
    bool lockHeld = false;
    // How long each request for the lock was ready to wait, in order.
    std::vector<LockWait> lockWaits;
};

} // namespace platform
