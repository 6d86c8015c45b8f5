#pragma once
// The game's saved record: progress and the chosen controller bindings, kept in the
// per-user shared object "Level" under the keys "MaxLevel", "LastLevel", "Scores",
// "ControllerType", "Buttons" and "MovementStick".
//
// Reading trusts nothing in the stored record. A value of the wrong kind or out of range,
// or one of the six keys missing or given more than once (every save writes each of them
// once), makes the record count as damaged (it is set aside and never becomes the last
// good copy: SharedObject::valueDamaged, SharedObject::repeatedKeys), and that value
// comes from the last good copy where that copy has a usable one; otherwise it keeps its
// start value (traced). The controller layout, bindings and movement binding go together:
// when the last good copy cannot stand in, a bad binding falls back to the layout's
// default for that action (or is left out when even its action is unknown), and a named
// layout always comes with a usable movement binding. Everything else read stays. Keys
// the game does not know (a later version's) are carried along, up to MaxOtherKeys of
// them and MaxOtherBytes in all; a record with more counts as damaged (kept aside whole),
// and the rest are left out. One of them given more than once makes the record count as
// damaged too, and is not carried.
//
// Two runs of the game may save to one folder: a save merges with what the other run
// saved since this one read or last saved (the higher MaxLevel, the layout and bindings
// whole from the run that changed them last), so that no save lowers progress another
// run wrote; the merged values show in this run at once. A record the other run saved
// with a value this game cannot use (or without one of the six keys, or with a key given
// more than once) is set aside as damaged and never becomes the last good copy. Where a record's MaxLevel is lost and its
// LastLevel is not, MaxLevel is raised to LastLevel: the level resumed is open.
//
// A save that could not be stored (the other run held the lock past the short wait, a
// write failed) stays pending: the game tries it again while it runs (stepPendingSave,
// never waiting for the lock) and once more as it ends (savePendingBeforeExit).

#include "game/foundation/JoyStickButtonInfo.hpp"
#include "game/foundation/JoyStickButtonInfoList.hpp"
#include "game/foundation/LevelCount.hpp"
#include "platform/SharedObject.hpp"

#include <memory>
#include <string>
#include <vector>

namespace game {

class JoyStickConfig;

class SaveData : public engine::Object {
    EF_CLASS(SaveData, "game.foundation.SaveData")
    static constexpr const char* StorageName = "Level";
    // Longest binding list read back; the game saves twelve.
    static constexpr std::size_t MaxStoredButtons = 64;
    // Keys of the stored record the game does not know that it carries along: how many,
    // and their serialized size in all (bytes).
    static constexpr std::size_t MaxOtherKeys = 64;
    static constexpr std::size_t MaxOtherBytes = std::size_t{64} << 10;

    // The start values (Init); storage is not touched until Load.
    SaveData();
    virtual ~SaveData() = default;

    // Highest level number won (0..40); the level grid opens levels 1 to MaxLevel + 1.
    int MaxLevel = 0;
    // Index of the level to resume (0..40; 40 after the last level was won).
    int LastLevel = 0;
    std::vector<int> Scores;
    std::shared_ptr<JoyStickButtonInfoList> Buttons;
    // "Xbox", "PS3", "Logitech", "Ouya", or empty for none.
    std::string ControllerType;
    // Null when no layout was saved.
    std::shared_ptr<JoyStickButtonInfo> MovementStick;
    std::shared_ptr<platform::SharedObject> SavedInfo;

    // Writes all six keys and flushes, merged with what another run saved meanwhile (the
    // fields then take the merged values). A failed or refused write is traced,
    // saveError() then says why, and the values stay for the next Save; one that may pass
    // later stays pending. Waits a short while for the lock, unless a save is already
    // pending because another run holds it (the tries of stepPendingSave go on).
    virtual void Save();
    // Init, then Save.
    virtual void Reset();
    // Opens "Level" and reads every key that is present and sound.
    virtual void Load();
    virtual void Init();

    // Why the last Save did not reach the storage ("Could not save \"Level\": ..."), as
    // traced; empty after a Save that did, and before any Save.
    std::string saveError() const;
    // Whether the last save did not reach the storage in a way a later try may mend:
    // another run held the lock, or a write failed. A save refused for the whole run (a
    // record that must not be overwritten, one too large to read back) is not pending.
    bool savePending() const;
    // Once per game step: while a save is pending, tries it again every RetrySteps steps
    // without waiting for the lock, so that no step is held up; after a failure other
    // than a held lock the pause doubles each time, up to MaxRetrySteps. True on the step
    // a pending save was stored (traced).
    bool stepPendingSave();
    // As the game ends: a pending save is tried once more, waiting for the lock as a Save
    // does (a short, bounded wait); traced whether it was stored or not.
    void savePendingBeforeExit();
    // Steps between tries of a pending save: 1 second at the game's 30 steps a second,
    // and at most 32 seconds.
    static constexpr int RetrySteps = 30;
    static constexpr int MaxRetrySteps = 32 * RetrySteps;

    // What the player is told about the last save: empty when it was stored cleanly or
    // none was tried; one of the notices below otherwise.
    std::string saveNotice() const;
    // A save refused for the whole run.
    static constexpr const char* SaveFailedNotice = "Progress could not be saved.";
    // A save pending while another copy of the game holds the lock.
    static constexpr const char* SaveWaitingNotice = "Progress not saved yet: another copy of the game holds the save.";
    // A save pending after a failed write.
    static constexpr const char* SaveRetryingNotice = "Progress could not be saved yet: the game keeps trying.";
    // A pending save stored on a later try.
    static constexpr const char* SavedLateNotice = "Progress is now saved.";
    // A save that found the record another copy of the game saved damaged or unusable in
    // part (it was set aside), and stored this copy's progress merged with what could be
    // used of it.
    static constexpr const char* OtherCopyDamagedNotice =
        "Progress another copy of the game saved was damaged: it was set aside, and this progress saved.";
    // What the player is told when the stored record is there but not theirs to open:
    // with no last good copy to start from; after starting from that copy; from what could
    // be used of it, and so with the levels open taken from the level it resumes (its
    // MaxLevel could not be used, its LastLevel could).
    static constexpr const char* AccessDeniedNotice =
        "Saved progress cannot be opened (no permission): it can be neither read nor saved.";
    static constexpr const char* AccessDeniedRestoredNotice =
        "Saved progress cannot be opened (no permission): started from its last good copy; new progress "
        "will not be saved.";
    static constexpr const char* AccessDeniedPartlyRestoredNotice =
        "Saved progress cannot be opened (no permission): started from its last good copy, but some of it "
        "could not be used; new progress will not be saved.";
    static constexpr const char* AccessDeniedLevelsFromResumedNotice =
        "Saved progress cannot be opened (no permission): started from its last good copy, but some of it "
        "could not be used: the levels open were taken from the level it resumes; new progress will not be "
        "saved.";
    // One short line for the player about what Load found (empty when it read cleanly):
    // progress restored from the last good copy, partly lost, wholly lost (the game starts
    // afresh), or not to be saved.
    std::string loadNotice() const;
    // What Load found wrong with the stored record, as traced: a record that cannot be
    // read (it is then never overwritten in this run), a damaged one set aside, the last
    // good copy started from. Empty when it read cleanly or nothing was stored.
    std::string loadProblem() const;

    // The controller screen's Save: the layout, the movement binding and every action
    // binding of `config` into this record, as fresh copies (storage is not touched).
    void storeBindings(const JoyStickConfig& config);
    // Start-up: when the record names a layout that `config` knows, sets that layout,
    // then the record's movement binding (a record without one keeps the layout's) and
    // its action bindings, as fresh copies. False, and config unchanged, otherwise.
    bool applyBindings(JoyStickConfig& config) const;

    const engine::PropertyTable& propertyTable() const override;

private:
    // Opens "Level" when it is not open yet, with this record's check of stored values.
    void open();
    // Save, waiting for the lock as `wait` says; schedules the next try when it is pending.
    void store(platform::LockWait wait);

    // Whether all Load found wrong concerned keys it does not know: more of them than it
    // keeps, or some given more than once (left out).
    bool _onlyOtherKeysDropped = false;
    // Whether Load raised MaxLevel, which it could not use, to the LastLevel it read.
    bool _levelsFromResumed = false;
    // Whether Load had to leave some stored progress behind (it took start values or the
    // record could not be read whole), and whether any of it came through.
    bool _lostValues = false;
    bool _keptValues = false;
    // Steps until the next try of a pending save, and the pause after that one.
    int _retryIn = 0;
    int _retryPause = RetrySteps;
};

} // namespace game
