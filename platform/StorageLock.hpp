#pragma once
// A lock on per-user storage, held from its making until it is destroyed. Other
// processes that take the same lock wait for it (StorageFiles::lock); within one process
// each lock taken on the same file counts as another holder.

namespace platform {

// How long taking a lock may wait for another holder: the storage's short wait, or not
// at all (for a try that must never hold up a frame).
enum class LockWait { Short, None };

class StorageLock {
public:
    StorageLock() = default;
    StorageLock(const StorageLock&) = delete;
    StorageLock& operator=(const StorageLock&) = delete;
    virtual ~StorageLock() = default;
};

} // namespace platform
