#include "platform/MemorySharedObjectStorage.hpp"

#include <stdexcept>

namespace platform {

std::optional<std::string> MemorySharedObjectStorage::read(const std::string& name) {
    auto it = texts.find(name);
    if (it == texts.end()) return std::nullopt;
    return it->second;
}

void MemorySharedObjectStorage::write(const std::string& name, const std::string& text) {
    if (failWrites) throw std::runtime_error(*failWrites);
    texts[name] = text;
}

void MemorySharedObjectStorage::keepDamaged(const std::string& name) {
    auto it = texts.find(name);
    if (it != texts.end()) damaged[name] = it->second;
}

} // namespace platform
