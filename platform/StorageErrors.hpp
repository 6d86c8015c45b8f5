#pragma once
// Failures of per-user storage that callers treat apart from the others (all derive
// from std::runtime_error, whose message names the file and the reason):
// - StorageDenied: something is stored but this user has no permission to open it; it
//   must be left as it is, neither moved nor overwritten;
// - StorageBusy: another process holds the storage's lock past a short wait.

#include <stdexcept>

namespace platform {

class StorageDenied : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class StorageBusy : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace platform
