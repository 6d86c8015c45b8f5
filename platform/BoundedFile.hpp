#pragma once
// Whole-file reads that trust nothing about the file: only a regular file is read (not a
// folder, a device or a pipe, wherever a link points), and never more than a given number
// of bytes, so that a broken or hostile file cannot make a reader wait forever or
// allocate without bound.

#include <cstddef>
#include <string>

namespace platform {

class BoundedFile {
public:
    BoundedFile() = delete;

    enum class Status {
        Read,    // `bytes` holds the whole file
        Missing, // nothing of that name (or a folder on the way is missing)
        Failed,  // something is there but cannot be read: `reason` says why
    };

    struct Result {
        Status status = Status::Missing;
        std::string bytes;
        // Why the file was not read, as a predicate of the file ("does not exist", "is a
        // folder", "is larger than 4 MB", "cannot be opened: Permission denied").
        std::string reason;
    };

    static Result read(const std::string& path, std::size_t maxBytes);

    // "4 MB", "512 bytes": sizes as messages show them.
    static std::string describeSize(std::size_t bytes);
};

} // namespace platform
