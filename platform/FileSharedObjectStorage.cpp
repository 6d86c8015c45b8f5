#include "platform/FileSharedObjectStorage.hpp"

#include "platform/DiskStorageFiles.hpp"
#include "platform/System.hpp"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace platform {

namespace {

std::string damagedPrefix(const std::string& name) { return name + ".dat.damaged."; }

} // namespace

FileSharedObjectStorage::FileSharedObjectStorage() : FileSharedObjectStorage(System::storageFolder()) {}

FileSharedObjectStorage::FileSharedObjectStorage(std::string folder, std::shared_ptr<StorageFiles> files)
    : _folder(std::move(folder)), _files(files ? std::move(files) : std::make_shared<DiskStorageFiles>()) {
    if (!_folder.empty() && _folder.back() != '/') _folder += '/';
}

std::vector<long> FileSharedObjectStorage::damagedCopies(const std::string& name) const {
    const std::string prefix = damagedPrefix(name);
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
    return numbers;
}

std::string FileSharedObjectStorage::pathOf(const std::string& name, Copy copy) const {
    switch (copy) {
    case Copy::Current: break;
    case Copy::LastGood: return _folder + name + ".dat.bak";
    case Copy::Damaged: {
        const std::vector<long> numbers = damagedCopies(name);
        return numbers.empty() ? std::string() : _folder + damagedPrefix(name) + std::to_string(numbers.back());
    }
    }
    return _folder + name + ".dat";
}

std::optional<std::string> FileSharedObjectStorage::readFile(const std::string& path) const {
    if (_folder.empty()) return std::nullopt;
    return _files->read(path, MaxFileBytes);
}

std::optional<std::string> FileSharedObjectStorage::read(const std::string& name) { return readFile(pathOf(name)); }

std::optional<std::string> FileSharedObjectStorage::readLastGood(const std::string& name) {
    return readFile(pathOf(name, Copy::LastGood));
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

void FileSharedObjectStorage::write(const std::string& name, const std::string& text) { replace(pathOf(name), text); }

void FileSharedObjectStorage::writeLastGood(const std::string& name, const std::string& text) {
    replace(pathOf(name, Copy::LastGood), text);
}

std::string FileSharedObjectStorage::nextDamagedPath(const std::string& name) const {
    const std::vector<long> numbers = damagedCopies(name);
    return _folder + damagedPrefix(name) + std::to_string(numbers.empty() ? 1 : numbers.back() + 1);
}

void FileSharedObjectStorage::dropOldDamaged(const std::string& name) {
    const std::vector<long> numbers = damagedCopies(name);
    for (std::size_t k = 0; k + MaxDamagedCopies < numbers.size(); ++k)
        _files->remove(_folder + damagedPrefix(name) + std::to_string(numbers[k]));
}

void FileSharedObjectStorage::keepDamaged(const std::string& name) {
    std::optional<std::string> text = read(name);
    if (!text) throw std::runtime_error("\"" + pathOf(name) + "\" is gone");
    replace(nextDamagedPath(name), *text);
    dropOldDamaged(name);
}

void FileSharedObjectStorage::moveDamaged(const std::string& name) {
    if (_folder.empty()) throw std::runtime_error("no per-user storage folder");
    _files->rename(pathOf(name), nextDamagedPath(name));
    _files->syncFolder(_folder);
    dropOldDamaged(name);
}

} // namespace platform
