/*
 * Keeps each named record as text files in one per-user folder through a StorageFiles backend: the
 * current copy, a last-good copy, numbered damaged copies, and numbered aside copies for things
 * found where a file belongs. Every write goes to a synced temporary file that is renamed over the
 * target and followed by a folder sync, so the target is never written in place. Numbered copies
 * are found by listing the folder, and after each new one only the highest MaxDamagedCopies are
 * kept. An empty folder makes reads return nullopt, writes throw and lock return null.
 */
#include "platform/FileSharedObjectStorage.hpp"

#include "platform/DiskStorageFiles.hpp"
#include "platform/System.hpp"
#include "platform/Trace.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>

namespace platform {

namespace {

std::string damagedPrefix(const std::string& name) { return name + ".dat.damaged."; }
// What stood where no record belongs (the lock's place, a temporary file's).
std::string asidePrefix(const std::string& name) { return name + ".dat.aside."; }

} // namespace

FileSharedObjectStorage::FileSharedObjectStorage() : FileSharedObjectStorage(System::storageFolder()) {}

FileSharedObjectStorage::FileSharedObjectStorage(std::string folder, std::shared_ptr<StorageFiles> files)
    : _folder(std::move(folder)), _files(files ? std::move(files) : std::make_shared<DiskStorageFiles>()) {
    // The slash lets paths be built by concatenation; an empty folder stays empty and marks that
    // there is no storage.
    if (!_folder.empty() && _folder.back() != '/') _folder += '/';
}

std::vector<long> FileSharedObjectStorage::numberedCopies(const std::string& prefix, const std::string& suffix) const {
    std::vector<long> numbers;
    for (const std::string& entry : _files->list(_folder)) {
        // With prefix "save.dat.damaged." and suffix ".tmp", the entry "save.dat.damaged.12.tmp"
        // yields 12, while "save.dat.damaged.x" and "save.dat.damaged.0" are skipped.
        if (entry.size() < prefix.size() + suffix.size() || entry.compare(0, prefix.size(), prefix) != 0 ||
            entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        long n = 0;
        const char* first = entry.data() + prefix.size();
        const char* last = entry.data() + entry.size() - suffix.size();
        auto [end, error] = std::from_chars(first, last, n);
        // Only names this storage would give ("7", not "07"): others are not its copies.
        if (error == std::errc() && end == last && n > 0 && *first != '0') numbers.push_back(n);
    }
    // Sorted ascending, so callers take back() as the newest copy.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::string FileSharedObjectStorage::pathOf(const std::string& name, Copy copy) const {
    switch (copy) {
    case Copy::Current: break;
    case Copy::LastGood: return _folder + name + ".dat.bak";
    case Copy::Damaged: {
        const std::vector<long> numbers = numberedCopies(damagedPrefix(name));
        // The newest damaged copy, or an empty string when there is none.
        return numbers.empty() ? std::string() : numberedPath(damagedPrefix(name), numbers.back());
    }
    }
    return _folder + name + ".dat";
}

std::string FileSharedObjectStorage::numberedPath(const std::string& prefix, long number) const {
    return _folder + prefix + std::to_string(number);
}

std::optional<std::string> FileSharedObjectStorage::readFile(const std::string& path) const {
    if (_folder.empty()) return std::nullopt;
    return _files->read(path, MaxFileBytes);
}

std::optional<std::string> FileSharedObjectStorage::read(const std::string& name) { return readFile(pathOf(name)); }

std::optional<std::string> FileSharedObjectStorage::readLastGood(const std::string& name) {
    return readFile(pathOf(name, Copy::LastGood));
}

void FileSharedObjectStorage::moveAsideIfNotAFile(const std::string& name, const std::string& path, bool record) {
    // A missing path or a regular file is left alone; only something else is moved.
    if (_files->kind(path) != StorageFiles::Kind::Other) return;
    // Something at a record's own path joins the damaged copies, while something at a temporary
    // path goes to the aside numbers.
    const std::string prefix = record ? damagedPrefix(name) : asidePrefix(name);
    const std::string aside = nextNumberedPath(prefix);
    _files->rename(path, aside);
    EF_TRACE("\"" + path + "\" is not a file the game wrote; it was moved aside as \"" + aside + "\".");
    dropOldCopies(prefix);
}

void FileSharedObjectStorage::replace(const std::string& name, const std::string& path, const std::string& text) {
    if (_folder.empty()) throw std::runtime_error("no per-user storage folder");
    const std::string temporary = path + ".tmp"; // removeStaleTemporaries knows these names
    // A folder or the like in either place would block this write, and every later one.
    moveAsideIfNotAFile(name, temporary, false);
    moveAsideIfNotAFile(name, path, true);
    try {
        // If the write or rename fails, the temporary is removed and the error rethrown, so the
        // target is left untouched.
        _files->writeSynced(temporary, text);
        _files->rename(temporary, path);
    } catch (const std::exception&) {
        _files->remove(temporary);
        throw;
    }
    _files->syncFolder(_folder);
}

void FileSharedObjectStorage::write(const std::string& name, const std::string& text) {
    replace(name, pathOf(name), text);
}

void FileSharedObjectStorage::writeLastGood(const std::string& name, const std::string& text) {
    replace(name, pathOf(name, Copy::LastGood), text);
}

std::string FileSharedObjectStorage::nextNumberedPath(const std::string& prefix) {
    std::vector<long> numbers = numberedCopies(prefix);
    // Renaming in ascending order never collides: each copy moves to a number no higher than its
    // own, and every later copy is above it. For example, 4 and the largest long become 1 and 2,
    // and the next path gets 3.
    if (!numbers.empty() && numbers.back() == std::numeric_limits<long>::max()) {
        // No number above the last: the copies are numbered again from 1, in order.
        for (std::size_t k = 0; k < numbers.size(); ++k) {
            const long to = static_cast<long>(k) + 1;
            if (numbers[k] != to) _files->rename(numberedPath(prefix, numbers[k]), numberedPath(prefix, to));
            numbers[k] = to;
        }
        _files->syncFolder(_folder);
    }
    return numberedPath(prefix, numbers.empty() ? 1 : numbers.back() + 1);
}

void FileSharedObjectStorage::dropOldCopies(const std::string& prefix) {
    const std::vector<long> numbers = numberedCopies(prefix);
    // Removes the lowest numbers until MaxDamagedCopies remain; with a limit of 3, copies 1 to 5
    // would lose 1 and 2.
    for (std::size_t k = 0; k + MaxDamagedCopies < numbers.size(); ++k)
        _files->remove(numberedPath(prefix, numbers[k]));
}

void FileSharedObjectStorage::keepDamaged(const std::string& name, Copy from) {
    const std::string path = pathOf(name, from);
    // The copy is read and written anew, so the source stays in place; a missing source throws.
    std::optional<std::string> text = readFile(path);
    if (!text) throw std::runtime_error("\"" + path + "\" is gone");
    replace(name, nextNumberedPath(damagedPrefix(name)), *text);
    dropOldCopies(damagedPrefix(name));
}

void FileSharedObjectStorage::moveDamaged(const std::string& name, Copy from) {
    if (_folder.empty()) throw std::runtime_error("no per-user storage folder");
    // Unlike keepDamaged, this moves the file itself, so the source path is left empty.
    _files->rename(pathOf(name, from), nextNumberedPath(damagedPrefix(name)));
    _files->syncFolder(_folder);
    dropOldCopies(damagedPrefix(name));
}

std::unique_ptr<StorageLock> FileSharedObjectStorage::lock(const std::string& name, LockWait wait) {
    std::unique_ptr<StorageLock> held = takeLock(name, wait);
    // Temporaries are cleared only when the lock was taken and is held.
    if (held) removeStaleTemporaries(name);
    return held;
}

void FileSharedObjectStorage::removeStaleTemporaries(const std::string& name) {
    // Under the lock no write of this object is under way, so a temporary file is
    // what a write that never finished left. Only a file (or a link) goes: whatever
    // else stands there is moved aside by the next write.
    std::vector<std::string> temporaries = {pathOf(name) + ".tmp", pathOf(name, Copy::LastGood) + ".tmp"};
    // Damaged copies are written through temporaries too, so each numbered .tmp found is listed.
    for (const long n : numberedCopies(damagedPrefix(name), ".tmp"))
        temporaries.push_back(numberedPath(damagedPrefix(name), n) + ".tmp");
    for (const std::string& temporary : temporaries)
        if (_files->kind(temporary) == StorageFiles::Kind::File) _files->remove(temporary);
}

std::unique_ptr<StorageLock> FileSharedObjectStorage::takeLock(const std::string& name, LockWait wait) {
    // With no folder there is no lock, and the caller gets null.
    if (_folder.empty()) return nullptr;
    const std::string path = _folder + name + ".dat.lock";
    try {
        return _files->lock(path, wait);
    } catch (const StorageLockUnusable& e) {
        // Any other unusable lock is passed on unchanged.
        if (!e.inTheWay) throw;
        // No run holds a lock through it, so a fresh lock file in its place is safe. It is
        // no record: it goes where it can push no damaged record out.
        const std::string aside = nextNumberedPath(asidePrefix(name));
        try {
            _files->rename(path, aside);
            _files->syncFolder(_folder);
        } catch (const std::exception& moveError) {
            // The new error keeps inTheWay set and carries both messages.
            throw StorageLockUnusable(std::string(e.what()) + ", and it cannot be moved aside (" + moveError.what() +
                                          ")",
                                      true);
        }
        EF_TRACE(std::string(e.what()) + "; it was moved aside as \"" + aside + "\" and the lock made anew.");
        dropOldCopies(asidePrefix(name));
        // This is one more try, and an error from it reaches the caller.
        return _files->lock(path, wait);
    }
}

} // namespace platform
