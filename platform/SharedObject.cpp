#include "platform/SharedObject.hpp"

#include "platform/FileSharedObjectStorage.hpp"
#include "platform/Serializer.hpp"
#include "platform/Trace.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>

namespace platform {

namespace {

struct Registry {
    std::shared_ptr<SharedObjectStorage> storage;
    std::map<std::string, std::shared_ptr<SharedObject>> objects;
};

Registry& registry() {
    static Registry r;
    return r;
}

} // namespace

std::shared_ptr<SharedObject> SharedObject::getLocal(const std::string& name) {
    Registry& r = registry();
    auto it = r.objects.find(name);
    if (it != r.objects.end()) return it->second;
    if (!r.storage) r.storage = std::make_shared<FileSharedObjectStorage>();
    auto object = std::make_shared<SharedObject>(name, r.storage);
    r.objects[name] = object;
    return object;
}

void SharedObject::setStorage(std::shared_ptr<SharedObjectStorage> storage) {
    Registry& r = registry();
    r.storage = std::move(storage);
    r.objects.clear();
}

SharedObject::SharedObject(std::string name, std::shared_ptr<SharedObjectStorage> storage)
    : _name(std::move(name)), _storage(std::move(storage)) {
    read();
}

void SharedObject::read() {
    std::optional<std::string> text = _storage->read(_name);
    if (!text || text->empty()) return;
    std::optional<std::string> pendingKey;
    try {
        Unserializer reader(*text);
        reader.unserializeArray([&](SerialValue&& element) {
            if (!pendingKey) {
                const auto* key = element.as<std::string>();
                if (!key) throw SerialError("a key that is not a string");
                pendingKey = *key;
            } else {
                set(*pendingKey, std::move(element));
                pendingKey.reset();
            }
        });
        if (pendingKey) throw SerialError("a key without a value");
        if (!reader.atEnd()) throw SerialError("characters after the record");
    } catch (const std::exception& e) {
        _damaged = true;
        EF_TRACE("The stored record \"" + _name + "\" is damaged (" + e.what() + "); kept " +
                 std::to_string(_data.size()) + " values");
        _storage->keepDamaged(_name);
    }
}

const SerialValue* SharedObject::get(const std::string& key) const {
    for (const auto& field : _data)
        if (field.name == key) return &field.value;
    return nullptr;
}

void SharedObject::set(const std::string& key, SerialValue value) {
    for (auto& field : _data)
        if (field.name == key) {
            field.value = std::move(value);
            return;
        }
    _data.push_back(SerialField{key, std::move(value)});
}

void SharedObject::remove(const std::string& key) {
    std::erase_if(_data, [&](const SerialField& f) { return f.name == key; });
}

bool SharedObject::flush() {
    SerialArray pairs;
    pairs.reserve(_data.size() * 2);
    for (const auto& field : _data) {
        pairs.emplace_back(field.name);
        pairs.push_back(field.value);
    }
    try {
        _storage->write(_name, Serializer::run(SerialValue(std::move(pairs))));
    } catch (const std::exception& e) {
        EF_TRACE("Could not save \"" + _name + "\": " + e.what());
        return false;
    }
    return true;
}

void SharedObject::clear() {
    _data.clear();
    flush();
}

} // namespace platform
