#pragma once
// Shared-object texts kept in memory, for tests: they read and plant texts directly and
// can make every write fail.

#include "platform/SharedObjectStorage.hpp"

#include <map>

namespace platform {

class MemorySharedObjectStorage final : public SharedObjectStorage {
public:
    std::optional<std::string> read(const std::string& name) override;
    void write(const std::string& name, const std::string& text) override;
    void keepDamaged(const std::string& name) override;

    // What a test sees or plants.
    std::map<std::string, std::string> texts;
    std::map<std::string, std::string> damaged;
    // When set, every write fails with this reason.
    std::optional<std::string> failWrites;
};

} // namespace platform
