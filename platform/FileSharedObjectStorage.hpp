#pragma once
// Shared-object texts as files in a folder (default: the per-user storage folder,
// System::storageFolder()): "<name>.dat", its last good copy "<name>.dat.bak" and the
// damaged texts "<name>.dat.damaged.<n>" (n counts up; the oldest beyond
// MaxDamagedCopies are removed; when no number is left above the last, the copies are
// numbered again from 1 in their order). Runs lock "<name>.dat.lock", which stays in the
// folder (removing it could let two runs hold different locks); something other than a
// file in its place (a link, a folder, a pipe), through which no run can hold a lock, is
// moved aside as a damaged copy and the lock made anew.
//
// A write goes to "<file>.tmp" (made anew: a stale one, or a link of that name, is
// removed, never written through), synced, renamed over the file, and the folder is
// synced, so that a crash or power cut at any point leaves either the old text or the
// new one. Something other than a file (a folder, a device) in the place of the file or
// of its temporary one is moved aside as a damaged copy first, so that it blocks nothing.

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
    std::optional<std::string> readFile(const std::string& path) const;
    // Writes `path`, a file of object `name`, through its temporary file.
    void replace(const std::string& name, const std::string& path, const std::string& text);
    void moveAsideIfNotAFile(const std::string& name, const std::string& path);
    std::string damagedPath(const std::string& name, long number) const;
    // The file a new damaged copy goes to (the copies may be numbered again to make room).
    std::string nextDamagedPath(const std::string& name);
    // Removes the oldest damaged copies beyond MaxDamagedCopies.
    void dropOldDamaged(const std::string& name);
    // The numbers n of the damaged copies "<name>.dat.damaged.<n>", in rising order.
    std::vector<long> damagedCopies(const std::string& name) const;

    std::string _folder;
    std::shared_ptr<StorageFiles> _files;
};

} // namespace platform
