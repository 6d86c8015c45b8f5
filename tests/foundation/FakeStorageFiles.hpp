#pragma once
// Storage files in memory that can fail, die and lose power like a real disk:
// - `failAt` k: the k-th change (write, rename, folder sync, remove) throws, and so
//   does every change after it, as if the program had been killed there (until
//   revive(), the next run);
// - powerCut(): only what was synced survives: file data is synced by writeSynced,
//   names (created, renamed, removed) by syncFolder;
// - `unreadable` paths throw on read, `denied` ones as files this user may not open;
//   `refuseWrite` paths throw on write and as the target of a rename, for `refusal`;
// - `folders` are names taken by something other than a file: reads, writes and removals
//   fail on them, a rename moves them;
// - `lockHeld`: another run holds every lock.

#include "platform/StorageErrors.hpp"
#include "platform/StorageFiles.hpp"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>

namespace savetest {

class FakeStorageFiles final : public platform::StorageFiles {
public:
    std::optional<std::string> read(const std::string& path, std::size_t maxBytes) override {
        if (denied.count(path)) throw platform::StorageDenied("\"" + path + "\" cannot be opened: Permission denied");
        if (unreadable.count(path)) throw std::runtime_error("\"" + path + "\" cannot be read: Input/output error");
        if (folders.count(path)) throw std::runtime_error("\"" + path + "\" is a folder");
        auto it = names.find(path);
        if (it == names.end()) return std::nullopt;
        const std::string& text = *it->second;
        if (text.size() > maxBytes) throw std::runtime_error("\"" + path + "\" is too large");
        return text;
    }
    void writeSynced(const std::string& path, const std::string& text) override {
        change();
        if ((refuseWrite && refuseWrite(path)) || denied.count(path))
            throw std::runtime_error("cannot create \"" + path + "\": " + refusal);
        if (folders.count(path)) throw std::runtime_error("cannot remove the stale \"" + path + "\": Is a directory");
        names[path] = std::make_shared<std::string>(text);
    }
    void rename(const std::string& from, const std::string& to) override {
        change();
        if (refuseWrite && refuseWrite(to))
            throw std::runtime_error("cannot replace \"" + to + "\": " + refusal);
        if (folders.count(to)) throw std::runtime_error("cannot replace \"" + to + "\": Is a directory");
        if (folders.erase(from)) {
            folders.insert(to);
            return;
        }
        auto it = names.find(from);
        if (it == names.end()) throw std::runtime_error("cannot replace \"" + to + "\": no such file");
        names[to] = it->second;
        names.erase(from);
        if (unreadable.erase(from)) unreadable.insert(to);
        if (denied.erase(from)) denied.insert(to);
    }
    void syncFolder(const std::string&) override {
        change();
        synced = names;
    }
    void remove(const std::string& path) override {
        try {
            change();
        } catch (const std::exception&) {
            return;
        }
        names.erase(path);
    }
    std::vector<std::string> list(const std::string& folder) override {
        std::vector<std::string> entries;
        for (const auto& [path, text] : names)
            if (path.compare(0, folder.size(), folder) == 0) entries.push_back(path.substr(folder.size()));
        for (const auto& path : folders)
            if (path.compare(0, folder.size(), folder) == 0) entries.push_back(path.substr(folder.size()));
        return entries;
    }
    Kind kind(const std::string& path) override {
        if (folders.count(path)) return Kind::Other;
        return names.count(path) ? Kind::File : Kind::None;
    }
    std::unique_ptr<platform::StorageLock> lock(const std::string& path, platform::LockWait) override {
        if (lockHeld) throw platform::StorageBusy("\"" + path + "\" is held by another copy of the game");
        return std::make_unique<platform::StorageLock>();
    }

    // Every name falls back to what the last folder sync saw.
    void powerCut() {
        names = synced;
        revive();
    }
    // A new run on the files as a killed one left them: changes succeed again.
    void revive() {
        dead = false;
        failAt = 0;
    }
    // A file as it stands (empty when there is none).
    std::string text(const std::string& path) const {
        auto it = names.find(path);
        return it == names.end() ? std::string() : *it->second;
    }
    void plant(const std::string& path, const std::string& text) {
        names[path] = std::make_shared<std::string>(text);
        synced = names;
    }

    int failAt = 0;
    int changes = 0;
    std::set<std::string> unreadable;
    std::set<std::string> denied;
    std::set<std::string> folders;
    std::function<bool(const std::string& path)> refuseWrite;
    std::string refusal = "Permission denied";
    bool lockHeld = false;

private:
    void change() {
        ++changes;
        if (failAt > 0 && changes >= failAt) dead = true;
        if (dead) throw std::runtime_error("killed");
    }

    // Path to contents; files share contents only through renames.
    std::map<std::string, std::shared_ptr<const std::string>> names;
    std::map<std::string, std::shared_ptr<const std::string>> synced;
    bool dead = false;
};

} // namespace savetest
