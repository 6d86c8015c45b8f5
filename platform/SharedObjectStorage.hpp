#pragma once
// Where shared objects keep their text: files in the per-user storage folder in the
// game (FileSharedObjectStorage), a map in memory for tests (MemorySharedObjectStorage).

#include <optional>
#include <string>

namespace platform {

class SharedObjectStorage {
public:
    virtual ~SharedObjectStorage() = default;
    // The stored text of the object; empty when nothing is stored.
    virtual std::optional<std::string> read(const std::string& name) = 0;
    // Replaces the stored text as one step: after a failure (thrown as
    // std::runtime_error with the reason) the previous text is still there whole.
    virtual void write(const std::string& name, const std::string& text) = 0;
    // Sets an unreadable text aside, so that the next write cannot destroy it.
    virtual void keepDamaged(const std::string& name) = 0;
};

} // namespace platform
