/*
 * Checks the places a tool will write with stat and access before any writing happens. A name is
 * first refused by its form; then the path is made absolute, and a folder is walked upward to the
 * nearest one that exists. Both public checks return a reason or an empty string. The require and
 * ToWrite wrappers turn a reason into a UsageError that names the argument, for CommandLine::parse
 * to report.
 */
#include "tools/common/OutputPath.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "tools/common/CommandLine.hpp"

namespace tools {

namespace {

namespace fs = std::filesystem;

// Why the name itself is refused, or empty.
std::string refusedName(const std::string& path) {
    if (path.empty()) return "no path given";
    if (path == "-") return "\"-\" (standard output) is not taken here: name a file";
    if (path[0] == '-') return "\"" + path + "\" looks like an option: name a file (./" + path + " for one so named)";
    return "";
}

fs::path absoluteOf(const std::string& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    // When the absolute path cannot be formed, the path is checked as given.
    if (error) absolute = path;
    // "a/b/" is the folder a/b.
    if (!absolute.has_filename() && absolute.has_relative_path()) absolute = absolute.parent_path();
    return absolute;
}

// Why files cannot be made in the folder `dir`. A missing folder is refused
// unless `mayCreate`; then the nearest that exists above it must take it.
std::string cannotWriteIn(const fs::path& dir, bool mayCreate) {
    fs::path existing = dir;
    struct stat info {};
    // Climbs from dir toward the root until stat succeeds; for /tmp/x/y with only /tmp present,
    // the climb stops at /tmp.
    while (::stat(existing.c_str(), &info) != 0) {
        const int error = errno;
        // ENOTDIR: a file stands where a folder on the way should be; it is found further up.
        if ((error != ENOENT && error != ENOTDIR) || existing == existing.parent_path())
            return dir.string() + ": " + std::strerror(error);
        existing = existing.parent_path();
    }
    if (!S_ISDIR(info.st_mode)) return existing.string() + " is not a folder";
    // Only with mayCreate may the nearest existing folder stand in for a missing one.
    if (existing != dir && !mayCreate) return "no folder " + dir.string();
    // Both write and search permission are needed to create entries in a folder.
    if (::access(existing.c_str(), W_OK | X_OK) != 0)
        return "cannot write in " + existing.string() + ": " + std::strerror(errno);
    return "";
}

} // namespace

std::string cannotWriteFile(const std::string& path) {
    if (auto refused = refusedName(path); !refused.empty()) return refused;
    // A trailing '/' is checked on the text as given, before absoluteOf would strip it.
    if (path.back() == '/') return path + " names a folder, not a file";
    const fs::path file = absoluteOf(path);
    struct stat info {};
    const bool exists = ::stat(file.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode)) return file.string() + " is a folder";
    // The folder above the file is never created for it, hence mayCreate is false.
    if (auto reason = cannotWriteIn(file.parent_path(), false); !reason.empty()) return reason;
    // A file that does not exist yet needs only the folder check above.
    if (exists && ::access(file.c_str(), W_OK) != 0) return "cannot write " + file.string() + ": " + std::strerror(errno);
    return "";
}

std::string cannotWriteInto(const std::string& path, bool mayCreate) {
    if (auto refused = refusedName(path); !refused.empty()) return refused;
    return cannotWriteIn(absoluteOf(path), mayCreate);
}

void requireFileToWrite(const std::string& what, const std::string& path) {
    if (auto reason = cannotWriteFile(path); !reason.empty()) throw UsageError(what + ": " + reason);
}

void requireFolderToWriteIn(const std::string& what, const std::string& path, bool mayCreate) {
    if (auto reason = cannotWriteInto(path, mayCreate); !reason.empty()) throw UsageError(what + ": " + reason);
}

std::string fileToWrite(CommandLine& args) {
    const std::string option = args.arg(), path = args.path();
    requireFileToWrite(option + " " + path, path);
    return path;
}

std::string folderToWriteIn(CommandLine& args, bool mayCreate) {
    const std::string option = args.arg(), path = args.path();
    requireFolderToWriteIn(option + " " + path, path, mayCreate);
    return path;
}

} // namespace tools
