/*
 * Keeps shared-object texts in three maps: current, last good and damaged. Each operation first
 * checks its failure switch and throws before touching a map, so a failed call leaves every map
 * unchanged. Damaged copies collect per name, in order. moveDamaged keeps a copy and then erases
 * the source.
 */
#include "platform/MemorySharedObjectStorage.hpp"

#include <stdexcept>

namespace platform {

namespace {

std::optional<std::string> find(const std::map<std::string, std::string>& texts, const std::string& name) {
    auto it = texts.find(name);
    if (it == texts.end()) return std::nullopt;
    return it->second;
}

} // namespace

std::optional<std::string> MemorySharedObjectStorage::read(const std::string& name) {
    if (failReads) throw std::runtime_error(*failReads);
    // Denial applies only to a name that is stored; a missing name still reads as nullopt.
    if (denyReads && texts.count(name)) throw StorageDenied(*denyReads);
    return find(texts, name);
}

void MemorySharedObjectStorage::write(const std::string& name, const std::string& text) {
    if (failWrites) throw std::runtime_error(*failWrites);
    texts[name] = text;
}

void MemorySharedObjectStorage::keepDamaged(const std::string& name, Copy from) {
    if (failKeepDamaged) throw std::runtime_error(*failKeepDamaged);
    const auto& source = from == Copy::LastGood ? lastGood : texts;
    auto it = source.find(name);
    if (it == source.end()) throw std::runtime_error("nothing stored under \"" + name + "\"");
    auto& kept = damaged[name];
    kept.push_back(it->second);
    // The list is capped by dropping its oldest entry: with a cap of 3, the fourth copy removes
    // the first.
    if (kept.size() > static_cast<std::size_t>(MaxDamagedCopies)) kept.erase(kept.begin());
}

void MemorySharedObjectStorage::moveDamaged(const std::string& name, Copy from) {
    // This runs first, so if keeping throws, the source text is not erased.
    keepDamaged(name, from);
    (from == Copy::LastGood ? lastGood : texts).erase(name);
}

// Neither failReads nor denyReads affects this read.
std::optional<std::string> MemorySharedObjectStorage::readLastGood(const std::string& name) {
    return find(lastGood, name);
}

void MemorySharedObjectStorage::writeLastGood(const std::string& name, const std::string& text) {
    // Shares failWrites with write, so one switch fails both kinds of write.
    if (failWrites) throw std::runtime_error(*failWrites);
    lastGood[name] = text;
}

std::unique_ptr<StorageLock> MemorySharedObjectStorage::lock(const std::string& name, LockWait wait) {
    // The request is recorded before the busy check, so refused requests are listed too.
    lockWaits.push_back(wait);
    if (lockHeld) throw StorageBusy("the lock of \"" + name + "\" is held by another copy of the game");
    return std::make_unique<StorageLock>();
}

} // namespace platform
