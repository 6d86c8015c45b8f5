#pragma once
// Where shared objects keep their text: files in the per-user storage folder in the
// game (FileSharedObjectStorage), maps in memory for tests (MemorySharedObjectStorage).
// Each object has its current text, a last good copy (the text as it stood before the
// last write, kept only while that text was known to be sound) and the damaged texts
// set aside when they were found.

#include <optional>
#include <string>

namespace platform {

class SharedObjectStorage {
public:
    enum class Copy { Current, LastGood };

    // Damaged texts kept per object; a further one drops the oldest.
    static constexpr int MaxDamagedCopies = 5;

    virtual ~SharedObjectStorage() = default;
    // The stored text; nullopt when nothing is stored. Throws std::runtime_error with
    // the reason when something is stored but cannot be read: the caller must then
    // leave it alone.
    virtual std::optional<std::string> read(const std::string& name, Copy copy) = 0;
    // Replaces the stored text as one step: after a failure (thrown as
    // std::runtime_error with the reason) the previous text is still there whole; after
    // a return the new text survives a power cut.
    virtual void write(const std::string& name, const std::string& text, Copy copy) = 0;
    // Sets a copy of the current text aside where no later write reaches it, and returns
    // where (for messages). Throws when the copy cannot be made; the current text is
    // then untouched.
    virtual std::string keepDamaged(const std::string& name) = 0;
    // Where a copy is kept, for messages (a file's path).
    virtual std::string describe(const std::string& name, Copy copy) const = 0;
};

} // namespace platform
