#pragma once
// Failures of per-user storage that callers treat apart from the others (all derive
// from std::runtime_error, whose message names the file and the reason):
// - StorageDenied: something is stored but this user has no permission to open it; it
//   must be left as it is, neither moved nor overwritten;
// - StorageBusy: another process holds the storage's lock past a short wait;
// - StorageLockUnusable: no lock can be had where the lock file belongs (something other
//   than a file in its place, a file this user may not open, a folder that cannot be
//   written); `inTheWay` tells that something other than a file holds the name (a link,
//   a folder, a pipe, a socket or a device), which no run can hold a lock through.

#include <stdexcept>
#include <string>

namespace platform {

class StorageDenied : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class StorageBusy : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class StorageLockUnusable : public std::runtime_error {
public:
    StorageLockUnusable(const std::string& what, bool inTheWay) : std::runtime_error(what), inTheWay(inTheWay) {}
    bool inTheWay;
};

} // namespace platform
