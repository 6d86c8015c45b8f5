#pragma once
// Storage files in memory that can fail, die and lose power like a real disk:
// - `failAt` k: the k-th change (write, rename, folder sync, remove) throws, and so
//   does every change after it, as if the program had been killed there;
// - powerCut(): only what was synced survives: file data is synced by writeSynced,
//   names (created, renamed, removed) by syncFolder;
// - `unreadable` paths throw on read; `refuseWrite` paths throw on write and as the
//   target of a rename.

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
        if (unreadable.count(path)) throw std::runtime_error("\"" + path + "\" cannot be read: Input/output error");
        auto it = names.find(path);
        if (it == names.end()) return std::nullopt;
        const std::string& text = *it->second;
        if (text.size() > maxBytes) throw std::runtime_error("\"" + path + "\" is too large");
        return text;
    }
    void writeSynced(const std::string& path, const std::string& text) override {
        change();
        if (refuseWrite && refuseWrite(path))
            throw std::runtime_error("cannot create \"" + path + "\": Permission denied");
        names[path] = std::make_shared<std::string>(text);
    }
    void rename(const std::string& from, const std::string& to) override {
        change();
        if (refuseWrite && refuseWrite(to))
            throw std::runtime_error("cannot replace \"" + to + "\": Permission denied");
        auto it = names.find(from);
        if (it == names.end()) throw std::runtime_error("cannot replace \"" + to + "\": no such file");
        names[to] = it->second;
        names.erase(from);
        if (unreadable.erase(from)) unreadable.insert(to);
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
        return entries;
    }

    // Every name falls back to what the last folder sync saw.
    void powerCut() {
        names = synced;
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
    std::function<bool(const std::string& path)> refuseWrite;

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
