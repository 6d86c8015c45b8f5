#pragma once
// Where a tool will write, checked before it does any work, so that a run of
// minutes does not end in "cannot write" at its close. Relative paths are taken
// from the current folder: check before the tool moves into its run-time tree.
// The checks ask the system whether this process may write there (access(2)),
// so a folder of another user or a read-only file system is refused as it
// would be at the write.

#include <string>

namespace tools {

// Why no file can be written (created or replaced) at `path`, or empty when one
// can: "-" and names that start with '-' (a value forgotten before an option),
// a folder, a path that ends with a separator, a missing folder above the file
// (never created for it) or one this process may not write in, an existing file
// it may not write.
std::string cannotWriteFile(const std::string& path);

// Why files cannot be written into the folder `path`, or empty when they can:
// names refused as above, something that is not a folder, a folder this process
// may not write in. A missing folder is refused unless `mayCreate`; then the
// nearest folder above it that exists must be one to write in, and the tool
// creates the folder (and any missing above it) only when it first writes there.
std::string cannotWriteInto(const std::string& path, bool mayCreate);

// The same checks, as a refusal of the command: throw UsageError("WHAT: reason")
// (`what` names the argument, "--screenshot shot.png"), which CommandLine::parse
// reports with the tool's name and exit code 2.
void requireFileToWrite(const std::string& what, const std::string& path);
void requireFolderToWriteIn(const std::string& what, const std::string& path, bool mayCreate);

class CommandLine;

// The option at hand's value (CommandLine::path) as a file to write or a folder
// to write in, refused as above ("--screenshot shot/: ... is a folder").
std::string fileToWrite(CommandLine& args);
std::string folderToWriteIn(CommandLine& args, bool mayCreate);

} // namespace tools
