#pragma once
// Shared-object texts as files in a folder (default: the per-user storage folder,
// System::storageFolder()): "<name>.dat", its last good copy "<name>.dat.bak" and the
// damaged texts "<name>.dat.damaged.<n>" (n counts up; the oldest beyond
// MaxDamagedCopies are removed; when no number is left above the last, the copies are
// numbered again from 1 in their order). Runs lock "<name>.dat.lock", which stays in the
// folder (removing it could let two runs hold different locks); something other than a
// file in its place (a link, a folder, a pipe, a socket), through which no run can hold a
// lock, is moved aside and the lock made anew.
//
// A write goes to "<file>.tmp" (made anew: a stale one, or a link of that name, is
// removed, never written through), synced, renamed over the file, and the folder is
// synced, so that a crash or power cut at any point leaves either the old text or the
// new one. A temporary file that a killed write left ("<name>.dat.tmp",
// "<name>.dat.bak.tmp", "<name>.dat.damaged.<n>.tmp") is removed when a run next
// holds the lock. Something other than a file (a folder, a device) in the place of the file is
// moved aside as a damaged copy first, so that it blocks nothing.
//
// What is moved out of a place where no text belongs (the lock's, a temporary file's) is
// no text: it goes to "<name>.dat.aside.<n>", numbered and kept as the damaged texts are
// but apart from them, so that it never takes a damaged text's place.

#include "platform/StorageFiles.hpp"
#include "platform/SharedObjectStorage.hpp"

#include <cstddef>
#include <memory>
#include <vector>

namespace platform {

class FileSharedObjectStorage final : public SharedObjectStorage {
public:
    // Largest stored file read back; anything larger counts as unreadable.
    static constexpr std::size_t MaxFileBytes = std::size_t{4} << 20;

    FileSharedObjectStorage();
    // `files` null: the local disk.
    explicit FileSharedObjectStorage(std::string folder, std::shared_ptr<StorageFiles> files = nullptr);

    std::optional<std::string> read(const std::string& name) override;
    void write(const std::string& name, const std::string& text) override;
    void keepDamaged(const std::string& name, Copy from) override;
    void moveDamaged(const std::string& name, Copy from) override;
    std::unique_ptr<StorageLock> lock(const std::string& name, LockWait wait) override;
    std::optional<std::string> readLastGood(const std::string& name) override;
    void writeLastGood(const std::string& name, const std::string& text) override;
    std::string describe(const std::string& name, Copy copy) const override { return pathOf(name, copy); }

    // The file of a copy; for Damaged, the newest damaged copy (empty when there is none).
    std::string pathOf(const std::string& name, Copy copy = Copy::Current) const;

private:
    // The lock as StorageFiles gives it; something in its place is moved aside first.
    std::unique_ptr<StorageLock> takeLock(const std::string& name, LockWait wait);
    // Removes the temporary files of writes that never finished (call with the lock held).
    void removeStaleTemporaries(const std::string& name);
    std::optional<std::string> readFile(const std::string& path) const;
    // Writes `path`, a file of object `name`, through its temporary file.
    void replace(const std::string& name, const std::string& path, const std::string& text);
    // `record`: a text's own place (moved aside as a damaged copy), else a temporary one.
    void moveAsideIfNotAFile(const std::string& name, const std::string& path, bool record);
    // Numbered copies "<prefix><n>" in the folder: the damaged texts (damagedPrefix) and
    // what was moved out of a place no text belongs (asidePrefix), each counted apart.
    std::string numberedPath(const std::string& prefix, long number) const;
    // The file a new copy goes to (the copies may be numbered again to make room).
    std::string nextNumberedPath(const std::string& prefix);
    // Removes the oldest copies beyond MaxDamagedCopies.
    void dropOldCopies(const std::string& prefix);
    // The numbers n of the copies "<prefix><n>" (of their temporary files with
    // `suffix` ".tmp"), in rising order.
    std::vector<long> numberedCopies(const std::string& prefix, const std::string& suffix = "") const;

    std::string _folder;
    std::shared_ptr<StorageFiles> _files;
};

} // namespace platform
