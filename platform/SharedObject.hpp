#pragma once
// Per-user storage of named values ("shared object"): a small record that survives the
// program, such as the saved progress "Level".
//
// getLocal(name) reads the stored text once and hands out the same object for the rest
// of the run. The text is the platform's serialization (Serializer) of an array of
// alternating key strings and values, followed by a checksum line "crc32 <8 hex digits>"
// of it (a text without that line, as written before it existed, is read unchecked).
// Values are never checked here: readers check the kinds they expect.
//
// Nothing stored is lost to a fault:
// - a stored text that cannot be read (too large, not a file) is moved aside by the
//   storage, unread, and the object starts from the last good copy; when it cannot be
//   moved it is reported on every run and never overwritten;
// - a stored text this user has no permission to open is left where it is and never
//   overwritten: the object starts from the last good copy and every flush is refused;
// - a damaged text (checksum, malformed, cut short, too large to decode) is set aside by
//   the storage before anything can overwrite it, and the object starts from the last
//   good copy when that one is sound, otherwise from the pairs read whole before the
//   fault; when it cannot be set aside it is not overwritten in this run;
// - a last good copy found damaged or unreadable when it is needed is set aside the same
//   way; when it cannot be, it is not overwritten in this run;
// - a text with a value its reader cannot use counts as damaged the same way
//   (valueDamaged), and the reader may take that value from the last good copy;
// - a text that gives a key more than once (no flush does) counts as damaged the same
//   way: none of that key's values is read (repeatedKeys), and the reader may take it
//   from the last good copy;
// - with no stored text but a last good copy, the object starts from that copy;
// - before a flush replaces a text known to be sound, that text becomes the last good
//   copy: a damaged text, one with a value its reader cannot use (setValueCheck) or a key
//   given more than once, or one restored from the last good copy, never does; the copy
//   in place is read first, and one that is damaged, cannot be read or holds such a value
//   or key is set aside before it is replaced (one this user may not open, or that cannot
//   be set aside, is kept and not replaced in this run);
// - a flush never writes a text that reading would refuse (too large): it is refused.
//
// Two runs of the program may share the storage. Reading and flushing hold the
// storage's lock, and a flush first reads the stored text again: when another run wrote
// it since this object last read or wrote it, the two are merged (Merge) before writing,
// so that a flush never drops what another run saved. A lock the storage cannot give
// (StorageLockUnusable) is logged, and reading and flushing go on without it.
//
// A failure that repeats as it stands (a flush tried again, the last good copy that cannot
// be updated, a lock that cannot be had) is traced once, and again only when its reason
// changes or once it was mended in between; a mend is traced too.

#include "platform/SerialValue.hpp"
#include "platform/SharedObjectStorage.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class SharedObject {
public:
    using Pairs = std::vector<SerialField>;
    // What a flush writes when another run changed the stored record since this object
    // last read or wrote it: `ours` are this object's values, `stored` the values stored
    // now (read whole and sound), `base` those this object last read or wrote. The result
    // is written and becomes this object's values.
    using Merge = std::function<Pairs(const Pairs& ours, const Pairs& stored, const Pairs& base)>;
    // What a reader cannot use in a record's values (the key and why); nullopt when it can
    // use them all.
    using ValueCheck = std::function<std::optional<std::string>(const Pairs& pairs)>;
    // How the last flush ended: not tried yet, saved, refused because another run held the
    // lock, failed in a way that may pass on a later try (a write or a read that failed),
    // or refused in a way no later try in this run can change (a stored text that must
    // not be overwritten, a record too large to read back).
    enum class FlushOutcome { NotTried, Saved, LockHeld, Failed, Refused };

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
    // Keeps only the keys for which `keep` is true, in their order.
    void keepOnly(const std::function<bool(const SerialField&)>& keep);
    // Keys in the order they were first set.
    const Pairs& data() const { return _data; }

    // Writes every key to storage at once, after merging with what another run stored
    // meanwhile (`merge`; when empty, mergeKeys), waiting for the lock as `wait` says.
    // False, after a trace naming the reason (a failure repeated as it stands is traced
    // once), when the write failed or was refused (a stored text that must not be
    // overwritten, a record too large to read back, the lock held by another run); the
    // values stay in memory and the stored text stays as it was.
    bool flush(const Merge& merge = {}, LockWait wait = LockWait::Short);
    FlushOutcome lastFlush() const { return _lastFlush; }
    // The plain merge: each key this object did not change since `base` takes its stored
    // value (or goes, when the other run removed it); the others keep this object's.
    static Pairs mergeKeys(const Pairs& ours, const Pairs& stored, const Pairs& base);
    // Empties the data and stores the empty record.
    void clear();

    // A reader found a value in the stored record that it cannot use (of the wrong kind,
    // out of range): `problem` names the key and why. The record then counts as damaged:
    // it is set aside as a damaged text (when it was not already) and it never becomes
    // the last good copy; when it cannot be set aside it is not overwritten in this run.
    // When the values came from the last good copy, it is only traced, of that copy.
    void valueDamaged(const std::string& problem);
    // The values of the last good copy when it is sound and the values did not already
    // come from it (without the keys it gives more than once); nullopt otherwise (traced
    // when it cannot be read or is damaged).
    std::optional<std::vector<SerialField>> lastGoodData();
    // How a reader judges the values of a record another run saved and of the last good
    // copy before they may become, or stay, the last good copy; unset, every record read
    // whole counts as usable.
    void setValueCheck(ValueCheck check) { _valueCheck = std::move(check); }

    // Whether the stored text was damaged when it was read (some keys may be missing),
    // could not be read, gave a key more than once, or held a value a reader could not use.
    bool wasDamaged() const { return _damaged; }
    // Whether the stored text must not be overwritten in this run (it cannot be read
    // or set aside): every flush is refused.
    bool writeRefused() const { return _writeRefused.has_value(); }
    // Whether that is because this user has no permission to open the stored text.
    bool accessDenied() const { return _accessDenied; }
    // Whether the values came from the last good copy.
    bool restoredFromLastGood() const { return _restored; }
    // The keys the stored text the values came from (the record, or the last good copy
    // started from) gives more than once, in the order of their second appearance. None
    // of their values is read: they are absent from data(), and the reader may take them
    // from the last good copy (lastGoodData). Such a record counts as damaged (traced).
    const std::vector<std::string>& repeatedKeys() const { return _repeatedKeys; }
    // Whether the values are those of a stored text read whole (but for repeatedKeys): the
    // record, or the last good copy started from; false when they were read from a damaged
    // text before its fault, or nothing could be read.
    bool readWhole() const { return _readWhole; }
    // Whether the values came from a stored text: a record read whole, the values read
    // whole from a damaged one before its fault, or the last good copy. False when the
    // object started empty (nothing stored, or nothing that could be read).
    bool valuesStored() const { return _valuesStored; }
    // What went wrong when the stored text was read, as traced; empty when it read
    // cleanly or nothing was stored.
    const std::string& readProblem() const { return _readProblem; }
    // Why the last flush did not store the values, as traced; empty after one that did.
    const std::string& flushError() const { return _flushError; }
    // What the last flush (with the tries before it that did not store the values) found
    // wrong with the record another run had stored (damaged, unreadable, or holding a
    // value the reader cannot use: it was set aside), as traced; empty when it found
    // nothing wrong.
    const std::string& mergeProblem() const { return _mergeProblem; }

    // Largest record read back: stored text, and values decoded from it. A flush never
    // writes a larger one.
    static constexpr std::size_t MaxRecordBytes = std::size_t{4} << 20;

    // The stored form of a serialized record: the text and its checksum line.
    static std::string withChecksum(const std::string& serialized);

private:
    void read();
    // Under the lock, before a flush: takes in what another run stored since this object
    // last read or wrote it. The reason when the flush must not go on.
    std::optional<std::string> catchUp(const Merge& merge);
    // The storage's lock for this object; null when the storage has none or cannot give
    // one (logged when the reason is new: the caller goes on unlocked). Throws StorageBusy.
    std::unique_ptr<StorageLock> takeLock(LockWait wait);
    // Under the lock, before a flush replaces the last good copy: whether it may. The copy
    // in place is read; one that is damaged, cannot be read or holds a value the reader
    // cannot use is set aside first; one this user may not open, or that cannot be set
    // aside, is kept (and not replaced for the rest of the run).
    bool lastGoodMayBeReplaced();
    bool usable(const Pairs& pairs) const { return !_valueCheck || !_valueCheck(pairs); }
    // The last good copy's values when it is sound (read once per run). `lead` is reported
    // first when there is a copy to speak of.
    std::optional<Pairs> readLastGood(const std::string& lead = {});
    // The record read counts as damaged for `fault` (what is wrong with it, as the log says
    // it after the record's name): it is set aside and never becomes the last good copy;
    // when it cannot be set aside it is not overwritten in this run.
    void setAside(const std::string& fault);
    bool startFromLastGood(const std::string& lead = {});
    void report(const std::string& problem);
    void setData(Pairs data);

    std::string _name;
    std::shared_ptr<SharedObjectStorage> _storage;
    Pairs _data;
    // Where each key of _data is.
    std::unordered_map<std::string, std::size_t> _index;
    // The values as this object last read or wrote them: what a merge compares with.
    Pairs _base;
    // The stored text as this object last saw it (nullopt: none stored): a flush that
    // finds another one merges.
    std::optional<std::string> _seenText;
    bool _damaged = false;
    bool _restored = false;
    bool _valuesStored = false;
    bool _readWhole = false;
    std::vector<std::string> _repeatedKeys;
    bool _accessDenied = false;
    // The stored text as last read or written, when it is known to be sound: the next
    // flush makes it the last good copy.
    std::optional<std::string> _soundText;
    // Set when the stored text must not be overwritten in this run: the reason.
    std::optional<std::string> _writeRefused;
    // Set when the last good copy must not be overwritten in this run: the reason.
    std::optional<std::string> _lastGoodRefused;
    // The last good copy as read this run, once it has been read.
    bool _lastGoodRead = false;
    std::optional<Pairs> _lastGood;
    std::vector<std::string> _lastGoodRepeated;
    // A last good copy this run already set aside as damaged (not set aside twice).
    std::optional<std::string> _lastGoodKeptAside;
    ValueCheck _valueCheck;
    // The last failure of each kind that was traced, until it is mended.
    std::string _lockProblem;
    std::string _lastGoodError;
    FlushOutcome _lastFlush = FlushOutcome::NotTried;
    std::string _readProblem;
    std::string _flushError;
    std::string _mergeProblem;
};

} // namespace platform
