#include "game/foundation/SaveData.hpp"

#include "game/foundation/JoyStickConfig.hpp"
#include "game/foundation/SerialItems.hpp"
#include "platform/Serializer.hpp"
#include "platform/Trace.hpp"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <optional>

namespace game {

namespace {

using Pairs = platform::SharedObject::Pairs;

constexpr std::initializer_list<const char*> OwnKeys = {"MaxLevel",       "LastLevel", "Scores",
                                                        "ControllerType", "Buttons",   "MovementStick"};
constexpr std::initializer_list<const char*> LayoutKeys = {"ControllerType", "Buttons", "MovementStick"};

const platform::SerialValue* find(const Pairs& pairs, const std::string& key) {
    for (const auto& field : pairs)
        if (field.name == key) return &field.value;
    return nullptr;
}

void setIn(Pairs& pairs, const std::string& key, const platform::SerialValue& value) {
    for (auto& field : pairs)
        if (field.name == key) {
            field.value = value;
            return;
        }
    pairs.push_back(platform::SerialField{key, value});
}

bool isOwnKey(const std::string& key) {
    return std::any_of(OwnKeys.begin(), OwnKeys.end(), [&key](const char* own) { return key == own; });
}

// A stored text as the log shows it: at most 40 bytes of it.
std::string shortened(const std::string& text) {
    constexpr std::size_t Shown = 40;
    if (text.size() <= Shown) return text;
    std::size_t cut = Shown;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut; // whole characters
    return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes)";
}

// Keys the game does not know (a later version's) within the bounds SaveData carries:
// the first ones, until one would go past either bound; every key after that is dropped.
class OtherKeyBudget {
public:
    bool keep(const platform::SerialField& field) {
        if (isOwnKey(field.name)) return true;
        if (!_full) {
            const std::size_t size = field.name.size() + platform::Serializer::run(field.value).size();
            if (_keys < SaveData::MaxOtherKeys && _bytes + size <= SaveData::MaxOtherBytes) {
                ++_keys;
                _bytes += size;
                return true;
            }
            _full = true;
        }
        ++dropped;
        return false;
    }
    std::size_t dropped = 0;

private:
    std::size_t _keys = 0;
    std::size_t _bytes = 0;
    bool _full = false;
};

std::shared_ptr<JoyStickButtonInfo> defaultMovement() {
    return JoyStickConfig().MovementStick;
}

// The values of one stored record (the current one or its last good copy), each group
// with whether it was present and whether something in it could not be used.
struct StoredValues {
    struct Group {
        bool present = false;
        bool unusable = false;
        bool usable() const { return present && !unusable; }
    };
    Group maxLevel, lastLevel, scores, controller;
    int MaxLevel = 0;
    int LastLevel = 0;
    std::vector<int> Scores;
    std::string ControllerType;
    std::shared_ptr<JoyStickButtonInfoList> Buttons = std::make_shared<JoyStickButtonInfoList>();
    std::shared_ptr<JoyStickButtonInfo> MovementStick;
    // Whether ControllerType named a layout (or none): the three controller fields apply.
    bool layoutRead = false;
    // Whether the layout's default stick stands in for a stored movement binding.
    bool movementDefaulted = false;
    // What could not be used, for the trace.
    std::vector<std::string> problems;

    void reject(Group& group, const std::string& key, const std::string& why) {
        group.unusable = true;
        problems.push_back("\"" + key + "\" " + why);
    }
};

// A stored level number in 0..LevelCount.
void readLevel(const Pairs& pairs, const std::string& key, StoredValues::Group& group, int& into,
               StoredValues& values) {
    const platform::SerialValue* value = find(pairs, key);
    if (!value) return;
    group.present = true;
    int level = SerialItems::toInt(*value, -1);
    if (level < 0 || level > LevelCount)
        values.reject(group, key, "is not a level number from 0 to " + std::to_string(LevelCount));
    else
        into = level;
}

void readScores(const Pairs& pairs, StoredValues& values) {
    const platform::SerialValue* value = find(pairs, "Scores");
    if (!value) return;
    values.scores.present = true;
    const auto* list = value->as<platform::SerialArray>();
    if (!list) {
        values.reject(values.scores, "Scores", "is not a list");
        return;
    }
    for (const auto& element : *list) {
        constexpr int kNotANumber = std::numeric_limits<int>::min();
        int score = SerialItems::toInt(element, kNotANumber);
        if (score != kNotANumber)
            values.Scores.push_back(score);
        else if (!values.scores.unusable)
            values.reject(values.scores, "Scores", "holds something that is not a whole number");
    }
}

// The layout's bindings, stored ones that cannot be used replaced by the layout's own.
void readBindings(const Pairs& pairs, StoredValues& values) {
    JoyStickConfig defaults;
    if (!values.ControllerType.empty()) defaults.SetLayout(values.ControllerType);

    const platform::SerialValue* storedButtons = find(pairs, "Buttons");
    const auto* list = storedButtons ? storedButtons->as<platform::SerialCustom>() : nullptr;
    if (!list || list->className != "JoyStickButtonInfoList") {
        if (storedButtons) values.reject(values.controller, "Buttons", "is not a binding list");
    } else {
        for (const auto& element : list->items) {
            if (values.Buttons->size() >= SaveData::MaxStoredButtons) break;
            auto binding = JoyStickButtonInfo::unserialize(element);
            if (binding && binding->isValidAction()) {
                values.Buttons->push(std::move(binding));
                continue;
            }
            std::string name = binding ? binding->Name : std::string();
            if (!binding) {
                if (const auto* record = element.as<platform::SerialCustom>()) name = SerialItems(*record).text(0);
            }
            auto fallback = defaults.findButton(name);
            values.reject(values.controller, "Buttons",
                          "holds a binding of \"" + shortened(name) + "\" that cannot be used (" +
                              (fallback ? "the layout's default stands in" : "left out") + ")");
            if (fallback) values.Buttons->push(JoyStickButtonInfo::copyOf(fallback.get()));
        }
    }

    if (values.ControllerType.empty()) return;
    const platform::SerialValue* stored = find(pairs, "MovementStick");
    if (stored) {
        const auto* text = stored->as<std::string>();
        try {
            if (text) values.MovementStick = JoyStickButtonInfo::unserialize(platform::Unserializer::run(*text));
        } catch (const platform::SerialError&) {
            values.MovementStick = nullptr;
        }
    }
    if (!values.MovementStick || !values.MovementStick->isValidMovement()) {
        if (stored) values.reject(values.controller, "MovementStick", "is not a usable movement binding");
        values.movementDefaulted = true;
        values.MovementStick = defaultMovement();
    }
}

// `wholeRecord`: the pairs are a stored record, which must hold every key a save writes
// (false for the empty start of a first run). `repeated`: keys the record gave more than
// once, which the storage left out and traced; they count as values that cannot be used.
StoredValues readValues(const Pairs& pairs, bool wholeRecord = true, const std::vector<std::string>& repeated = {}) {
    StoredValues values;
    readLevel(pairs, "MaxLevel", values.maxLevel, values.MaxLevel, values);
    readScores(pairs, values);
    readLevel(pairs, "LastLevel", values.lastLevel, values.LastLevel, values);
    if (const auto* value = find(pairs, "ControllerType")) {
        values.controller.present = true;
        const auto* type = value->as<std::string>();
        if (!type || (!type->empty() && !JoyStickConfig::isLayoutName(*type))) {
            values.reject(values.controller, "ControllerType", "names no controller layout");
        } else {
            values.ControllerType = *type;
            values.layoutRead = true;
            readBindings(pairs, values);
        }
    }
    // Every save writes all six keys, each once: a record without one, or that gives one
    // more than once, was written by something else, and that value counts as one that
    // cannot be used.
    const std::pair<const char*, StoredValues::Group StoredValues::*> groups[] = {
        {"MaxLevel", &StoredValues::maxLevel},         {"LastLevel", &StoredValues::lastLevel},
        {"Scores", &StoredValues::scores},             {"ControllerType", &StoredValues::controller},
        {"Buttons", &StoredValues::controller},        {"MovementStick", &StoredValues::controller},
    };
    for (const auto& [key, group] : groups) {
        if (!wholeRecord || find(pairs, key)) continue;
        if (std::find(repeated.begin(), repeated.end(), key) != repeated.end())
            (values.*group).unusable = true;
        else
            values.reject(values.*group, key, "is missing");
    }
    return values;
}

// What the game cannot use in a stored record (the keys and why); nullopt when it can use
// all of it. Keys it does not know past the bounds it carries count too.
std::optional<std::string> recordProblem(const Pairs& pairs) {
    OtherKeyBudget budget;
    for (const auto& field : pairs) budget.keep(field);
    StoredValues values = readValues(pairs);
    if (budget.dropped > 0)
        values.problems.push_back("it holds " + std::to_string(budget.dropped) +
                                  " more keys the game does not know than it keeps");
    if (values.problems.empty()) return std::nullopt;
    std::string problem;
    for (const auto& p : values.problems) problem += (problem.empty() ? "" : "; ") + p;
    return problem;
}

void applyValues(SaveData& save, const StoredValues& values) {
    if (values.maxLevel.usable()) save.MaxLevel = values.MaxLevel;
    if (values.scores.present) save.Scores = values.Scores;
    if (values.lastLevel.usable()) save.LastLevel = values.LastLevel;
    if (values.layoutRead) {
        save.ControllerType = values.ControllerType;
        save.Buttons = values.Buttons;
        save.MovementStick = values.MovementStick;
    }
}

// What a save writes when another run saved meanwhile: the higher MaxLevel of the two;
// LastLevel and Scores from the run that changed them (ours when both did); the layout
// and its bindings whole from one run, ours when this run changed any of them. A value
// the other run stored that cannot be used never replaces ours.
Pairs mergeRecords(int maxLevel, const Pairs& ours, const Pairs& stored, const Pairs& base) {
    Pairs out = platform::SharedObject::mergeKeys(ours, stored, base);
    OtherKeyBudget budget;
    std::erase_if(out, [&budget](const platform::SerialField& f) { return !budget.keep(f); });
    const StoredValues theirs = readValues(stored);
    const auto takeOurs = [&](std::initializer_list<const char*> keys) {
        for (const char* key : keys)
            if (const auto* value = find(ours, key)) setIn(out, key, *value);
    };
    if (!theirs.lastLevel.usable()) takeOurs({"LastLevel"});
    if (!theirs.scores.usable()) takeOurs({"Scores"});
    const bool layoutChangedHere = std::any_of(LayoutKeys.begin(), LayoutKeys.end(), [&](const char* key) {
        const auto* mine = find(ours, key);
        const auto* before = find(base, key);
        return !(mine == before || (mine && before && *mine == *before));
    });
    if (layoutChangedHere || !theirs.layoutRead || theirs.controller.unusable) takeOurs(LayoutKeys);
    int merged = theirs.maxLevel.usable() ? std::max(maxLevel, theirs.MaxLevel) : maxLevel;
    // Their MaxLevel lost, their LastLevel taken: the level resumed stays open.
    if (!theirs.maxLevel.usable() && theirs.lastLevel.usable())
        if (const auto* last = find(out, "LastLevel")) merged = std::max(merged, SerialItems::toInt(*last, 0));
    setIn(out, "MaxLevel", merged);
    return out;
}

} // namespace

SaveData::SaveData() { Init(); }

void SaveData::Init() {
    MaxLevel = 0;
    LastLevel = 0;
    Scores.clear();
    Buttons = std::make_shared<JoyStickButtonInfoList>();
    ControllerType.clear();
    MovementStick = nullptr;
}

void SaveData::open() {
    if (SavedInfo) return;
    SavedInfo = platform::SharedObject::getLocal(StorageName);
    SavedInfo->setValueCheck(recordProblem);
}

void SaveData::Load() {
    SavedInfo = nullptr;
    open();
    _onlyOtherKeysDropped = false;
    _levelsFromResumed = false;
    // What the storage could not read whole (damaged, unreadable, missing with no sound
    // copy to stand in) is lost unless the values came from the last good copy.
    const bool textWhole = SavedInfo->readProblem().empty() || SavedInfo->readWhole();
    OtherKeyBudget budget;
    SavedInfo->keepOnly([&budget](const platform::SerialField& f) { return budget.keep(f); });
    const std::vector<std::string>& repeated = SavedInfo->repeatedKeys();
    StoredValues values = readValues(SavedInfo->data(), SavedInfo->valuesStored(), repeated);
    // The record read whole, and the only keys it gave more than once are keys the game
    // does not know: no progress was lost.
    const bool onlyOtherKeysRepeated = !repeated.empty() && SavedInfo->readWhole() &&
                                       !SavedInfo->restoredFromLastGood() &&
                                       std::none_of(repeated.begin(), repeated.end(), isOwnKey);
    _onlyOtherKeysDropped = values.problems.empty() &&
                            (onlyOtherKeysRepeated || (budget.dropped > 0 && SavedInfo->readProblem().empty()));
    if (budget.dropped > 0) {
        values.problems.push_back("it holds " + std::to_string(budget.dropped) +
                                  " more keys the game does not know than it keeps (" +
                                  std::to_string(MaxOtherKeys) + " keys, " + std::to_string(MaxOtherBytes >> 10) +
                                  " KB in all); they are left out");
    }
    const bool maxLevelLost = values.maxLevel.unusable;
    const auto lost = [](const StoredValues::Group& group) { return group.unusable; };
    if (!values.problems.empty()) {
        std::string problem;
        for (const auto& p : values.problems) problem += (problem.empty() ? "" : "; ") + p;
        SavedInfo->valueDamaged(problem);
    }
    if (lost(values.maxLevel) || lost(values.lastLevel) || lost(values.scores) || lost(values.controller)) {
        // Each group that cannot be used comes from the last good copy where that copy has it.
        std::optional<StoredValues> good;
        if (auto copy = SavedInfo->lastGoodData()) good = readValues(*copy);
        const auto restore = [&](StoredValues::Group& group, const StoredValues::Group StoredValues::*member,
                                 const char* key, auto&& take) {
            if (!group.unusable) return;
            if (good && ((*good).*member).usable()) {
                take(*good);
                group = (*good).*member;
                EF_TRACE(std::string("Saved record: \"") + key + "\" taken from the last good copy");
            } else {
                EF_TRACE(std::string("Saved record: \"") + key + "\" keeps its start value");
            }
        };
        restore(values.maxLevel, &StoredValues::maxLevel, "MaxLevel",
                [&](const StoredValues& from) { values.MaxLevel = from.MaxLevel; });
        restore(values.lastLevel, &StoredValues::lastLevel, "LastLevel",
                [&](const StoredValues& from) { values.LastLevel = from.LastLevel; });
        restore(values.scores, &StoredValues::scores, "Scores",
                [&](const StoredValues& from) { values.Scores = from.Scores; });
        restore(values.controller, &StoredValues::controller, "ControllerType",
                [&](const StoredValues& from) {
                    values.layoutRead = from.layoutRead;
                    values.movementDefaulted = from.movementDefaulted;
                    values.ControllerType = from.ControllerType;
                    values.Buttons = from.Buttons;
                    values.MovementStick = from.MovementStick;
                });
    }
    if (values.layoutRead && values.movementDefaulted)
        EF_TRACE("Saved record: no usable \"MovementStick\"; using the default stick");
    _lostValues = !textWhole || lost(values.maxLevel) || lost(values.lastLevel) || lost(values.scores) ||
                  lost(values.controller);
    // Scores are not counted: nothing in the game shows them.
    _keptValues = values.maxLevel.usable() || values.lastLevel.usable() || values.controller.usable();
    // MaxLevel lost where LastLevel is not (or the copy's MaxLevel below the LastLevel
    // kept): the levels open include the one the game resumes. loadNotice still counts
    // MaxLevel as lost.
    if (maxLevelLost && values.lastLevel.usable() && values.LastLevel > values.MaxLevel) {
        values.MaxLevel = values.LastLevel;
        values.maxLevel = {true, false};
        _levelsFromResumed = true;
        EF_TRACE("Saved record: \"MaxLevel\" raised to " + std::to_string(values.MaxLevel) +
                 ", so that the level resumed is open");
    }

    applyValues(*this, values);
}

void SaveData::Save() {
    open();
    const bool lockHeld = SavedInfo->lastFlush() == platform::SharedObject::FlushOutcome::LockHeld;
    store(lockHeld ? platform::LockWait::None : platform::LockWait::Short);
}

void SaveData::store(platform::LockWait wait) {
    open();
    using Outcome = platform::SharedObject::FlushOutcome;
    const Outcome before = SavedInfo->lastFlush();
    platform::SerialArray scores(Scores.begin(), Scores.end());
    SavedInfo->set("MaxLevel", MaxLevel);
    SavedInfo->set("LastLevel", LastLevel);
    SavedInfo->set("Scores", std::move(scores));
    SavedInfo->set("ControllerType", ControllerType);
    SavedInfo->set("Buttons", Buttons ? Buttons->serialize() : JoyStickButtonInfoList().serialize());
    SavedInfo->set("MovementStick",
                   platform::Serializer::run(MovementStick ? MovementStick->serialize() : platform::SerialValue()));
    bool merged = false;
    SavedInfo->flush(
        [this, &merged](const Pairs& ours, const Pairs& stored, const Pairs& base) {
            merged = true;
            return mergeRecords(MaxLevel, ours, stored, base);
        },
        wait);
    // What the other run saved shows at once (the level grid, the next save).
    if (merged) applyValues(*this, readValues(SavedInfo->data()));
    // The next try of a save left pending: soon while another run holds the lock (a try
    // costs next to nothing then), later and later while writes fail.
    const Outcome now = SavedInfo->lastFlush();
    if (now == Outcome::Failed && before == Outcome::Failed)
        _retryPause = std::min(2 * _retryPause, MaxRetrySteps);
    else
        _retryPause = RetrySteps;
    _retryIn = _retryPause;
}

bool SaveData::savePending() const {
    using Outcome = platform::SharedObject::FlushOutcome;
    const Outcome last = SavedInfo ? SavedInfo->lastFlush() : Outcome::NotTried;
    return last == Outcome::LockHeld || last == Outcome::Failed;
}

bool SaveData::stepPendingSave() {
    if (!savePending() || --_retryIn > 0) return false;
    store(platform::LockWait::None);
    if (savePending()) return false;
    EF_TRACE("Progress that could not be saved before is saved now.");
    return true;
}

void SaveData::savePendingBeforeExit() {
    if (!savePending()) return;
    store(platform::LockWait::Short);
    if (saveError().empty())
        EF_TRACE("Progress that could not be saved before was saved as the game ended.");
    else
        EF_TRACE("Progress could not be saved before the game ended: " + saveError());
}

std::string SaveData::saveNotice() const {
    using Outcome = platform::SharedObject::FlushOutcome;
    switch (SavedInfo ? SavedInfo->lastFlush() : Outcome::NotTried) {
    case Outcome::LockHeld: return SaveWaitingNotice;
    case Outcome::Failed: return SaveRetryingNotice;
    case Outcome::Refused: return SaveFailedNotice;
    case Outcome::Saved:
        if (!SavedInfo->mergeProblem().empty()) return OtherCopyDamagedNotice;
        break;
    case Outcome::NotTried: break;
    }
    return {};
}

std::string SaveData::saveError() const { return SavedInfo ? SavedInfo->flushError() : std::string(); }

std::string SaveData::loadNotice() const {
    if (!SavedInfo || SavedInfo->readProblem().empty()) return {};
    if (SavedInfo->accessDenied()) {
        if (!SavedInfo->restoredFromLastGood()) return AccessDeniedNotice;
        if (!_lostValues) return AccessDeniedRestoredNotice;
        return _levelsFromResumed ? AccessDeniedLevelsFromResumedNotice : AccessDeniedPartlyRestoredNotice;
    }
    if (SavedInfo->writeRefused()) return "Saved progress cannot be read: new progress will not be saved.";
    // Progress came whole; only keys of no use to this game were left out (and kept aside).
    if (_onlyOtherKeysDropped) return {};
    const std::string what = SavedInfo->wasDamaged() ? "Saved progress was damaged" : "Saved progress was missing";
    if (!_keptValues) return what + " and could not be restored: starting afresh.";
    if (_lostValues) return what + ": some of it could not be restored.";
    return what + ": restored from the last good copy.";
}

std::string SaveData::loadProblem() const { return SavedInfo ? SavedInfo->readProblem() : std::string(); }

void SaveData::Reset() {
    Init();
    Save();
}

void SaveData::storeBindings(const JoyStickConfig& config) {
    ControllerType = config.ControllerType;
    MovementStick = JoyStickButtonInfo::copyOf(config.MovementStick.get());
    Buttons = JoyStickButtonInfoList::copyOf(config.Buttons.get());
}

bool SaveData::applyBindings(JoyStickConfig& config) const {
    if (ControllerType.empty() || !config.SetLayout(ControllerType)) return false;
    config.ControllerType = ControllerType;
    if (MovementStick) config.MovementStick = JoyStickButtonInfo::copyOf(MovementStick.get());
    config.Buttons = JoyStickButtonInfoList::copyOf(Buttons.get());
    return true;
}

} // namespace game
