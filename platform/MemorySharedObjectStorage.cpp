#include "platform/MemorySharedObjectStorage.hpp"

#include <stdexcept>

namespace platform {

std::optional<std::string> MemorySharedObjectStorage::read(const std::string& name, Copy copy) {
    if (copy == Copy::Current && failReads) throw std::runtime_error(*failReads);
    const auto& from = copy == Copy::Current ? texts : lastGood;
    auto it = from.find(name);
    if (it == from.end()) return std::nullopt;
    return it->second;
}

void MemorySharedObjectStorage::write(const std::string& name, const std::string& text, Copy copy) {
    if (failWrites) throw std::runtime_error(*failWrites);
    (copy == Copy::Current ? texts : lastGood)[name] = text;
}

std::string MemorySharedObjectStorage::keepDamaged(const std::string& name) {
    if (failKeepDamaged) throw std::runtime_error(*failKeepDamaged);
    auto it = texts.find(name);
    if (it == texts.end()) throw std::runtime_error("nothing stored under \"" + name + "\"");
    auto& kept = damaged[name];
    kept.push_back(it->second);
    if (kept.size() > static_cast<std::size_t>(MaxDamagedCopies)) kept.erase(kept.begin());
    return describe(name, Copy::Current) + " (damaged copy " + std::to_string(kept.size()) + ")";
}

std::string MemorySharedObjectStorage::describe(const std::string& name, Copy copy) const {
    return "memory:" + name + (copy == Copy::LastGood ? " (last good copy)" : "");
}

} // namespace platform
