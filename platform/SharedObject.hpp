#pragma once
// Per-user storage of named values ("shared object"): a small record that survives the
// program, such as the saved progress "Level".
//
// getLocal(name) reads the stored text once and hands out the same object for the rest
// of the run. The text is the platform's serialization (Serializer) of an array of
// alternating key strings and values. A damaged text keeps every pair read before the
// fault; the damaged text itself is set aside by the storage before anything can
// overwrite it. Values are never checked here: readers check the kinds they expect.

#include "platform/SerialValue.hpp"
#include "platform/SharedObjectStorage.hpp"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class SharedObject {
public:
    // The object of that name (made and read from storage on first request).
    static std::shared_ptr<SharedObject> getLocal(const std::string& name);
    // Replaces the storage (null: files in the per-user folder) and forgets the
    // objects handed out so far.
    static void setStorage(std::shared_ptr<SharedObjectStorage> storage);

    explicit SharedObject(std::string name, std::shared_ptr<SharedObjectStorage> storage);

    const std::string& name() const { return _name; }

    // The value under a key; null when the key is absent.
    const SerialValue* get(const std::string& key) const;
    bool has(const std::string& key) const { return get(key) != nullptr; }
    // Sets a key (added at the end when new). Takes effect on storage at flush().
    void set(const std::string& key, SerialValue value);
    void remove(const std::string& key);
    // Keys in the order they were first set.
    const std::vector<SerialField>& data() const { return _data; }

    // Writes every key to storage at once. False, after a trace naming the reason, when
    // the write failed; the values stay in memory and the stored text stays as it was.
    bool flush();
    // Empties the data and stores the empty record.
    void clear();

    // Whether the stored text was damaged when it was read (some keys may be missing).
    bool wasDamaged() const { return _damaged; }

private:
    void read();

    std::string _name;
    std::shared_ptr<SharedObjectStorage> _storage;
    std::vector<SerialField> _data;
    bool _damaged = false;
};

} // namespace platform
