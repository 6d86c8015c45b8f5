#include "platform/FileSharedObjectStorage.hpp"

#include "platform/DiskStorageFiles.hpp"
#include "platform/System.hpp"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <vector>

namespace platform {

FileSharedObjectStorage::FileSharedObjectStorage() : FileSharedObjectStorage(System::storageFolder()) {}

FileSharedObjectStorage::FileSharedObjectStorage(std::string folder, std::shared_ptr<StorageFiles> files)
    : _folder(std::move(folder)), _files(files ? std::move(files) : std::make_shared<DiskStorageFiles>()) {
    if (!_folder.empty() && _folder.back() != '/') _folder += '/';
}

std::string FileSharedObjectStorage::pathOf(const std::string& name, Copy copy) const {
    return _folder + name + (copy == Copy::LastGood ? ".dat.bak" : ".dat");
}

std::optional<std::string> FileSharedObjectStorage::read(const std::string& name, Copy copy) {
    if (_folder.empty()) return std::nullopt;
    return _files->read(pathOf(name, copy), MaxFileBytes);
}

void FileSharedObjectStorage::replace(const std::string& path, const std::string& text) {
    if (_folder.empty()) throw std::runtime_error("no per-user storage folder");
    const std::string temporary = path + ".tmp";
    try {
        _files->writeSynced(temporary, text);
        _files->rename(temporary, path);
    } catch (const std::exception&) {
        _files->remove(temporary);
        throw;
    }
    _files->syncFolder(_folder);
}

void FileSharedObjectStorage::write(const std::string& name, const std::string& text, Copy copy) {
    replace(pathOf(name, copy), text);
}

std::string FileSharedObjectStorage::keepDamaged(const std::string& name) {
    const std::string prefix = name + ".dat.damaged.";
    std::vector<long> numbers;
    for (const std::string& entry : _files->list(_folder)) {
        if (entry.compare(0, prefix.size(), prefix) != 0) continue;
        long n = 0;
        const char* first = entry.data() + prefix.size();
        const char* last = entry.data() + entry.size();
        auto [end, error] = std::from_chars(first, last, n);
        if (error == std::errc() && end == last && n > 0) numbers.push_back(n);
    }
    std::sort(numbers.begin(), numbers.end());
    const long next = numbers.empty() ? 1 : numbers.back() + 1;
    const std::string copyPath = _folder + prefix + std::to_string(next);

    std::optional<std::string> text = read(name, Copy::Current);
    if (!text) throw std::runtime_error("\"" + pathOf(name) + "\" is gone");
    replace(copyPath, *text);

    // Keep the newest copies: the one just made and the latest before it.
    const std::size_t keepOld = MaxDamagedCopies - 1;
    for (std::size_t k = 0; k + keepOld < numbers.size(); ++k)
        _files->remove(_folder + prefix + std::to_string(numbers[k]));
    return copyPath;
}

} // namespace platform
