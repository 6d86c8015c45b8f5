/*
 * Storage file operations on the local disk, where each failure of read, writeSynced, rename,
 * syncFolder or lock throws with the path quoted, while remove, list and kind swallow errors.
 * Reads go through BoundedFile after a POSIX check that tells a denied permission apart from other
 * failures. Writes create the file exclusively, never through a link, and fsync it before closing.
 * Locks are advisory flock locks on a descriptor owned by the returned object, retried after each
 * Pause until the allowed wait is used up.
 */
#include "platform/DiskStorageFiles.hpp"

#include "platform/BoundedFile.hpp"
#include "platform/StorageErrors.hpp"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <thread>

#ifdef __unix__
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

std::string quoted(const std::string& path) { return "\"" + path + "\""; }

// An errno of 0 gives "unknown error"; callers clear errno before each system call so that a stale
// value is not reported.
std::string lastError() { return errno ? std::strerror(errno) : "unknown error"; }

} // namespace

// An empty Pause is replaced by a real sleep of the given length.
DiskStorageFiles::DiskStorageFiles(int lockWaitMs, Pause pause)
    : _lockWaitMs(lockWaitMs), _pause(pause ? std::move(pause) : [](std::chrono::milliseconds length) {
          std::this_thread::sleep_for(length);
      }) {}

std::optional<std::string> DiskStorageFiles::read(const std::string& path, std::size_t maxBytes) {
#ifdef __unix__
    // A file this user may not open is told apart from one that cannot be read: it is
    // someone else's (a run as another user), not damage. Only regular files are opened
    // here; anything else is left to the bounded read, which refuses it unopened.
    struct stat info {};
    errno = 0;
    // A stat failure other than EACCES, such as a missing file, falls through to BoundedFile,
    // which reports Missing or gives the reason.
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == EACCES) throw StorageDenied(quoted(path) + " cannot be opened: " + lastError());
    } else if (S_ISREG(info.st_mode)) {
        errno = 0;
        // The descriptor only probes permission and is closed at once. Open errors other than
        // EACCES and EPERM are left for BoundedFile to report.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0 && (errno == EACCES || errno == EPERM))
            throw StorageDenied(quoted(path) + " cannot be opened: " + lastError());
        if (fd >= 0) ::close(fd);
    }
#endif
    BoundedFile::Result file = BoundedFile::read(path, maxBytes);
    switch (file.status) {
    // Missing becomes nullopt, and any Failed reason becomes a runtime_error, such as
    // "\"save.dat\" is larger than 4 MB".
    case BoundedFile::Status::Read: return std::move(file.bytes);
    case BoundedFile::Status::Missing: return std::nullopt;
    case BoundedFile::Status::Failed: break;
    }
    throw std::runtime_error(quoted(path) + " " + file.reason);
}

void DiskStorageFiles::writeSynced(const std::string& path, const std::string& text) {
#ifdef __unix__
    // Made anew and never through a link: whatever has the name already (a temporary
    // file left by a killed save, a link placed there) is removed first, and should
    // something take the name again in between, the write fails rather than follow it.
    const auto create = [&path] {
        errno = 0;
        // O_EXCL together with O_NOFOLLOW makes the open fail, rather than write into or through
        // anything already at the name.
        return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    };
    int fd = create();
    // Only EEXIST leads to the single unlink and retry; if the second create fails too, that
    // failure is thrown.
    if (fd < 0 && errno == EEXIST) {
        errno = 0;
        // ENOENT means the name vanished in the meantime, and the retry goes ahead.
        if (::unlink(path.c_str()) != 0 && errno != ENOENT)
            throw std::runtime_error("cannot remove the stale " + quoted(path) + ": " + lastError());
        fd = create();
    }
    if (fd < 0) throw std::runtime_error("cannot create " + quoted(path) + ": " + lastError());
    bool written = true;
    for (std::size_t done = 0; written && done < text.size();) {
        errno = 0;
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // EINTR retries the same write, while a zero or negative return ends the loop with written
        // set to false.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) written = false;
        else done += static_cast<std::size_t>(n);
    }
    // fsync runs only when every byte was written. The reason is captured before close, so the
    // errno from close cannot replace the cause of a failed write or sync.
    written = written && fsync(fd) == 0;
    const std::string reason = lastError();
    // close runs even after a failed write or sync, so the descriptor is always released.
    written = ::close(fd) == 0 && written;
    if (!written) throw std::runtime_error("cannot write " + quoted(path) + ": " + reason);
#else
    errno = 0;
    // Without POSIX, fopen truncates an existing file; there is only an fflush and no disk sync.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw std::runtime_error("cannot create " + quoted(path) + ": " + lastError());
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    written = std::fflush(file) == 0 && written;
    const std::string reason = lastError();
    written = std::fclose(file) == 0 && written;
    if (!written) throw std::runtime_error("cannot write " + quoted(path) + ": " + reason);
#endif
}

void DiskStorageFiles::rename(const std::string& from, const std::string& to) {
    std::error_code error;
    std::filesystem::rename(from, to, error);
    // The message names the destination being replaced.
    if (error) throw std::runtime_error("cannot replace " + quoted(to) + ": " + error.message());
}

void DiskStorageFiles::syncFolder(const std::string& folder) {
#ifdef __unix__
    errno = 0;
    // An empty folder name means the current directory.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot open the folder " + quoted(folder) + ": " + lastError());
    const bool synced = fsync(fd) == 0;
    const std::string reason = lastError();
    ::close(fd);
    if (!synced) throw std::runtime_error("cannot sync the folder " + quoted(folder) + ": " + reason);
#else
    (void)folder;
#endif
}

void DiskStorageFiles::remove(const std::string& path) {
    std::error_code error;
    // Every error is ignored, including a path that does not exist.
    std::filesystem::remove(path, error);
}

std::vector<std::string> DiskStorageFiles::list(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // Iteration stops quietly at the first error and returns the names gathered so far; a folder
    // that cannot be opened gives an empty list.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    return names;
}

StorageFiles::Kind DiskStorageFiles::kind(const std::string& path) {
    std::error_code error;
    // symlink_status does not follow links, so a link counts as a File whatever it points to. An
    // error with no known type reports None.
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    switch (status.type()) {
    case std::filesystem::file_type::not_found: return Kind::None;
    case std::filesystem::file_type::regular:
    case std::filesystem::file_type::symlink: return Kind::File;
    default: return error ? Kind::None : Kind::Other;
    }
}

namespace {

#ifdef __unix__
class FileLock final : public StorageLock {
public:
    explicit FileLock(int fd) : _fd(fd) {}
    // The descriptor carries the flock, so the lock lasts exactly as long as this object.
    ~FileLock() override { ::close(_fd); } // closing lets the lock go

private:
    int _fd;
};
#endif

} // namespace

std::unique_ptr<StorageLock> DiskStorageFiles::lock(const std::string& path, LockWait wait) {
#ifdef __unix__
    const auto unusable = [&path](const std::string& why, bool inTheWay) {
        return StorageLockUnusable(quoted(path) + " cannot serve as the lock: " + why, inTheWay);
    };
    // What other than a regular file holds the name: no run can hold a lock through it.
    const auto notAFile = [](mode_t mode) -> std::string {
        if (S_ISLNK(mode)) return "it is a link";
        if (S_ISDIR(mode)) return "it is a folder";
        if (S_ISFIFO(mode)) return "it is not a file (a pipe)";
        if (S_ISSOCK(mode)) return "it is not a file (a socket)";
        return "it is not a file (a device)";
    };
    // Opened for reading only, so that a lock file left by another user still serves.
    errno = 0;
    // O_CREAT makes the lock file when it is absent, and O_NOFOLLOW refuses a link at the name.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        const std::string reason = lastError();
        struct stat there {};
        // After a failed open the name is examined with lstat. If there is nothing there, the file
        // could not be made. A non-regular entry is flagged as in the way (true). Otherwise it is
        // a regular file that cannot be opened.
        if (::lstat(path.c_str(), &there) != 0) throw unusable("it cannot be made (" + reason + ")", false);
        if (!S_ISREG(there.st_mode)) throw unusable(notAFile(there.st_mode), true);
        throw unusable("it cannot be opened (" + reason + ")", false);
    }
    struct stat info {};
    // The opened descriptor is checked again, so a non-regular file reached through the open is
    // refused as being in the way.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw unusable(notAFile(info.st_mode), true);
    }
    // LockWait::Short allows up to _lockWaitMs; any other wait allows a single try.
    const auto longest = std::chrono::milliseconds(wait == LockWait::Short ? _lockWaitMs : 0);
    for (auto waited = std::chrono::milliseconds(0);;) {
        errno = 0;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return std::make_unique<FileLock>(fd);
        if (errno == EINTR) continue;
        // Only EWOULDBLOCK counts as held by someone else. Any other error throws unusable at
        // once, without waiting.
        const bool held = errno == EWOULDBLOCK;
        if (!held || waited >= longest) {
            const std::string reason = lastError();
            ::close(fd);
            if (held) throw StorageBusy(quoted(path) + " is held by another copy of the game");
            throw unusable(reason, false);
        }
        // The wait is counted in LockPause steps, not measured time. The default 2000 ms allows
        // 200 pauses, which means up to 201 tries before StorageBusy.
        _pause(LockPause);
        waited += LockPause;
    }
#else
    (void)path;
    (void)wait;
    // Without POSIX no lock is taken and a null pointer is returned.
    return nullptr;
#endif
}

} // namespace platform
