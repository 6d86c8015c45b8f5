/*
 * Reads a whole file after checking that the path, with links followed, names a regular file no
 * larger than the limit. The read goes into a buffer sized from the measured size plus one byte,
 * so a file that grew after it was measured is still caught. A path that does not exist gives
 * Missing, and every other refusal gives a Failed result with a reason phrase.
 */
#include "platform/BoundedFile.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace platform {

namespace {

BoundedFile::Result failed(std::string reason) {
    return BoundedFile::Result{BoundedFile::Status::Failed, {}, std::move(reason)};
}

std::string kindOf(std::filesystem::file_type type) {
    using std::filesystem::file_type;
    switch (type) {
    case file_type::directory: return "is a folder";
    case file_type::character:
    case file_type::block: return "is a device";
    case file_type::fifo: return "is a pipe";
    case file_type::socket: return "is a socket";
    default: return "is not a regular file";
    }
}

} // namespace

std::string BoundedFile::describeSize(std::size_t bytes) {
    constexpr std::size_t MB = std::size_t{1} << 20;
    // Only whole megabytes are shown as MB: 4194304 gives "4 MB", while 1048577 gives "1048577
    // bytes". Anything under 1 MB, zero included, stays in bytes.
    if (bytes >= MB && bytes % MB == 0) return std::to_string(bytes / MB) + " MB";
    return std::to_string(bytes) + " bytes";
}

BoundedFile::Result BoundedFile::read(const std::string& path, std::size_t maxBytes) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(path, error); // follows links
    // not_found is checked before the error code, since a missing path also sets the error. This
    // is the only case reported as Missing rather than Failed.
    if (status.type() == fs::file_type::not_found) return Result{Status::Missing, {}, "does not exist"};
    if (error) return failed("cannot be read: " + error.message());
    // A folder, device, pipe or socket is never opened; kindOf supplies the reason phrase.
    if (!fs::is_regular_file(status)) return failed(kindOf(status.type()));
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) return failed("cannot be read: " + error.message());
    if (size > maxBytes) return failed("is larger than " + describeSize(maxBytes));

    std::ifstream in(path, std::ios::binary);
    if (!in) return failed(std::string("cannot be opened: ") + (errno ? std::strerror(errno) : "unknown error"));
    Result result{Status::Read, {}, {}};
    // The file may grow after it was measured: read at most one byte past the limit.
    result.bytes.resize(std::min(static_cast<std::size_t>(size), maxBytes) + 1);
    std::size_t got = 0;
    while (got < result.bytes.size()) {
        in.read(result.bytes.data() + got, static_cast<std::streamsize>(result.bytes.size() - got));
        got += static_cast<std::size_t>(in.gcount());
        if (in.bad()) return failed("cannot be read");
        if (in.eof()) break;
        // A full buffer without end of file means the file grew. The buffer doubles, capped at
        // maxBytes + 1: with a limit of 4096, 101 becomes 202, and so on up to 4097. Once got
        // exceeds maxBytes, no resize happens and the loop ends.
        if (got == result.bytes.size() && got <= maxBytes) result.bytes.resize(std::min(got * 2, maxBytes + 1));
    }
    // Having read maxBytes + 1 bytes proves the file is over the limit, even though it measured
    // within it.
    if (got > maxBytes) return failed("is larger than " + describeSize(maxBytes));
    // Trims the spare byte, so 100 bytes read from a 101-byte buffer leaves 100.
    result.bytes.resize(got);
    return result;
}

} // namespace platform
