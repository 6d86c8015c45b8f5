#pragma once
// Where shared objects keep their text: files in the per-user storage folder in the
// game (FileSharedObjectStorage), maps in memory for tests (MemorySharedObjectStorage).
// Each object has its current text, and may have a last good copy (the text as it stood
// before the last write, kept only while that text was known to be sound) and damaged
// texts set aside when they were found. A storage without last good copies keeps the
// defaults below: it has none and forgets what it is given.
//
// Two runs of the game may share one storage: a storage that can lock (files) lets one
// run at a time read or replace an object's texts.

#include "platform/StorageErrors.hpp"
#include "platform/StorageLock.hpp"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace platform {

class SharedObjectStorage {
public:
    enum class Copy { Current, LastGood, Damaged };

    // Damaged texts kept per object; a further one drops the oldest.
    static constexpr int MaxDamagedCopies = 5;

    virtual ~SharedObjectStorage() = default;
    // The stored text; nullopt when nothing is stored. Throws std::runtime_error with
    // the reason when something is stored but cannot be read (StorageDenied when this
    // user may not open it): the caller must then leave it alone.
    virtual std::optional<std::string> read(const std::string& name) = 0;
    // Replaces the stored text as one step: after a failure (thrown as
    // std::runtime_error with the reason) the previous text is still there whole; after
    // a return the new text survives a power cut.
    virtual void write(const std::string& name, const std::string& text) = 0;
    // Sets a copy of a text (the current one or the last good copy) aside where no later
    // write reaches it. Throws std::runtime_error with the reason when the copy cannot be
    // made; the text is then untouched.
    virtual void keepDamaged(const std::string& name, Copy from) = 0;
    // Moves a text, unread, to where damaged texts are kept: for a text that cannot be
    // read (too large, not a file), so that it no longer blocks saving. Throws
    // std::runtime_error with the reason when it cannot be moved; it then stays where it
    // is. A storage that cannot move texts refuses every time.
    virtual void moveDamaged(const std::string&, Copy) { throw std::runtime_error("this storage cannot move texts"); }
    // Holds off other runs that lock the same object until the result is destroyed.
    // Throws StorageBusy when another run holds it past the wait (a short one, or none),
    // StorageLockUnusable when no lock can be had for it; null when the storage cannot
    // lock at all. In both of the last two cases the caller goes on unlocked.
    virtual std::unique_ptr<StorageLock> lock(const std::string&, LockWait) { return nullptr; }

    // The last good copy, read and written as the current text is.
    virtual std::optional<std::string> readLastGood(const std::string&) { return std::nullopt; }
    virtual void writeLastGood(const std::string&, const std::string&) {}
    // Where a copy is kept, for messages (a file's path; for Damaged, the newest
    // damaged copy).
    virtual std::string describe(const std::string& name, Copy copy) const {
        return name + (copy == Copy::LastGood ? " (last good copy)" : copy == Copy::Damaged ? " (damaged copy)" : "");
    }
};

} // namespace platform
