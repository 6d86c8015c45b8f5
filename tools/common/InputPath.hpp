#pragma once
// The files a tool is told to read, checked before it does any work, as the
// places it will write are (OutputPath.hpp): a missing or unreadable input is a
// command the tool cannot use, refused with exit code 2, never found half-way
// through a run.

#include <string>

namespace tools {

// Why the file `path` cannot be read, or empty when it can: nothing of that
// name, a folder, something other than a regular file (a device, a pipe), a file
// this process may not read.
std::string cannotReadFile(const std::string& path);

} // namespace tools
