/*
 * Checks a file to read in order: that it exists, is not a folder, is a regular file and is
 * readable by this process. It returns the first reason it finds as text, or an empty string when
 * every check passes.
 */
#include "tools/common/InputPath.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tools {

std::string cannotReadFile(const std::string& path) {
    if (path.empty()) return "no path given";
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return "cannot open " + path + ": " + std::strerror(errno);
    if (S_ISDIR(info.st_mode)) return path + " is a folder";
    if (!S_ISREG(info.st_mode)) return path + " is not a file";
    if (::access(path.c_str(), R_OK) != 0) return "cannot open " + path + ": " + std::strerror(errno);
    return "";
}

} // namespace tools
