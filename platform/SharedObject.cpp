/*
 * Keeps each named record of key/value pairs in memory and saves it through a storage as one
 * serialized array followed by a CRC-32 line. It also keeps a last good copy to fall back on.
 * getLocal hands out one object per name, and its constructor calls read. read loads the current
 * text or, when it is missing, unreadable or damaged, starts from the last good copy; get, set and
 * remove then change only memory. flush takes the lock, merges in another run's save through
 * catchUp, promotes the last text known sound to the last good copy, and writes the new text.
 * _seenText, _base and _soundText carry what was last read or written between these steps.
 */
#include "platform/SharedObject.hpp"

#include "platform/BoundedFile.hpp"
#include "platform/FileSharedObjectStorage.hpp"
#include "platform/Serializer.hpp"
#include "platform/Trace.hpp"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace platform {

// What a flush may write, a start must be able to read.
static_assert(FileSharedObjectStorage::MaxFileBytes >= SharedObject::MaxRecordBytes);

namespace {

// One storage for every record plus a cache of the objects made over it. It lives in a
// function-local static, so it is built on first use.
struct Registry {
    std::shared_ptr<SharedObjectStorage> storage;
    std::map<std::string, std::shared_ptr<SharedObject>> objects;
};

Registry& registry() {
    static Registry r;
    return r;
}

} // namespace

// Repeated calls with one name return the same object, so every caller shares one set of values.
// The file storage is only created when no storage was set before the first object is needed.
std::shared_ptr<SharedObject> SharedObject::getLocal(const std::string& name) {
    Registry& r = registry();
    auto it = r.objects.find(name);
    if (it != r.objects.end()) return it->second;
    if (!r.storage) r.storage = std::make_shared<FileSharedObjectStorage>();
    auto object = std::make_shared<SharedObject>(name, r.storage);
    r.objects[name] = object;
    return object;
}

// Emptying the cache makes the next getLocal build fresh objects that read from the new storage.
// Objects callers still hold keep the storage they were given through their shared_ptr.
void SharedObject::setStorage(std::shared_ptr<SharedObjectStorage> storage) {
    Registry& r = registry();
    r.storage = std::move(storage);
    r.objects.clear();
}

SharedObject::SharedObject(std::string name, std::shared_ptr<SharedObjectStorage> storage)
    : _name(std::move(name)), _storage(std::move(storage)) {
    // The record is loaded at once, so get works right after construction, and _base is in place
    // for the first flush's merge.
    read();
}

namespace {

using Copy = SharedObjectStorage::Copy;
using Pairs = SharedObject::Pairs;

constexpr std::string_view ChecksumTag = "crc32 ";

// zlib's crc32 takes a uInt length, so the text is fed in slices of at most 2^30 bytes. The result
// is 8 lowercase hex digits, zero-padded; hex holds those 8 plus the terminating NUL.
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

// What a stored text holds: the pairs read whole, the keys it gives more than once (left
// out of the pairs: no save writes a key twice, so none of their values is trusted), and
// why the text cannot be trusted.
struct ReadRecord {
    Pairs pairs;
    std::vector<std::string> repeated;
    std::optional<std::string> damage;
};

// A text with no line break is parsed whole and gets no checksum check. A checksum fault is
// recorded first and kept as the damage even when parsing also fails. Pairs completed before a
// parse fault stay in out.pairs.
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
        // The line must be the tag, 8 hex digits and a closing '\n', which is 6 + 8 + 1 = 15
        // characters, as withChecksum writes it.
        if (line.size() != ChecksumTag.size() + 9 || line.substr(0, ChecksumTag.size()) != ChecksumTag ||
            line.back() != '\n')
            out.damage = "its checksum line is damaged";
        else if (line.substr(ChecksumTag.size(), 8) != checksumOf(body))
            out.damage = "its checksum does not match";
    }
    // Elements alternate key, value. pendingKey holds a key until its value arrives.
    std::optional<std::string> pendingKey;
    // How many times each key was given.
    std::unordered_map<std::string, std::size_t> given;
    try {
        // The reader's budget is the record size limit, so a record that expands beyond it is
        // refused rather than built.
        Unserializer reader{std::string(body)};
        reader.maxDecodedBytes = SharedObject::MaxRecordBytes;
        reader.unserializeArray([&](SerialValue&& element) {
            if (!pendingKey) {
                const auto* key = element.as<std::string>();
                if (!key) throw SerialError("a key that is not a string");
                pendingKey = *key;
                return;
            }
            // A key goes into repeated only on its second appearance, so a key given three times
            // is listed once.
            if (++given[*pendingKey] == 2) out.repeated.push_back(*pendingKey);
            out.pairs.push_back(SerialField{std::move(*pendingKey), std::move(element)});
            pendingKey.reset();
        });
        if (pendingKey) throw SerialError("a key without a value");
        if (!reader.atEnd()) throw SerialError("characters after the record");
    } catch (const std::exception& e) {
        // A parse error never replaces an earlier checksum reason.
        if (!out.damage) out.damage = e.what();
    }
    if (!out.repeated.empty())
        std::erase_if(out.pairs, [&given](const SerialField& field) { return given.at(field.name) > 1; });
    return out;
}

// The keys a record gives more than once as the log names them: the first few, each cut short.
std::string repeatedKeysText(const std::vector<std::string>& keys) {
    constexpr std::size_t Named = 3;
    constexpr std::size_t Shown = 40;
    std::string out = keys.size() == 1 ? "the key " : "the keys ";
    for (std::size_t k = 0; k < std::min(keys.size(), Named); ++k) {
        std::string key = keys[k];
        if (key.size() > Shown) {
            std::size_t cut = Shown;
            while (cut > 0 && (static_cast<unsigned char>(key[cut]) & 0xC0) == 0x80) --cut; // whole characters
            key = key.substr(0, cut) + "... (" + std::to_string(key.size()) + " bytes)";
        }
        out += (k == 0 ? "\"" : ", \"") + key + "\"";
    }
    // With five keys, three are named and " and 2 others" follows.
    if (keys.size() > Named) out += " and " + std::to_string(keys.size() - Named) + " others";
    return out + " more than once";
}

std::unordered_map<std::string, const SerialValue*> indexOf(const Pairs& pairs) {
    std::unordered_map<std::string, const SerialValue*> index;
    index.reserve(pairs.size());
    // If a name appeared twice, the later position would win. mergeKeys only passes lists whose
    // duplicate keys readRecord has already dropped, or our own data.
    for (const auto& field : pairs) index[field.name] = &field.value;
    return index;
}

const SerialValue* lookUp(const std::unordered_map<std::string, const SerialValue*>& index, const std::string& key) {
    auto it = index.find(key);
    return it == index.end() ? nullptr : it->second;
}

// Two absent values count as the same, which lets mergeKeys treat "absent in ours and in base" as
// "not changed here".
bool sameValue(const SerialValue* a, const SerialValue* b) { return a == b || (a && b && *a == *b); }

// A failure that repeats (a save tried again, a lock asked for again) goes to the log once:
// traced when it differs from `last`, the one traced before; `last` is emptied when the
// failure is mended, so that it is traced again should it come back.
void traceWhenNew(std::string& last, const std::string& message) {
    // Updating last even when nothing was traced keeps the comparison with the most recent
    // message.
    if (message != last) EF_TRACE(message);
    last = message;
}

} // namespace

// The result is "<text>\ncrc32 <8 hex>\n", the exact shape readRecord checks. The serialized text
// holds no line break, so the first '\n' separates the two parts.
std::string SharedObject::withChecksum(const std::string& serialized) {
    return serialized + "\n" + std::string(ChecksumTag) + checksumOf(serialized) + "\n";
}

void SharedObject::report(const std::string& problem) {
    EF_TRACE(problem);
    // Problems found while reading collect in _readProblem, separated by spaces, in the order they
    // happened.
    if (!_readProblem.empty()) _readProblem += ' ';
    _readProblem += problem;
}

void SharedObject::setData(Pairs data) {
    _data = std::move(data);
    _index.clear();
    _index.reserve(_data.size());
    // The index maps each key to its position in _data, so get and set avoid a scan. Any change to
    // _data must go through here or keep the index in step.
    for (std::size_t k = 0; k < _data.size(); ++k) _index[_data[k].name] = k;
}

// The outcome is recorded in flags that later steps check. _writeRefused stops flush, _damaged and
// _soundText decide what may become the last good copy, and _restored says the data came from the
// last good copy.
void SharedObject::read() {
    const std::string record = "The stored record \"" + _name + "\"";
    std::unique_ptr<StorageLock> held;
    try {
        // Reading tries the lock only briefly. If another process holds it, reading goes on
        // without it, and the lock held here is kept until read returns.
        held = takeLock(LockWait::Short);
    } catch (const StorageBusy& e) {
        // Reading cannot catch a save half done (a save replaces the file in one step).
        EF_TRACE(std::string(e.what()) + "; reading without it.");
    }
    // Whatever path read takes, _base ends equal to the data it started with. This is the common
    // ancestor that catchUp's merge compares against.
    const auto finish = [this] { _base = _data; };
    std::optional<std::string> text;
    try {
        text = _storage->read(_name);
    } catch (const StorageDenied& e) {
        // Someone else's (a run as another user): not damage, and not ours to move.
        _accessDenied = true;
        // Setting _writeRefused makes every flush in this run give up, so a file owned by another
        // user is never replaced.
        _writeRefused = record + " cannot be opened (" + e.what() + ")";
        const std::string folder =
            std::filesystem::path(_storage->describe(_name, Copy::Current)).parent_path().string();
        const std::string where = folder.empty() ? "there" : "in the folder \"" + folder + "\"";
        // Told first, before what became of the last good copy.
        const std::string lead =
            *_writeRefused + ": it is left as it is, and progress " + where + " cannot be saved in this run.";
        // The lead text is only reported once the last good copy has been found or has failed. The
        // fallback message is added only when nothing at all was reported.
        if (!startFromLastGood(lead) && _readProblem.empty())
            report(*_writeRefused + ": progress " + where +
                   " can be neither read nor saved in this run; it is left as it is.");
        finish();
        return;
    } catch (const std::exception& e) {
        const std::string unreadable = record + " cannot be read (" + e.what() + ")";
        // A record that was moved aside can no longer become the last good copy. If it cannot be
        // moved, writes are refused instead, so the unreadable file is not overwritten.
        _damaged = true;
        try {
            _storage->moveDamaged(_name, Copy::Current);
            report(unreadable + "; it was moved aside as \"" + _storage->describe(_name, Copy::Damaged) + "\".");
        } catch (const std::exception& moveError) {
            _writeRefused = unreadable + " and cannot be moved aside (" + moveError.what() + ")";
            report(*_writeRefused + "; it will not be overwritten in this run.");
        }
        startFromLastGood();
        finish();
        return;
    }
    // Remembering the exact text lets catchUp tell whether another run has saved since, by
    // comparing it with what is there at flush time.
    _seenText = text;
    if (!text) {
        // Nothing stored: a first run, or a record lost or removed on its own.
        startFromLastGood(record + " is missing.");
        finish();
        return;
    }

    ReadRecord stored = readRecord(*text);
    _repeatedKeys = std::move(stored.repeated);
    if (!stored.damage) {
        setData(std::move(stored.pairs));
        _valuesStored = true;
        _readWhole = true;
        // Only a text read whole and sound is kept as the candidate for the next last good copy.
        _soundText = std::move(*text);
        // Written by something other than a save: its other keys are read, and it is set aside.
        if (!_repeatedKeys.empty()) setAside("gives " + repeatedKeysText(_repeatedKeys));
        finish();
        return;
    }
    _damaged = true;
    try {
        _storage->keepDamaged(_name, Copy::Current);
        report(record + " is damaged (" + *stored.damage + "); it was kept as \"" +
               _storage->describe(_name, Copy::Damaged) + "\".");
    } catch (const std::exception& e) {
        _writeRefused = record + " is damaged and could not be set aside (" + e.what() + ")";
        report(record + " is damaged (" + *stored.damage + ") and could not be set aside (" + e.what() +
               "); it will not be overwritten in this run.");
    }
    // When no last good copy can be used, the pairs read before the damage are kept. _valuesStored
    // is set only if at least one of them survived.
    if (!startFromLastGood()) {
        setData(std::move(stored.pairs));
        _valuesStored = !_data.empty();
        report("Kept the " + std::to_string(_data.size()) + " values read whole from it.");
    }
    finish();
}

// The last good copy is read at most once per object, and later calls return the cached result,
// which may be empty. lead is reported just before the first message about that copy, so the log
// tells why it was consulted.
std::optional<Pairs> SharedObject::readLastGood(const std::string& lead) {
    if (_lastGoodRead) return _lastGood;
    _lastGoodRead = true;
    const std::string where = "The last good copy \"" + _storage->describe(_name, Copy::LastGood) + "\"";
    const auto refuse = [this](const std::string& why) {
        // _lastGoodRefused keeps flush from replacing a last good copy that could not be opened or
        // set aside.
        _lastGoodRefused = why;
        report(why + "; it will not be overwritten in this run.");
    };
    std::optional<std::string> text;
    try {
        text = _storage->readLastGood(_name);
    } catch (const StorageDenied& e) {
        if (!lead.empty()) report(lead);
        refuse(where + " cannot be opened either (" + e.what() + ")");
        return std::nullopt;
    } catch (const std::exception& e) {
        if (!lead.empty()) report(lead);
        const std::string unreadable = where + " cannot be read either (" + e.what() + ")";
        try {
            _storage->moveDamaged(_name, Copy::LastGood);
            report(unreadable + "; it was moved aside as \"" + _storage->describe(_name, Copy::Damaged) + "\".");
        } catch (const std::exception& moveError) {
            refuse(unreadable + " and cannot be moved aside (" + moveError.what() + ")");
        }
        return std::nullopt;
    }
    if (!text) return std::nullopt;
    if (!lead.empty()) report(lead);
    ReadRecord copy = readRecord(*text);
    if (copy.damage) {
        // Kept apart before a later flush can put a new last good copy in its place.
        try {
            _storage->keepDamaged(_name, Copy::LastGood);
            // Remembering this text lets lastGoodMayBeReplaced skip it as already set aside.
            _lastGoodKeptAside = text;
            report(where + " is damaged too (" + *copy.damage + "); it was kept as \"" +
                   _storage->describe(_name, Copy::Damaged) + "\".");
        } catch (const std::exception& e) {
            refuse(where + " is damaged too (" + *copy.damage + ") and could not be set aside (" + e.what() + ")");
        }
        return std::nullopt;
    }
    if (!copy.repeated.empty())
        report(where + " gives " + repeatedKeysText(copy.repeated) +
               (copy.repeated.size() == 1 ? "; that key is left out." : "; those keys are left out."));
    _lastGood = std::move(copy.pairs);
    _lastGoodRepeated = std::move(copy.repeated);
    return _lastGood;
}

// _soundText is not set here, so the first flush leaves the last good copy in place. A later flush
// replaces it only after a save has made the new text sound.
bool SharedObject::startFromLastGood(const std::string& lead) {
    std::optional<Pairs> pairs = readLastGood(lead);
    if (!pairs) return false;
    setData(std::move(*pairs));
    _repeatedKeys = _lastGoodRepeated;
    // With _restored set, a bad value found later is reported against the last good copy instead
    // of setting the current record aside.
    _restored = true;
    _valuesStored = true;
    _readWhole = true;
    report("Started from the last good copy \"" + _storage->describe(_name, Copy::LastGood) + "\".");
    return true;
}

void SharedObject::valueDamaged(const std::string& problem) {
    if (_restored) {
        report("The last good copy \"" + _storage->describe(_name, Copy::LastGood) +
               "\" holds a value that cannot be used: " + problem + ".");
        return;
    }
    // A record that is already damaged, or was never read sound, has no text left to set aside, so
    // the problem is only reported.
    if (_damaged || !_soundText) {
        // Already set aside.
        report("The stored record \"" + _name + "\" holds a value that cannot be used: " + problem + ".");
        return;
    }
    setAside("holds a value that cannot be used (" + problem + ")");
}

void SharedObject::setAside(const std::string& fault) {
    const std::string record = "The stored record \"" + _name + "\" " + fault;
    _damaged = true;
    // Never the last good copy: the next flush leaves the one there now alone.
    _soundText.reset();
    try {
        _storage->keepDamaged(_name, Copy::Current);
        report(record + "; it was kept as \"" + _storage->describe(_name, Copy::Damaged) + "\".");
    } catch (const std::exception& e) {
        _writeRefused = record + " and could not be set aside (" + e.what() + ")";
        report(*_writeRefused + "; it will not be overwritten in this run.");
    }
}

std::optional<Pairs> SharedObject::lastGoodData() {
    // Once the data already came from the last good copy, there is nothing separate to offer.
    if (_restored) return std::nullopt;
    return readLastGood();
}

const SerialValue* SharedObject::get(const std::string& key) const {
    auto it = _index.find(key);
    // The pointer goes into _data, so it may be invalidated by a set of a new key or by any call
    // that rebuilds the data.
    return it == _index.end() ? nullptr : &_data[it->second].value;
}

void SharedObject::set(const std::string& key, SerialValue value) {
    // A new key is appended with the next position, so keys keep the order in which they were
    // first set.
    auto [it, added] = _index.try_emplace(key, _data.size());
    if (added)
        _data.push_back(SerialField{key, std::move(value)});
    else
        _data[it->second].value = std::move(value);
}

void SharedObject::remove(const std::string& key) {
    // Rebuilds the whole list and index, so a key that is absent leaves the data unchanged.
    keepOnly([&key](const SerialField& f) { return f.name != key; });
}

void SharedObject::keepOnly(const std::function<bool(const SerialField&)>& keep) {
    Pairs kept;
    for (auto& field : _data)
        if (keep(field)) kept.push_back(std::move(field));
    setData(std::move(kept));
}

// A three-way merge of our pairs against another run's stored pairs, relative to the base both
// started from. For example, base {a:1, b:2}, ours {a:5, b:2, c:3} and stored {a:1, b:7, d:4} give
// a:5 (changed here), b:7 (changed there), d:4 (added there) and c:3 (added here). Stored keys
// come first, in stored order, followed by our new keys.
Pairs SharedObject::mergeKeys(const Pairs& ours, const Pairs& stored, const Pairs& base) {
    const auto ourIndex = indexOf(ours);
    const auto baseIndex = indexOf(base);
    const auto storedIndex = indexOf(stored);
    Pairs out;
    for (const auto& field : stored) {
        const SerialValue* mine = lookUp(ourIndex, field.name);
        // If our value equals the base, only the other run may have changed it, so its value is
        // taken. A key we removed has a null mine against a base value, so it is dropped.
        if (sameValue(mine, lookUp(baseIndex, field.name)))
            out.push_back(field); // not changed here
        else if (mine)
            out.push_back(SerialField{field.name, *mine});
        // else removed here
    }
    for (const auto& field : ours) {
        if (lookUp(storedIndex, field.name)) continue;
        // Removed by the other run: gone, unless changed here.
        if (sameValue(&field.value, lookUp(baseIndex, field.name))) continue;
        out.push_back(field);
    }
    return out;
}

// Runs just before a write. A returned message means the flush must give up; nullopt means writing
// may go on, with _data now holding any merged values.
std::optional<std::string> SharedObject::catchUp(const Merge& merge) {
    const std::string record = "The stored record \"" + _name + "\"";
    std::optional<std::string> now;
    try {
        now = _storage->read(_name);
    } catch (const StorageDenied& e) {
        return record + " cannot be opened (" + e.what() + "), so it is left as it is.";
    } catch (const std::exception& e) {
        try {
            _storage->moveDamaged(_name, Copy::Current);
        } catch (const std::exception& moveError) {
            return record + " cannot be read (" + e.what() + ") nor moved aside (" + moveError.what() +
                   "), so it is left as it is.";
        }
        _mergeProblem = record + " cannot be read (" + e.what() + "); it was moved aside as \"" +
                        _storage->describe(_name, Copy::Damaged) + "\".";
        EF_TRACE(_mergeProblem);
        // Once the file is moved away, nothing is there to merge, and the next comparison starts
        // afresh.
        _seenText.reset();
        return std::nullopt;
    }
    // Compares the optionals, so two absent files also match. The text is unchanged since it was
    // last read or saved, so there is nothing to merge.
    if (now == _seenText) return std::nullopt;
    if (!now) {
        // Removed meanwhile: nothing to merge with.
        _seenText.reset();
        return std::nullopt;
    }
    ReadRecord stored = readRecord(*now);
    if (stored.damage) {
        try {
            _storage->keepDamaged(_name, Copy::Current);
        } catch (const std::exception& e) {
            return record + " is damaged (" + *stored.damage + ") and could not be set aside (" + e.what() +
                   "), so it is left as it is.";
        }
        _mergeProblem = record + " is damaged (" + *stored.damage + "); it was kept as \"" +
                        _storage->describe(_name, Copy::Damaged) + "\".";
        EF_TRACE(_mergeProblem);
        // The damaged text is not merged; our values are written over it once it has been kept
        // aside.
        _seenText = std::move(now);
        return std::nullopt;
    }
    // A key given more than once (no save does) or a value the reader cannot use: the record
    // is kept aside as a damaged one, what can be used of it is merged (not the keys given
    // more than once), and it never becomes the last good copy (the one known before stays
    // the one the flush puts there).
    std::optional<std::string> unusable;
    if (!stored.repeated.empty())
        unusable = "giving " + repeatedKeysText(stored.repeated);
    else if (std::optional<std::string> problem = _valueCheck ? _valueCheck(stored.pairs) : std::nullopt)
        unusable = "with a value that cannot be used (" + *problem + ")";
    if (unusable) {
        try {
            _storage->keepDamaged(_name, Copy::Current);
        } catch (const std::exception& e) {
            return record + " was saved by another run " + *unusable + " and could not be set aside (" + e.what() +
                   "), so it is left as it is.";
        }
        _mergeProblem = record + " was saved by another run " + *unusable + "; it was kept as \"" +
                        _storage->describe(_name, Copy::Damaged) + "\", and what can be used of it is merged.";
        EF_TRACE(_mergeProblem);
    } else {
        EF_TRACE(record + " was saved by another run since this one read it; the two are merged.");
    }
    // A caller-supplied merge replaces mergeKeys, getting the same three lists: ours, stored and
    // base.
    setData(merge ? merge(_data, stored.pairs, _base) : mergeKeys(_data, stored.pairs, _base));
    // The stored pairs become the new common ancestor, because the merged data already contains
    // them.
    _base = std::move(stored.pairs);
    _seenText = now;
    // An unusable record still counts as seen, but it never becomes the candidate for the last
    // good copy.
    if (!unusable) _soundText = std::move(now);
    return std::nullopt;
}

// StorageBusy is left to the caller. A lock the storage cannot provide at all yields nullptr, and
// work goes on unlocked. The problem is traced once and cleared when a lock is obtained again.
std::unique_ptr<StorageLock> SharedObject::takeLock(LockWait wait) {
    try {
        std::unique_ptr<StorageLock> held = _storage->lock(_name, wait);
        if (held && !_lockProblem.empty()) {
            _lockProblem.clear();
            EF_TRACE("\"" + _name + "\" is read and saved with its lock again.");
        }
        return held;
    } catch (const StorageLockUnusable& e) {
        traceWhenNew(_lockProblem, std::string(e.what()) + "; \"" + _name +
                                       "\" is read and saved without a lock for now, so two copies of the game "
                                       "saving at the same moment could lose the progress of one.");
        return nullptr;
    }
}

// Checks the last good copy before flush overwrites it. A copy that is unreadable, damaged, or has
// repeated keys or bad values is first set aside, so it survives. Returns false, and sets
// _lastGoodRefused, only when the copy cannot be opened or set aside.
bool SharedObject::lastGoodMayBeReplaced() {
    const std::string where = "The last good copy \"" + _storage->describe(_name, Copy::LastGood) + "\"";
    const auto keep = [this](const std::string& why) {
        _lastGoodRefused = why;
        EF_TRACE(why + "; it will not be overwritten in this run.");
        return false;
    };
    std::optional<std::string> text;
    try {
        text = _storage->readLastGood(_name);
    } catch (const StorageDenied& e) {
        return keep(where + " cannot be opened (" + e.what() + ")");
    } catch (const std::exception& e) {
        const std::string unreadable = where + " cannot be read (" + e.what() + ")";
        try {
            _storage->moveDamaged(_name, Copy::LastGood);
        } catch (const std::exception& moveError) {
            return keep(unreadable + " and cannot be moved aside (" + moveError.what() + ")");
        }
        EF_TRACE(unreadable + "; it was moved aside as \"" + _storage->describe(_name, Copy::Damaged) + "\".");
        return true;
    }
    // No copy, our own sound text, or a text already set aside leaves nothing to lose by replacing
    // it.
    if (!text || text == _soundText || text == _lastGoodKeptAside) return true;
    const ReadRecord copy = readRecord(*text);
    std::optional<std::string> problem = copy.damage;
    if (!problem && !copy.repeated.empty()) problem = "it gives " + repeatedKeysText(copy.repeated);
    if (!problem && _valueCheck) {
        if (std::optional<std::string> unusable = _valueCheck(copy.pairs))
            problem = "it holds a value that cannot be used: " + *unusable;
    }
    if (!problem) return true;
    try {
        _storage->keepDamaged(_name, Copy::LastGood);
    } catch (const std::exception& e) {
        return keep(where + " is damaged (" + *problem + ") and could not be set aside (" + e.what() + ")");
    }
    _lastGoodKeptAside = std::move(text);
    EF_TRACE(where + " is damaged (" + *problem + "); it was kept as \"" + _storage->describe(_name, Copy::Damaged) +
             "\" before it is replaced.");
    return true;
}

bool SharedObject::flush(const Merge& merge, LockWait wait) {
    // What a try that failed set aside is told once the save is stored.
    if (_lastFlush == FlushOutcome::Saved) _mergeProblem.clear();
    const auto fail = [this](FlushOutcome outcome, const std::string& reason) {
        // A save tried again and failing as it did before adds nothing to the log.
        traceWhenNew(_flushError, "Could not save \"" + _name + "\": " + reason);
        _lastFlush = outcome;
        return false;
    };
    // Refusals from reading stop every flush in this run before the lock or the file is touched.
    if (_writeRefused) return fail(FlushOutcome::Refused, *_writeRefused + ", so it is left as it is.");
    std::unique_ptr<StorageLock> held;
    try {
        held = takeLock(wait);
    } catch (const StorageBusy& e) {
        return fail(FlushOutcome::LockHeld, std::string(e.what()) + ".");
    }
    // Another run's save is merged in while the lock is held, before our text is built.
    if (std::optional<std::string> refused = catchUp(merge)) return fail(FlushOutcome::Failed, *refused);

    // The record is a flat array of key, value, key, value, which is the layout readRecord
    // expects.
    SerialArray pairs;
    pairs.reserve(_data.size() * 2);
    for (const auto& field : _data) {
        pairs.emplace_back(field.name);
        pairs.push_back(field.value);
    }
    std::string text = withChecksum(Serializer::run(SerialValue(std::move(pairs))));
    // A larger text would be refused when the next start reads it back, so nothing is written.
    if (text.size() > MaxRecordBytes)
        return fail(FlushOutcome::Refused,
                    "the record would take " + std::to_string(text.size()) + " bytes, more than the " +
                        BoundedFile::describeSize(MaxRecordBytes) +
                        " a start reads back; the files are left as they are.");
    // The text is parsed back before it reaches storage, so a value the reader would reject never
    // replaces a readable file.
    if (std::optional<std::string> damage = readRecord(text).damage)
        return fail(FlushOutcome::Refused,
                    "the record would not read back (" + *damage + "); the files are left as they are.");

    // The last good copy gets the previously sound text before the current file is overwritten. A
    // failure here does not stop the save.
    if (_soundText && !_lastGoodRefused && lastGoodMayBeReplaced()) {
        try {
            _storage->writeLastGood(_name, *_soundText);
            if (!_lastGoodError.empty()) {
                _lastGoodError.clear();
                EF_TRACE("The last good copy of \"" + _name + "\" is updated again.");
            }
        } catch (const std::exception& e) {
            // The new text still replaces the old one whole; only the fallback is older.
            traceWhenNew(_lastGoodError, "Could not update the last good copy of \"" + _name + "\": " + e.what());
        }
    }
    try {
        _storage->write(_name, text);
    } catch (const std::exception& e) {
        return fail(FlushOutcome::Failed, e.what());
    }
    // The new text becomes the next candidate for the last good copy only when usable accepts the
    // data. _base and _seenText record what is now stored for the next catchUp.
    _soundText = usable(_data) ? std::optional<std::string>(text) : std::nullopt;
    _seenText = std::move(text);
    _base = _data;
    _flushError.clear();
    _lastFlush = FlushOutcome::Saved;
    return true;
}

void SharedObject::clear() {
    // Empties the values and saves at once with flush's default arguments. Whether the save
    // succeeded is not returned.
    setData({});
    flush();
}

} // namespace platform
