#include "platform/SharedObject.hpp"

#include "platform/FileSharedObjectStorage.hpp"
#include "platform/Serializer.hpp"
#include "platform/Trace.hpp"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>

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

namespace {

constexpr std::string_view ChecksumTag = "crc32 ";

std::string checksumOf(std::string_view body) {
    uLong crc = crc32(0L, Z_NULL, 0);
    while (!body.empty()) {
        const auto chunk = static_cast<uInt>(std::min<std::size_t>(body.size(), 1u << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(body.data()), chunk);
        body.remove_prefix(chunk);
    }
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08lx", static_cast<unsigned long>(crc & 0xFFFFFFFFu));
    return hex;
}

// What a stored text holds: the pairs read whole, and why the text cannot be trusted.
struct ReadRecord {
    std::vector<SerialField> pairs;
    std::optional<std::string> damage;
};

void setPair(std::vector<SerialField>& pairs, std::string key, SerialValue value) {
    for (auto& field : pairs)
        if (field.name == key) {
            field.value = std::move(value);
            return;
        }
    pairs.push_back(SerialField{std::move(key), std::move(value)});
}

ReadRecord readRecord(const std::string& text) {
    ReadRecord out;
    if (text.empty()) {
        out.damage = "the file is empty";
        return out;
    }
    // The serialized text never holds a line break: what follows the first one is the
    // checksum line.
    const std::size_t lineBreak = text.find('\n');
    const std::string_view body = std::string_view(text).substr(0, lineBreak);
    if (lineBreak != std::string::npos) {
        const std::string_view line = std::string_view(text).substr(lineBreak + 1);
        if (line.size() != ChecksumTag.size() + 9 || line.substr(0, ChecksumTag.size()) != ChecksumTag ||
            line.back() != '\n')
            out.damage = "its checksum line is damaged";
        else if (line.substr(ChecksumTag.size(), 8) != checksumOf(body))
            out.damage = "its checksum does not match";
    }
    std::optional<std::string> pendingKey;
    try {
        Unserializer reader{std::string(body)};
        reader.maxDecodedBytes = SharedObject::MaxRecordBytes;
        reader.unserializeArray([&](SerialValue&& element) {
            if (!pendingKey) {
                const auto* key = element.as<std::string>();
                if (!key) throw SerialError("a key that is not a string");
                pendingKey = *key;
            } else {
                setPair(out.pairs, std::move(*pendingKey), std::move(element));
                pendingKey.reset();
            }
        });
        if (pendingKey) throw SerialError("a key without a value");
        if (!reader.atEnd()) throw SerialError("characters after the record");
    } catch (const std::exception& e) {
        if (!out.damage) out.damage = e.what();
    }
    return out;
}

} // namespace

std::string SharedObject::withChecksum(const std::string& serialized) {
    return serialized + "\n" + std::string(ChecksumTag) + checksumOf(serialized) + "\n";
}

void SharedObject::report(const std::string& problem) {
    EF_TRACE(problem);
    if (!_readProblem.empty()) _readProblem += ' ';
    _readProblem += problem;
}

void SharedObject::read() {
    using Copy = SharedObjectStorage::Copy;
    const std::string record = "The stored record \"" + _name + "\"";
    std::optional<std::string> text;
    try {
        text = _storage->read(_name);
    } catch (const std::exception& e) {
        const std::string unreadable = record + " cannot be read (" + e.what() + ")";
        _damaged = true;
        try {
            _storage->moveDamaged(_name);
            report(unreadable + "; it was moved aside as \"" + _storage->describe(_name, Copy::Damaged) + "\".");
        } catch (const std::exception& moveError) {
            _writeRefused = unreadable + " and cannot be moved aside (" + moveError.what() + ")";
            report(*_writeRefused + "; it will not be overwritten in this run.");
        }
        startFromLastGood();
        return;
    }
    if (!text) {
        // Nothing stored: a first run, or a record lost or removed on its own.
        startFromLastGood(record + " is missing.");
        return;
    }

    ReadRecord stored = readRecord(*text);
    if (!stored.damage) {
        _data = std::move(stored.pairs);
        _soundText = std::move(*text);
        return;
    }
    _damaged = true;
    try {
        _storage->keepDamaged(_name);
        report(record + " is damaged (" + *stored.damage + "); it was kept as \"" +
               _storage->describe(_name, Copy::Damaged) + "\".");
    } catch (const std::exception& e) {
        _writeRefused = record + " is damaged and could not be set aside (" + e.what() + ")";
        report(record + " is damaged (" + *stored.damage + ") and could not be set aside (" + e.what() +
               "); it will not be overwritten in this run.");
    }
    if (startFromLastGood()) return;
    _data = std::move(stored.pairs);
    report("Kept the " + std::to_string(_data.size()) + " values read whole from it.");
}

std::optional<std::vector<SerialField>> SharedObject::readLastGood(const std::string& lead) {
    using Copy = SharedObjectStorage::Copy;
    const std::string where = "\"" + _storage->describe(_name, Copy::LastGood) + "\"";
    std::optional<std::string> text;
    try {
        text = _storage->readLastGood(_name);
    } catch (const std::exception& e) {
        if (!lead.empty()) report(lead);
        report("The last good copy " + where + " cannot be read either (" + e.what() + ").");
        return std::nullopt;
    }
    if (!text) return std::nullopt;
    if (!lead.empty()) report(lead);
    ReadRecord copy = readRecord(*text);
    if (copy.damage) {
        report("The last good copy " + where + " is damaged too (" + *copy.damage + ").");
        return std::nullopt;
    }
    return std::move(copy.pairs);
}

bool SharedObject::startFromLastGood(const std::string& lead) {
    std::optional<std::vector<SerialField>> pairs = readLastGood(lead);
    if (!pairs) return false;
    _data = std::move(*pairs);
    _restored = true;
    report("Started from the last good copy \"" + _storage->describe(_name, SharedObjectStorage::Copy::LastGood) +
           "\".");
    return true;
}

void SharedObject::valueDamaged(const std::string& problem) {
    using Copy = SharedObjectStorage::Copy;
    const std::string record = "The stored record \"" + _name + "\"";
    if (_damaged || !_soundText) {
        // Already set aside, or the values came from the last good copy.
        report(record + " holds a value that cannot be used: " + problem + ".");
        return;
    }
    _damaged = true;
    // Never the last good copy: the next flush leaves the one there now alone.
    _soundText.reset();
    try {
        _storage->keepDamaged(_name);
        report(record + " holds a value that cannot be used (" + problem + "); it was kept as \"" +
               _storage->describe(_name, Copy::Damaged) + "\".");
    } catch (const std::exception& e) {
        _writeRefused = record + " holds a value that cannot be used and could not be set aside (" + e.what() + ")";
        report(record + " holds a value that cannot be used (" + problem + ") and could not be set aside (" +
               e.what() + "); it will not be overwritten in this run.");
    }
}

std::optional<std::vector<SerialField>> SharedObject::lastGoodData() {
    if (_restored) return std::nullopt;
    return readLastGood();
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
    const auto fail = [this](const std::string& reason) {
        _flushError = "Could not save \"" + _name + "\": " + reason;
        EF_TRACE(_flushError);
        return false;
    };
    if (_writeRefused) return fail(*_writeRefused + ", so it is left as it is.");
    SerialArray pairs;
    pairs.reserve(_data.size() * 2);
    for (const auto& field : _data) {
        pairs.emplace_back(field.name);
        pairs.push_back(field.value);
    }
    std::string text = withChecksum(Serializer::run(SerialValue(std::move(pairs))));
    if (_soundText) {
        try {
            _storage->writeLastGood(_name, *_soundText);
        } catch (const std::exception& e) {
            // The new text still replaces the old one whole; only the fallback is older.
            EF_TRACE("Could not update the last good copy of \"" + _name + "\": " + e.what());
        }
    }
    try {
        _storage->write(_name, text);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    _soundText = std::move(text);
    _flushError.clear();
    return true;
}

void SharedObject::clear() {
    _data.clear();
    flush();
}

} // namespace platform
