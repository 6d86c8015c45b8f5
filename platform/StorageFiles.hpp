#pragma once
// The file operations that per-user storage is built from, one call per step of a save,
// so that a test can stop a save between any two steps (or cut the power) and look at
// what is left: files on the disk in the game (DiskStorageFiles), files in memory in
// tests. Every failure is thrown as std::runtime_error with the reason (StorageDenied for
// a file this user may not open, StorageBusy for a lock held elsewhere,
// StorageLockUnusable for a lock that cannot be had).

#include "platform/StorageLock.hpp"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class StorageFiles {
public:
    // What has a name, links not followed: a link counts as a file (writing replaces the
    // link, never what it points to).
    enum class Kind { None, File, Other };

    virtual ~StorageFiles() = default;

    // The whole file; nullopt when there is nothing of that name. Throws when something
    // is there that cannot be read as a regular file of at most maxBytes: StorageDenied
    // when this user has no permission to open it.
    virtual std::optional<std::string> read(const std::string& path, std::size_t maxBytes) = 0;
    // Creates the file anew, writes the text and syncs the file's data to the disk. What
    // has the name already (a stale file, a link) is removed first, never written
    // through.
    virtual void writeSynced(const std::string& path, const std::string& text) = 0;
    // Puts `from` in the place of `to` in one step.
    virtual void rename(const std::string& from, const std::string& to) = 0;
    // Syncs a folder's entries, so that files created, renamed or removed in it keep
    // their names after a power cut.
    virtual void syncFolder(const std::string& folder) = 0;
    // Removes a file; does nothing when it cannot.
    virtual void remove(const std::string& path) = 0;
    // The names of a folder's entries; empty when it cannot be listed.
    virtual std::vector<std::string> list(const std::string& folder) = 0;
    virtual Kind kind(const std::string& path) = 0;
    // Takes the lock file `path` (made when missing, never through a link) until the
    // result is destroyed. Throws StorageBusy when another holder keeps it past the wait
    // (a short one, or none), StorageLockUnusable when no lock can be had there (a link,
    // a folder, a pipe, a socket or a device of that name, a file this user may not open,
    // a folder that cannot be written); null when these files have no locks at all.
    virtual std::unique_ptr<StorageLock> lock(const std::string& path, LockWait wait) = 0;
};

} // namespace platform
