#pragma once
// Shared-object texts as files in a folder (default: the per-user storage folder,
// System::storageFolder()): "<name>.dat", its last good copy "<name>.dat.bak" and the
// damaged texts "<name>.dat.damaged.<n>" (n counts up; the oldest beyond
// MaxDamagedCopies are removed).
//
// A write goes to "<file>.tmp", synced, renamed over the file, and the folder is synced,
// so that a crash or power cut at any point leaves either the old text or the new one.

#include "platform/StorageFiles.hpp"
#include "platform/SharedObjectStorage.hpp"

#include <cstddef>
#include <memory>

namespace platform {

class FileSharedObjectStorage final : public SharedObjectStorage {
public:
    // Largest stored file read back; anything larger counts as unreadable.
    static constexpr std::size_t MaxFileBytes = std::size_t{4} << 20;

    FileSharedObjectStorage();
    // `files` null: the local disk.
    explicit FileSharedObjectStorage(std::string folder, std::shared_ptr<StorageFiles> files = nullptr);

    std::optional<std::string> read(const std::string& name, Copy copy) override;
    void write(const std::string& name, const std::string& text, Copy copy) override;
    std::string keepDamaged(const std::string& name) override;
    std::string describe(const std::string& name, Copy copy) const override { return pathOf(name, copy); }

    std::string pathOf(const std::string& name, Copy copy = Copy::Current) const;

private:
    void replace(const std::string& path, const std::string& text);

    std::string _folder;
    std::shared_ptr<StorageFiles> _files;
};

} // namespace platform
