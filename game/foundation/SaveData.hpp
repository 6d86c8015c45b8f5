#pragma once
// The game's saved record: progress and the chosen controller bindings, kept in the
// per-user shared object "Level" under the keys "MaxLevel", "LastLevel", "Scores",
// "ControllerType", "Buttons" and "MovementStick".
//
// Reading trusts nothing in the stored record. A value of the wrong kind or out of range
// makes the record count as damaged (SharedObject::valueDamaged: it is set aside and
// never becomes the last good copy), and that value comes from the last good copy where
// that copy has a usable one; otherwise it keeps its start value (traced). The controller
// layout, bindings and movement binding go together: when the last good copy cannot
// stand in, a bad binding falls back to the layout's default for that action (or is left
// out when even its action is unknown), and a named layout always comes with a usable
// movement binding. Everything else read stays. Keys the game does not know (a later
// version's) are carried along, up to MaxOtherKeys of them and MaxOtherBytes in all;
// a record with more counts as damaged (kept aside whole), and the rest are left out.
//
// Two runs of the game may save to one folder: a save merges with what the other run
// saved since this one read or last saved (the higher MaxLevel, the layout and bindings
// whole from the run that changed them last), so that no save lowers progress another
// run wrote; the merged values show in this run at once.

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
    // saveError() then says why, and the values stay for the next Save.
    virtual void Save();
    // Init, then Save.
    virtual void Reset();
    // Opens "Level" and reads every key that is present and sound.
    virtual void Load();
    virtual void Init();

    // Why the last Save did not reach the storage ("Could not save \"Level\": ..."), as
    // traced; empty after a Save that did, and before any Save.
    std::string saveError() const;
    // What the player is told, once per run, when a save fails.
    static constexpr const char* SaveFailedNotice = "Progress could not be saved.";
    // What the player is told when the stored record is there but not theirs to open.
    static constexpr const char* AccessDeniedNotice =
        "Saved progress cannot be opened (no permission): it can be neither read nor saved.";
    // One short line for the player about what Load found (empty when it read cleanly):
    // progress restored from the last good copy, partly lost, or not to be saved.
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
    // Whether Load took some values from the last good copy.
    bool _restoredValues = false;
    // Whether all Load found wrong was a surplus of keys it does not know.
    bool _onlyOtherKeysDropped = false;
};

} // namespace game
