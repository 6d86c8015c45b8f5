#pragma once
// Shared-object texts as files "<name>.dat" in a folder (default: the per-user storage
// folder, System::storageFolder()).

#include "platform/SharedObjectStorage.hpp"

namespace platform {

class FileSharedObjectStorage final : public SharedObjectStorage {
public:
    FileSharedObjectStorage();
    explicit FileSharedObjectStorage(std::string folder);

    std::optional<std::string> read(const std::string& name) override;
    // Writes "<name>.dat.tmp", flushes it, then renames it over "<name>.dat".
    void write(const std::string& name, const std::string& text) override;
    // Copies the file to "<name>.dat.damaged".
    void keepDamaged(const std::string& name) override;

    std::string pathOf(const std::string& name) const;

private:
    std::string _folder;
};

} // namespace platform
