// The saved record: round trip, start values, and damaged, edited, unreadable or
// foreign records that must neither crash nor lose progress, on storage in memory and
// on storage files that fail, die and lose power at every step of a save.

#include "game/foundation/JoyStickConfig.hpp"
#include "game/foundation/SaveData.hpp"
#include "tests/common/ReadFile.hpp"
#include "tests/common/ScratchFolder.hpp"
#include "tests/foundation/FakeStorageFiles.hpp"
#include "platform/DiskStorageFiles.hpp"
#include "platform/FileSharedObjectStorage.hpp"
#include "platform/MemorySharedObjectStorage.hpp"
#include "platform/Serializer.hpp"
#include "platform/Trace.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <tuple>

#include <sys/stat.h>
#include <unistd.h>

using namespace game;
using platform::SerialValue;

namespace {

class SavedRecord : public ::testing::Test {
protected:
    void SetUp() override {
        storage = std::make_shared<platform::MemorySharedObjectStorage>();
        platform::SharedObject::setStorage(storage);
        previousSink = platform::setTraceSink([this](std::string_view, int, std::string_view m) {
            traces.emplace_back(m);
        });
    }
    void TearDown() override {
        platform::setTraceSink(previousSink);
        platform::SharedObject::setStorage(nullptr);
    }

    // A fresh run: the storage forgets its open objects and a new record loads.
    std::unique_ptr<SaveData> restart() {
        platform::SharedObject::setStorage(storage);
        auto save = std::make_unique<SaveData>();
        save->Load();
        return save;
    }

    std::shared_ptr<platform::MemorySharedObjectStorage> storage;
    platform::TraceSink previousSink;
    std::vector<std::string> traces;
};

TEST_F(SavedRecord, FirstRunHasStartValues) {
    auto save = restart();
    EXPECT_EQ(save->MaxLevel, 0);
    EXPECT_EQ(save->LastLevel, 0);
    EXPECT_TRUE(save->Scores.empty());
    EXPECT_TRUE(save->Buttons->empty());
    EXPECT_EQ(save->ControllerType, "");
    EXPECT_EQ(save->MovementStick, nullptr);
    EXPECT_TRUE(traces.empty());
}

TEST_F(SavedRecord, RoundTripKeepsProgressAndEditedBindings) {
    {
        auto save = restart();
        JoyStickConfig config;
        config.SetPS3Buttons();
        config.ControllerType = "PS3";
        config.findButton("ButtonLeft")->ButtonNum = 5;
        config.MovementStick->AxisInfo->AxisX = 3;
        config.MovementStick->AxisInfo->AxisY = 4;
        save->MaxLevel = 5;
        save->LastLevel = 5;
        save->Scores = {10, 20};
        save->storeBindings(config);
        save->Save();
    }
    auto save = restart();
    EXPECT_EQ(save->MaxLevel, 5);
    EXPECT_EQ(save->LastLevel, 5);
    EXPECT_EQ(save->Scores, (std::vector<int>{10, 20}));
    EXPECT_EQ(save->ControllerType, "PS3");
    ASSERT_EQ(save->Buttons->size(), 12u);
    const auto& left = (*save->Buttons)[3];
    EXPECT_EQ(left->Name, "ButtonLeft");
    EXPECT_FALSE(left->isAxis);
    EXPECT_EQ(left->ButtonNum, 5);
    EXPECT_EQ(left->ButtonImage, nullptr);
    ASSERT_TRUE(save->MovementStick && save->MovementStick->AxisInfo);
    EXPECT_EQ(save->MovementStick->AxisInfo->AxisType, "Double");
    EXPECT_EQ(save->MovementStick->AxisInfo->AxisX, 3);
    EXPECT_EQ(save->MovementStick->AxisInfo->AxisY, 4);
    EXPECT_EQ(save->MovementStick->AxisInfo->AxisZ, -1);
    EXPECT_TRUE(traces.empty());
}

TEST_F(SavedRecord, RecordSavedWithoutLayoutLoadsNoMovement) {
    restart()->Save();
    auto save = restart();
    EXPECT_EQ(save->ControllerType, "");
    EXPECT_TRUE(save->Buttons->empty());
    EXPECT_EQ(save->MovementStick, nullptr);
    EXPECT_TRUE(traces.empty());
}

TEST_F(SavedRecord, FailedFlushIsTracedAndTheOldRecordStays) {
    auto save = restart();
    save->MaxLevel = 3;
    save->Save();
    storage->failWrites = "disk full";
    save->MaxLevel = 4;
    save->Save();
    ASSERT_FALSE(traces.empty());
    EXPECT_NE(traces.back().find("disk full"), std::string::npos);
    storage->failWrites.reset();
    EXPECT_EQ(restart()->MaxLevel, 3);
}

// Stored keys as a test plants them: pairs of key and value in the storage's form.
std::string record(const std::vector<std::pair<std::string, SerialValue>>& keys) {
    platform::SerialArray pairs;
    for (const auto& [k, v] : keys) {
        pairs.emplace_back(k);
        pairs.push_back(v);
    }
    return platform::Serializer::run(SerialValue(pairs));
}

SerialValue binding(const std::string& name, SerialValue isAxis, SerialValue axis, SerialValue button) {
    return platform::SerialCustom{"JoyStickButtonInfo", {name, isAxis, axis, button}};
}

SerialValue axisRecord(SerialValue type, SerialValue x, SerialValue y) {
    return platform::SerialCustom{"JoyStickAxisInfo", {type, x, y, -1}};
}

SerialValue buttons(std::vector<SerialValue> items) {
    return platform::SerialCustom{"JoyStickButtonInfoList", std::move(items)};
}

std::string movementText(SerialValue v) { return platform::Serializer::run(v); }

// The six keys every save of the game writes, no layout chosen.
std::vector<std::pair<std::string, SerialValue>> sixKeys(int maxLevel, int lastLevel) {
    return {{"MaxLevel", maxLevel},   {"LastLevel", lastLevel}, {"Scores", platform::SerialArray{}},
            {"ControllerType", ""},   {"Buttons", buttons({})}, {"MovementStick", movementText(SerialValue())}};
}

// A record as a save of the game writes it, with its checksum; `more` keys after the six
// make one no save writes when they give a key again.
std::string saved(int maxLevel, int lastLevel, const std::vector<std::pair<std::string, SerialValue>>& more = {}) {
    std::vector<std::pair<std::string, SerialValue>> keys = sixKeys(maxLevel, lastLevel);
    keys.insert(keys.end(), more.begin(), more.end());
    return platform::SharedObject::withChecksum(record(keys));
}

struct DamagedCase {
    const char* what;
    std::string text;
    int maxLevel;
    int lastLevel;
    std::string controllerType;
    // Expected bindings as name:button or name:axis<n>, in order.
    std::vector<std::string> buttons;
    // Expected movement axes, or -2 for none.
    int moveX;
    int moveY;
    // The last good copy beside the record (none when empty); it must survive the next save.
    std::string backup = {};
};

std::string describe(const JoyStickButtonInfo& b) {
    if (b.isAxis) return b.Name + ":axis" + std::to_string(b.AxisInfo ? b.AxisInfo->AxisX : -9);
    return b.Name + ":" + std::to_string(b.ButtonNum);
}

TEST_F(SavedRecord, DamagedRecordsKeepWhatIsSound) {
    const SerialValue goodMove = movementText(binding("Move", true, axisRecord("Double", 2, 3), 0));
    const std::string full = record({{"MaxLevel", 7},
                                     {"LastLevel", 6},
                                     {"Scores", platform::SerialArray{}},
                                     {"ControllerType", "PS3"},
                                     {"Buttons", buttons({binding("Start", false, nullptr, 9)})},
                                     {"MovementStick", goodMove}});
    const std::string backup = platform::SharedObject::withChecksum(
        record({{"MaxLevel", 9},
                {"LastLevel", 8},
                {"ControllerType", "PS3"},
                {"Buttons", buttons({binding("Start", false, nullptr, 9)})},
                {"MovementStick", goodMove}}));
    const std::vector<DamagedCase> cases = {
        // MaxLevel lost, LastLevel not: the level resumed is open.
        {"missing keys", record({{"LastLevel", 2}}), 2, 2, "", {}, -2, -2},
        {"wrong kinds", record({{"MaxLevel", "7"}, {"LastLevel", true}, {"ControllerType", 3}}), 9, 8, "PS3",
         {"Start:9"}, 2, 3, backup},
        // The layout the record lacks comes from the last good copy too.
        {"levels out of range", record({{"MaxLevel", 41}, {"LastLevel", -1}}), 9, 8, "PS3", {"Start:9"}, 2, 3,
         backup},
        {"wrong kinds without a last good copy",
         record({{"MaxLevel", "7"}, {"LastLevel", true}, {"ControllerType", 3}}), 0, 0, "", {}, -2, -2},
        {"levels out of range without a last good copy", record({{"MaxLevel", 41}, {"LastLevel", -1}}), 0, 0, "",
         {}, -2, -2},
        {"whole doubles read as levels", record({{"MaxLevel", 4.0}, {"LastLevel", 4.5}}), 4, 0, "", {}, -2, -2},
        {"unknown layout", record({{"MaxLevel", 3}, {"ControllerType", "Gamecube"}}), 3, 0, "", {}, -2, -2},
        {"layout without movement binding",
         record({{"ControllerType", "Xbox"}, {"Buttons", buttons({})}}), 0, 0, "Xbox", {}, 0, 1},
        {"movement of the wrong kind",
         record({{"ControllerType", "Xbox"},
                 {"MovementStick", movementText(binding("Move", true, axisRecord("Single", 2, -1), 0))}}),
         0, 0, "Xbox", {}, 0, 1},
        {"movement text that is not serialized", record({{"ControllerType", "Ouya"}, {"MovementStick", "{oops"}}), 0,
         0, "Ouya", {}, 0, 1},
        {"buttons not a list", record({{"ControllerType", "PS3"}, {"Buttons", 12}, {"MovementStick", goodMove}}), 0,
         0, "PS3", {}, 2, 3},
        {"bad bindings fall back to the layout or are left out",
         record({{"ControllerType", "PS3"},
                 {"Buttons", buttons({binding("Start", false, nullptr, 9), binding("Select", false, nullptr, 500),
                                      binding("Jump!", false, nullptr, 1), binding("ButtonDown", "yes", nullptr, 2),
                                      binding("LeftTrigger", true, nullptr, 0),
                                      binding("RightTrigger", true, axisRecord("Triple", 1, 2), 0),
                                      binding("LeftAxis", true, axisRecord("Single", 40, -1), 0),
                                      binding("RightAxis", true, axisRecord("Single", 4, -1), 0), 17})},
                 {"MovementStick", goodMove}}),
         0, 0, "PS3",
         {"Start:9", "Select:0", "ButtonDown:14", "LeftTrigger:8", "RightTrigger:9", "LeftAxis:1", "RightAxis:axis4"},
         2, 3},
        {"truncated file keeps the keys before the cut", full.substr(0, full.find("ControllerType") + 5), 7, 6, "", {},
         -2, -2},
        {"not a record at all", "garbage", 0, 0, "", {}, -2, -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        storage->texts = {{"Level", c.text}};
        storage->lastGood.clear();
        storage->damaged.clear();
        if (!c.backup.empty()) storage->lastGood["Level"] = c.backup;
        auto save = restart();
        EXPECT_EQ(save->MaxLevel, c.maxLevel);
        EXPECT_EQ(save->LastLevel, c.lastLevel);
        EXPECT_EQ(save->ControllerType, c.controllerType);
        std::vector<std::string> got;
        for (const auto& b : *save->Buttons) got.push_back(describe(*b));
        EXPECT_EQ(got, c.buttons);
        if (c.moveX == -2) {
            EXPECT_EQ(save->MovementStick, nullptr);
        } else {
            ASSERT_TRUE(save->MovementStick && save->MovementStick->AxisInfo);
            EXPECT_TRUE(save->MovementStick->isValidMovement());
            EXPECT_EQ(save->MovementStick->AxisInfo->AxisX, c.moveX);
            EXPECT_EQ(save->MovementStick->AxisInfo->AxisY, c.moveY);
        }
        // A later save writes a sound record again, and leaves a sound last good copy alone;
        // a record with a value that cannot be used was set aside first.
        const bool damaged = platform::SharedObject::getLocal("Level")->wasDamaged();
        save->Save();
        EXPECT_EQ(save->saveError(), "");
        if (!c.backup.empty()) {
            EXPECT_TRUE(damaged);
            EXPECT_EQ(storage->lastGood["Level"], c.backup);
        }
        if (damaged) {
            EXPECT_EQ(storage->damaged["Level"], std::vector<std::string>{c.text});
        }
        platform::SharedObject::setStorage(storage);
        EXPECT_FALSE(platform::SharedObject::getLocal("Level")->wasDamaged());
    }
}

// A record whose checksum is right but whose progress cannot be used: the progress
// comes from the last good copy, which no save replaces with the bad record.
TEST_F(SavedRecord, AnUnusableValueNeverCostsTheLastGoodCopy) {
    const std::string good = platform::SharedObject::withChecksum(record({{"MaxLevel", 12}, {"LastLevel", 12}}));
    const std::vector<std::pair<const char*, SerialValue>> bad = {
        {"NaN", std::nan("")}, {"negative", -3}, {"above the level count", 41}, {"a text", "12"},
        {"a flag", true},      {"a list", platform::SerialArray{12}},          {"a fraction", 11.5},
    };
    for (const auto& [what, value] : bad) {
        SCOPED_TRACE(what);
        const std::string text =
            platform::SharedObject::withChecksum(record({{"MaxLevel", value}, {"LastLevel", 12}}));
        storage->texts = {{"Level", text}};
        storage->lastGood = {{"Level", good}};
        storage->damaged.clear();
        traces.clear();
        auto save = restart();
        EXPECT_EQ(save->MaxLevel, 12);
        EXPECT_EQ(save->LastLevel, 12);
        EXPECT_NE(save->loadProblem().find("\"MaxLevel\" is not a level number"), std::string::npos)
            << save->loadProblem();
        EXPECT_EQ(storage->damaged["Level"], std::vector<std::string>{text});
        // Two saves: the second makes the first the last good copy; neither makes the bad one.
        save->Save();
        EXPECT_EQ(storage->lastGood["Level"], good);
        save->MaxLevel = save->LastLevel = 13;
        save->Save();
        EXPECT_EQ(restart()->MaxLevel, 13);
        storage->texts.erase("Level");
        EXPECT_EQ(restart()->MaxLevel, 12);
    }
}

// Another run leaves a record whose checksum is right but whose progress cannot be used:
// the merge keeps this run's progress, the record is set aside, and the last good copy
// stays one this run knew to be sound, so that a record damaged later still starts from
// real progress.
TEST_F(SavedRecord, AnotherRunsUnusableRecordNeverBecomesTheLastGoodCopy) {
    const std::vector<std::pair<const char*, SerialValue>> bad = {
        {"above the level count", 41}, {"negative", -1}, {"NaN", std::nan("")}, {"a word", "forty"}};
    for (const auto& [what, value] : bad) {
        SCOPED_TRACE(what);
        storage->texts.clear();
        storage->lastGood.clear();
        storage->damaged.clear();
        auto save = restart();
        save->MaxLevel = save->LastLevel = 5;
        save->Save();
        const std::string sound = storage->texts["Level"];
        const std::string theirs =
            platform::SharedObject::withChecksum(record({{"MaxLevel", value}, {"LastLevel", 5}}));
        storage->texts["Level"] = theirs;
        save->MaxLevel = save->LastLevel = 6;
        save->Save();
        EXPECT_EQ(save->saveError(), "");
        EXPECT_EQ(storage->lastGood["Level"], sound);
        EXPECT_EQ(storage->damaged["Level"], std::vector<std::string>{theirs});
        EXPECT_EQ(restart()->MaxLevel, 6);
        storage->texts["Level"] = "garbage";
        auto later = restart();
        EXPECT_EQ(later->MaxLevel, 5);
        EXPECT_EQ(later->loadNotice(), "Saved progress was damaged: restored from the last good copy.");
    }
}

// A record whose checksum is right but that lacks a key every save writes, or gives a key
// more than once, was written by something else. Found at the start, or saved by another
// copy while this one was paused, it costs no progress: what it lacks comes from the last
// good copy (or this copy's own values), the player is told, and it is set aside, never
// the last good copy.
TEST_F(SavedRecord, ARecordWithoutAKeyEverySaveWritesCostsNoProgress) {
    const std::string good = saved(5, 5);
    const auto checked = [](std::vector<std::pair<std::string, SerialValue>> keys) {
        return platform::SharedObject::withChecksum(record(keys));
    };
    std::vector<std::pair<std::string, SerialValue>> maxLevelFirst = sixKeys(2, 3);
    maxLevelFirst.insert(maxLevelFirst.begin(), {"MaxLevel", 40});
    const char* restored = "Saved progress was damaged: restored from the last good copy.";
    const std::string maxLevelMissing = "\"MaxLevel\" is missing";
    const std::string maxLevelTwice = "the key \"MaxLevel\" more than once";
    struct Shape {
        const char* what;
        std::string text;
        // Afterwards, in this run, and read again from the files it leaves.
        int maxLevel, lastLevel;
        // What the log says of it, and what the player is told when it is found at the start.
        std::string logged;
        std::string notice = {};
    };
    std::string sixThenMaxLevel = record(sixKeys(7, 3));
    sixThenMaxLevel.insert(sixThenMaxLevel.size() - 1, "y10:Max%4Cevelz");
    const std::vector<Shape> shapes = {
        {"every key but MaxLevel",
         checked({{"LastLevel", 3},
                  {"Scores", platform::SerialArray{}},
                  {"ControllerType", ""},
                  {"Buttons", buttons({})},
                  {"MovementStick", movementText(SerialValue())}}),
         5, 3, maxLevelMissing, restored},
        {"only LastLevel", checked({{"LastLevel", 3}}), 5, 3, maxLevelMissing, restored},
        {"no keys", checked({}), 5, 5, maxLevelMissing, restored},
        {"only keys the game does not know", checked({{"Future", "kept"}}), 5, 5, maxLevelMissing, restored},
        // Neither MaxLevel is used; the LastLevel read keeps the level resumed open.
        {"the six keys, then MaxLevel again and lower", saved(9, 9, {{"MaxLevel", 2}}), 9, 9, maxLevelTwice,
         restored},
        {"MaxLevel, then the six keys with MaxLevel lower", checked(maxLevelFirst), 5, 3, maxLevelTwice, restored},
        {"MaxLevel given twice alike", saved(7, 3, {{"MaxLevel", 7}}), 5, 3, maxLevelTwice, restored},
        {"MaxLevel given again spelled with escapes", platform::SharedObject::withChecksum(sixThenMaxLevel), 5, 3,
         maxLevelTwice, restored},
        {"LastLevel given twice", saved(8, 3, {{"LastLevel", 3}}), 8, 5, "the key \"LastLevel\" more than once",
         restored},
        {"every key given twice", saved(7, 3, sixKeys(7, 3)), 5, 5, "the keys \"MaxLevel\", \"LastLevel\", \"Scores\" and 3 others more than once",
         restored},
        // Progress is whole: nothing to tell the player, as for keys past what the game carries.
        {"a key the game does not know given twice", saved(6, 3, {{"Future", 1}, {"Future", 1}}), 6, 3,
         "the key \"Future\" more than once", ""},
    };
    JoyStickConfig ps3;
    ps3.SetPS3Buttons();
    ps3.ControllerType = "PS3";
    for (const bool atStart : {true, false}) {
        for (const Shape& shape : shapes) {
            SCOPED_TRACE(std::string(atStart ? "found at the start: " : "saved by the other copy: ") + shape.what);
            storage->texts.clear();
            storage->lastGood.clear();
            storage->damaged.clear();
            traces.clear();
            std::unique_ptr<SaveData> save;
            if (atStart) {
                storage->texts["Level"] = shape.text;
                storage->lastGood["Level"] = good;
                save = restart();
                EXPECT_EQ(save->loadNotice(), shape.notice);
            } else {
                storage->texts["Level"] = good;
                save = restart();
                storage->texts["Level"] = shape.text;
                save->storeBindings(ps3);
            }
            save->Save();
            EXPECT_EQ(save->saveError(), "");
            EXPECT_EQ(save->saveNotice(), atStart ? "" : SaveData::OtherCopyDamagedNotice);
            EXPECT_EQ(save->MaxLevel, shape.maxLevel);
            EXPECT_EQ(save->LastLevel, shape.lastLevel);
            EXPECT_TRUE(std::any_of(traces.begin(), traces.end(), [&shape](const std::string& line) {
                return line.find(shape.logged) != std::string::npos;
            })) << ::testing::PrintToString(traces);
            // A key given more than once is not said to be missing.
            if (shape.logged != maxLevelMissing) {
                EXPECT_FALSE(std::any_of(traces.begin(), traces.end(), [](const std::string& line) {
                    return line.find("is missing") != std::string::npos;
                })) << ::testing::PrintToString(traces);
            }
            EXPECT_EQ(storage->damaged["Level"], std::vector<std::string>{shape.text});
            EXPECT_EQ(storage->lastGood["Level"], good);
            // What was saved reads back as this run left it, and gives no key twice.
            auto again = restart();
            EXPECT_EQ(again->MaxLevel, shape.maxLevel);
            EXPECT_EQ(again->LastLevel, shape.lastLevel);
            EXPECT_EQ(again->loadProblem(), "");
            storage->texts["Level"] = "garbage";
            EXPECT_EQ(restart()->MaxLevel, 5);
        }
    }
}

// A save replaces the last good copy only after reading it, even when the record read
// fine and the copy was never needed: one that is damaged or holds a value that cannot
// be used is set aside first, and the record before the save takes its place.
TEST_F(SavedRecord, TheLastGoodCopyInPlaceIsCheckedBeforeItIsReplaced) {
    const std::vector<std::pair<const char*, std::string>> copies = {
        {"checksum does not match", record({{"MaxLevel", 9}}) + "\ncrc32 00000000\n"},
        {"a level out of range", platform::SharedObject::withChecksum(record({{"MaxLevel", 41}}))},
        {"a key given twice", saved(9, 9, {{"MaxLevel", 9}})},
    };
    for (const auto& [what, copy] : copies) {
        SCOPED_TRACE(what);
        storage->texts.clear();
        storage->damaged.clear();
        auto first = restart();
        first->MaxLevel = first->LastLevel = 3;
        first->Save();
        const std::string sound = storage->texts["Level"];
        storage->lastGood["Level"] = copy;
        auto save = restart();
        EXPECT_EQ(save->loadNotice(), "");
        save->MaxLevel = save->LastLevel = 4;
        save->Save();
        EXPECT_EQ(save->saveError(), "");
        EXPECT_EQ(storage->damaged["Level"], std::vector<std::string>{copy});
        EXPECT_EQ(storage->lastGood["Level"], sound);
    }
}

// What the player is told about saved progress that did not read cleanly says what came
// of it: restored from the last good copy, partly lost, or all lost (a fresh start).
TEST_F(SavedRecord, TheLoadNoticeSaysWhatCouldBeRestored) {
    const auto checked = [](const std::vector<std::pair<std::string, SerialValue>>& keys) {
        return platform::SharedObject::withChecksum(record(keys));
    };
    const std::string good = saved(6, 5);
    std::string cut = record({{"MaxLevel", 3}, {"LastLevel", 2}});
    cut.resize(cut.size() - 4);
    const char* restored = "Saved progress was damaged: restored from the last good copy.";
    const char* partly = "Saved progress was damaged: some of it could not be restored.";
    const char* afresh = "Saved progress was damaged and could not be restored: starting afresh.";
    const std::string withoutMaxLevel = checked({{"LastLevel", 5},
                                                  {"Scores", platform::SerialArray{}},
                                                  {"ControllerType", ""},
                                                  {"Buttons", buttons({})},
                                                  {"MovementStick", movementText(SerialValue())}});
    struct Case {
        const char* what;
        std::optional<std::string> text, copy;
        int maxLevel;
        std::string notice;
        // The record is there, but this user may not open it.
        bool denied = false;
    };
    const std::vector<Case> cases = {
        {"damaged, the copy sound", "garbage", good, 6, restored},
        {"a value unusable, the copy sound", checked({{"MaxLevel", 41}, {"LastLevel", 3}}), good, 6, restored},
        {"missing, the copy sound", std::nullopt, good, 6,
         "Saved progress was missing: restored from the last good copy."},
        {"cut short, no copy", cut, std::nullopt, 3, partly},
        // MaxLevel lost, LastLevel not: the level resumed is open.
        {"a value unusable, no copy", checked({{"MaxLevel", 41}, {"LastLevel", 3}}), std::nullopt, 3, partly},
        {"damaged, a value of the copy unusable", "garbage", checked({{"MaxLevel", 41}, {"LastLevel", 5}}), 5,
         partly},
        {"damaged, no copy", "garbage", std::nullopt, 0, afresh},
        {"every value unusable, no copy", checked({{"MaxLevel", 41}, {"LastLevel", -1}}), std::nullopt, 0, afresh},
        {"missing, the copy damaged", std::nullopt, "garbage", 0,
         "Saved progress was missing and could not be restored: starting afresh."},
        // Neither value of a key given twice is used.
        {"a key given twice, no copy", saved(7, 3, {{"MaxLevel", 7}}), std::nullopt, 3, partly},
        {"damaged, the copy gives a key twice", "garbage", saved(6, 5, {{"MaxLevel", 6}}), 5, partly},
        {"sound", saved(3, 3), good, 3, ""},
        {"not ours to open, the copy sound", saved(9, 9), good, 6, SaveData::AccessDeniedRestoredNotice, true},
        {"not ours to open, the copy without MaxLevel", saved(9, 9), withoutMaxLevel, 5,
         SaveData::AccessDeniedLevelsFromResumedNotice, true},
        {"not ours to open, the copy gives MaxLevel twice", saved(9, 9), saved(6, 5, {{"MaxLevel", 6}}), 5,
         SaveData::AccessDeniedLevelsFromResumedNotice, true},
        {"not ours to open, no level of the copy usable", saved(9, 9), checked({{"MaxLevel", 41}, {"LastLevel", -1}}),
         0, SaveData::AccessDeniedPartlyRestoredNotice, true},
        {"not ours to open, no copy", saved(9, 9), std::nullopt, 0, SaveData::AccessDeniedNotice, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storage->texts.clear();
        storage->lastGood.clear();
        if (c.text) storage->texts["Level"] = *c.text;
        if (c.copy) storage->lastGood["Level"] = *c.copy;
        if (c.denied) storage->denyReads = "Permission denied";
        auto save = restart();
        storage->denyReads.reset();
        EXPECT_EQ(save->MaxLevel, c.maxLevel);
        EXPECT_EQ(save->loadNotice(), c.notice);
        // What the log says the record holds, it holds: never the record this user may not open.
        if (c.denied) {
            EXPECT_EQ(save->loadProblem().find("The stored record \"Level\" holds"), std::string::npos)
                << save->loadProblem();
        }
    }
}

// A save refused while another run holds the lock stays pending: it is tried again every
// second without waiting for the lock (no step is held up), also when the player wins
// again meanwhile, and stored as soon as the lock is free.
TEST_F(SavedRecord, ASaveRefusedForAHeldLockIsStoredOnceTheLockIsFree) {
    using platform::LockWait;
    auto save = restart();
    save->MaxLevel = save->LastLevel = 1;
    save->Save();
    EXPECT_EQ(storage->lockWaits.back(), LockWait::Short);
    const std::string wonOne = storage->texts["Level"];
    storage->lockHeld = true;
    save->MaxLevel = save->LastLevel = 2;
    save->Save();
    EXPECT_TRUE(save->savePending());
    EXPECT_EQ(save->saveNotice(), SaveData::SaveWaitingNotice);
    EXPECT_EQ(storage->texts["Level"], wonOne);

    storage->lockWaits.clear();
    for (int step = 1; step < SaveData::RetrySteps; ++step) EXPECT_FALSE(save->stepPendingSave());
    EXPECT_TRUE(storage->lockWaits.empty());
    EXPECT_FALSE(save->stepPendingSave());
    EXPECT_EQ(storage->lockWaits, std::vector<LockWait>{LockWait::None});
    save->MaxLevel = save->LastLevel = 3;
    save->Save();
    EXPECT_EQ(storage->lockWaits.back(), LockWait::None);

    storage->lockHeld = false;
    int steps = 1;
    while (!save->stepPendingSave()) ASSERT_LT(++steps, SaveData::RetrySteps + 1);
    EXPECT_FALSE(save->savePending());
    EXPECT_EQ(save->saveNotice(), "");
    for (LockWait wait : storage->lockWaits) EXPECT_EQ(wait, LockWait::None);
    EXPECT_EQ(restart()->MaxLevel, 3);
}

// As the game ends, a pending save is tried once more with the short wait for the lock:
// stored when the lock is free, logged when it is not; nothing is tried when nothing is
// pending.
TEST_F(SavedRecord, APendingSaveIsTriedOnceMoreAsTheGameEnds) {
    using platform::LockWait;
    for (const bool freed : {true, false}) {
        SCOPED_TRACE(freed ? "the lock freed" : "the lock still held");
        storage = std::make_shared<platform::MemorySharedObjectStorage>();
        auto save = restart();
        save->MaxLevel = save->LastLevel = 1;
        save->Save();
        storage->lockHeld = true;
        save->MaxLevel = save->LastLevel = 2;
        save->Save();
        storage->lockHeld = !freed;
        storage->lockWaits.clear();
        traces.clear();
        save->savePendingBeforeExit();
        EXPECT_EQ(storage->lockWaits, std::vector<LockWait>{LockWait::Short});
        ASSERT_FALSE(traces.empty());
        const char* logged = freed ? "was saved as the game ended" : "could not be saved before the game ended";
        EXPECT_NE(traces.back().find(logged), std::string::npos) << traces.back();
        EXPECT_EQ(restart()->MaxLevel, freed ? 2 : 1);
    }
    storage->lockWaits.clear();
    restart()->savePendingBeforeExit();
    EXPECT_TRUE(storage->lockWaits.size() == 1u); // the read at the start only
}

// A save whose write failed is tried again later and later (a disk that stays full is
// not written to every second), and logged once while it fails the same way.
TEST_F(SavedRecord, AFailedWriteIsTriedAgainLessAndLessOften) {
    auto save = restart();
    storage->failWrites = "disk full";
    traces.clear();
    save->MaxLevel = save->LastLevel = 1;
    save->Save();
    EXPECT_TRUE(save->savePending());
    EXPECT_EQ(save->saveNotice(), SaveData::SaveRetryingNotice);
    storage->lockWaits.clear();
    std::vector<int> pauses;
    for (int since = 1; pauses.size() < 7; ++since) {
        save->stepPendingSave();
        if (storage->lockWaits.size() > pauses.size()) {
            pauses.push_back(since);
            since = 0;
        }
    }
    EXPECT_EQ(pauses, (std::vector<int>{30, 60, 120, 240, 480, 960, 960}));
    EXPECT_EQ(std::count_if(traces.begin(), traces.end(),
                            [](const std::string& line) { return line.find("disk full") != std::string::npos; }),
              1);
    storage->failWrites.reset();
    for (int step = 0; step < SaveData::MaxRetrySteps && save->savePending(); ++step) save->stepPendingSave();
    EXPECT_FALSE(save->savePending());
    EXPECT_EQ(restart()->MaxLevel, 1);
}

// With the record gone and its last good copy there, play goes on from the copy, and
// says so; with both gone the game starts afresh.
TEST_F(SavedRecord, AMissingRecordStartsFromTheLastGoodCopy) {
    const std::string good = saved(6, 5);
    storage->lastGood = {{"Level", good}};
    auto save = restart();
    EXPECT_EQ(save->MaxLevel, 6);
    EXPECT_EQ(save->LastLevel, 5);
    EXPECT_NE(save->loadProblem().find("\"Level\" is missing"), std::string::npos) << save->loadProblem();
    EXPECT_NE(save->loadProblem().find("Started from the last good copy"), std::string::npos);
    save->Save();
    EXPECT_EQ(storage->lastGood["Level"], good);
    EXPECT_EQ(restart()->MaxLevel, 6);

    storage->texts.clear();
    storage->lastGood.clear();
    traces.clear();
    save = restart();
    EXPECT_EQ(save->MaxLevel, 0);
    EXPECT_EQ(save->loadProblem(), "");
    EXPECT_TRUE(traces.empty());
}

TEST_F(SavedRecord, DamagedTextIsSetAsideBeforeItCanBeOverwritten) {
    std::string text = record({{"MaxLevel", 3}, {"LastLevel", 2}});
    text.resize(text.size() - 4);
    storage->texts = {{"Level", text}};
    auto save = restart();
    EXPECT_EQ(save->MaxLevel, 3);
    EXPECT_EQ(save->LastLevel, 0);
    EXPECT_EQ(storage->damaged["Level"], std::vector<std::string>{text});
}

// Two runs of the game on one record: each saves what it changed, progress never goes
// down, and what the other run saved shows in this one after its save.
TEST_F(SavedRecord, TwoRunsOnOneRecordMerge) {
    JoyStickConfig ps3;
    ps3.SetPS3Buttons();
    ps3.ControllerType = "PS3";
    struct Case {
        const char* what;
        // What the other run changes before it saves; or, when `planted` is set, the
        // record it leaves in its place.
        std::function<void(SaveData& other)> other;
        std::function<void(SaveData& self)> self;
        int maxLevel, lastLevel;
        std::string layout;
        std::string planted = {};
    };
    const std::vector<Case> cases = {
        {"the other run wins, this one saves its bindings",
         [](SaveData& o) { o.MaxLevel = o.LastLevel = 5; }, [&](SaveData& s) { s.storeBindings(ps3); }, 5, 5, "PS3"},
        {"both win", [](SaveData& o) { o.MaxLevel = o.LastLevel = 5; },
         [](SaveData& s) { s.MaxLevel = s.LastLevel = 4; }, 5, 4, ""},
        {"the other run saves bindings, this one wins", [&](SaveData& o) { o.storeBindings(ps3); },
         [](SaveData& s) { s.MaxLevel = s.LastLevel = 4; }, 4, 4, "PS3"},
        {"the other run writes lower progress", [](SaveData& o) { o.MaxLevel = o.LastLevel = 1; },
         [](SaveData&) {}, 3, 1, ""},
        {"the other run stores values this game cannot use", nullptr, [](SaveData&) {}, 3, 3, "",
         platform::SharedObject::withChecksum(record({{"MaxLevel", "9"},
                                                     {"LastLevel", 77},
                                                     {"Scores", 1},
                                                     {"ControllerType", "Gamecube"},
                                                     {"Future", "kept"}}))},
        {"the other run's record is damaged", nullptr, [](SaveData& s) { s.LastLevel = 2; }, 3, 2, "", "garbage"},
        // Its LastLevel taken, its MaxLevel lost: the level resumed is open.
        {"the other run's record lacks MaxLevel", nullptr, [](SaveData&) {}, 7, 7, "",
         platform::SharedObject::withChecksum(record({{"LastLevel", 7}, {"Future", "kept"}}))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storage->texts.clear();
        storage->lastGood.clear();
        storage->damaged.clear();
        {
            auto first = restart();
            first->MaxLevel = first->LastLevel = 3;
            first->Save();
        }
        auto self = restart();
        const std::string ownText = storage->texts["Level"];
        if (c.planted.empty()) {
            auto other = restart();
            c.other(*other);
            other->SavedInfo->set("Future", "kept");
            other->Save();
        } else {
            storage->texts["Level"] = c.planted;
        }
        const std::string otherText = storage->texts["Level"];
        c.self(*self);
        self->Save();
        EXPECT_EQ(self->saveError(), "");
        const auto later = restart();
        for (const SaveData* run : {self.get(), later.get()}) {
            EXPECT_EQ(run->MaxLevel, c.maxLevel);
            EXPECT_EQ(run->LastLevel, c.lastLevel);
            EXPECT_EQ(run->ControllerType, c.layout);
        }
        EXPECT_EQ(later->loadProblem(), "");
        // A record the other run left damaged or with values this game cannot use is set
        // aside, and the last good copy is the record this run read.
        if (c.planted.empty()) {
            EXPECT_EQ(storage->lastGood["Level"], otherText);
        } else {
            EXPECT_EQ(storage->lastGood["Level"], ownText);
            EXPECT_EQ(storage->damaged["Level"], std::vector<std::string>{otherText});
        }
        // Keys this game does not know, stored by the other run, are carried on.
        EXPECT_EQ(platform::SharedObject::getLocal("Level")->has("Future"), otherText != "garbage");
    }
}

// A record this user may not open (left by a run as another user) is someone else's, not
// damage: it stays where it is, is never overwritten nor set aside, and the player is told
// what came of it: started from the last good copy, or from nothing.
TEST_F(SavedRecord, ARecordThisUserCannotOpenIsLeftAlone) {
    const std::string theirs = saved(9, 9);
    for (const bool copy : {true, false}) {
        SCOPED_TRACE(copy ? "beside a last good copy" : "alone");
        storage->texts = {{"Level", theirs}};
        storage->lastGood.clear();
        if (copy) storage->lastGood["Level"] = saved(4, 4);
        storage->denyReads = "Permission denied";
        for (int run = 0; run < 3; ++run) {
            auto save = restart();
            EXPECT_EQ(save->MaxLevel, copy ? 4 : 0);
            EXPECT_EQ(save->loadNotice(), copy ? SaveData::AccessDeniedRestoredNotice : SaveData::AccessDeniedNotice);
            const char* said = copy ? "it is left as it is, and progress there cannot be saved in this run. "
                                      "Started from the last good copy"
                                    : "progress there can be neither read nor saved in this run";
            EXPECT_NE(save->loadProblem().find(said), std::string::npos) << save->loadProblem();
            save->MaxLevel = 5;
            save->Save();
            EXPECT_NE(save->saveError(), "");
            // Refused for the whole run: not tried again.
            EXPECT_FALSE(save->savePending());
            EXPECT_EQ(save->saveNotice(), SaveData::SaveFailedNotice);
        }
        EXPECT_EQ(storage->texts["Level"], theirs);
        EXPECT_TRUE(storage->damaged["Level"].empty());
        storage->denyReads.reset();
        EXPECT_EQ(restart()->MaxLevel, 9);
    }
}

// Never a record that reading would refuse: a save that would be too large to read back is
// refused and the files stay as they were.
TEST_F(SavedRecord, ARecordTooLargeToReadBackIsNeverWritten) {
    const std::vector<std::tuple<const char*, std::function<void(platform::SharedObject&)>, const char*>> cases = {
        // Escaped, each '/' takes three characters.
        {"text past the limit",
         [](auto& record) { record.set("Notes", std::string(platform::SharedObject::MaxRecordBytes / 3 + 1, '/')); },
         "more than the 4 MB a start reads back"},
        // A string written again is a short reference, read back as a whole copy.
        {"decoded values past the limit",
         [](auto& record) {
             for (int k = 0; k < 200; ++k) record.set("Note" + std::to_string(k), std::string(30000, 'x'));
         },
         "would not read back"},
    };
    for (const auto& [what, grow, reported] : cases) {
        SCOPED_TRACE(what);
        storage->texts.clear();
        storage->lastGood.clear();
        auto save = restart();
        save->MaxLevel = 3;
        save->Save();
        save->Save();
        const auto before = std::make_pair(storage->texts, storage->lastGood);
        grow(*save->SavedInfo);
        save->MaxLevel = 4;
        save->Save();
        EXPECT_NE(save->saveError().find(reported), std::string::npos) << save->saveError();
        EXPECT_EQ(std::make_pair(storage->texts, storage->lastGood), before);
        EXPECT_EQ(restart()->MaxLevel, 3);
    }
}

// Keys the game does not know are carried along within bounds; a record with more keeps
// its progress, is kept aside whole, and starts in no time (work bounded, not timed here).
TEST_F(SavedRecord, KeysTheGameDoesNotKnowAreCarriedWithinBounds) {
    const auto stored = [this](const std::vector<std::pair<std::string, SerialValue>>& keys) {
        storage->texts = {{"Level", platform::SharedObject::withChecksum(record(keys))}};
        storage->damaged.clear();
        traces.clear();
    };
    std::vector<std::pair<std::string, SerialValue>> carried = sixKeys(6, 6);
    carried.insert(carried.begin(), {"Future", "kept"});
    carried.emplace_back("Later", platform::SerialArray{1, 2});
    // Names inside a value are the later version's own: carried as they were, even one
    // given twice, and no fault of the record.
    const SerialValue nested = platform::SerialObject{{{"a", 1}, {"a", 2}}};
    carried.emplace_back("Nested", nested);
    stored(carried);
    restart()->Save();
    auto save = restart();
    EXPECT_EQ(save->MaxLevel, 6);
    EXPECT_TRUE(save->SavedInfo->has("Future") && save->SavedInfo->has("Later"));
    ASSERT_TRUE(save->SavedInfo->has("Nested"));
    EXPECT_EQ(*save->SavedInfo->get("Nested"), nested);
    EXPECT_EQ(save->loadProblem(), "");

    std::vector<std::pair<std::string, SerialValue>> many;
    for (int k = 0; k < 20000; ++k) many.emplace_back("key" + std::to_string(k), k);
    for (auto& key : sixKeys(7, 7)) many.push_back(std::move(key));
    const std::vector<std::pair<const char*, std::vector<std::pair<std::string, SerialValue>>>> cases = {
        {"twenty thousand keys", many},
        {"a value too large to carry (reserved characters, stored unescaped)", {}},
    };
    for (const auto& [what, keys] : cases) {
        SCOPED_TRACE(what);
        if (keys.empty()) {
            // 1.5 MB of '/' that reading accepts unescaped and writing would escape.
            const std::string slashes(1500000, '/');
            const std::string six = record(sixKeys(7, 7));
            storage->texts = {{"Level", platform::SharedObject::withChecksum(
                                            "ay5:Notesy" + std::to_string(slashes.size()) + ":" + slashes +
                                            six.substr(1))}};
            storage->damaged.clear();
        } else {
            stored(keys);
        }
        const std::string text = storage->texts["Level"];
        save = restart();
        EXPECT_EQ(save->MaxLevel, 7);
        EXPECT_LE(save->SavedInfo->data().size(), 6 + SaveData::MaxOtherKeys);
        EXPECT_NE(save->loadProblem().find("keys the game does not know"), std::string::npos) << save->loadProblem();
        EXPECT_EQ(save->loadNotice(), "");
        EXPECT_EQ(storage->damaged["Level"], std::vector<std::string>{text});
        save->Save();
        save->Save();
        EXPECT_EQ(save->saveError(), "");
        EXPECT_LT(storage->texts["Level"].size(), 2 * SaveData::MaxOtherBytes);
        EXPECT_EQ(restart()->MaxLevel, 7);
        EXPECT_EQ(restart()->loadProblem(), "");
    }
}

// The log shows long stored texts cut short.
TEST_F(SavedRecord, TheLogCutsLongStoredTexts) {
    const std::string name(200000, 'B');
    storage->texts = {{"Level", record({{"ControllerType", "PS3"},
                                        {"Buttons", buttons({binding(name, false, nullptr, 500)})}})}};
    auto save = restart();
    EXPECT_NE(save->loadProblem().find("BBBB... (200000 bytes)"), std::string::npos);
    for (const std::string& line : traces) EXPECT_LT(line.size(), 1000u);
}

TEST(SavedRecordFile, FlushReplacesTheFileWhole) {
    const testrig::ScratchFolder scratch;
    const std::filesystem::path& folder = scratch.path;
    auto storage = std::make_shared<platform::FileSharedObjectStorage>(folder.string());
    platform::SharedObject::setStorage(storage);
    SaveData save;
    save.Load();
    save.MaxLevel = 12;
    save.Save();
    save.MaxLevel = 13;
    save.Save();
    EXPECT_FALSE(std::filesystem::exists(storage->pathOf("Level") + ".tmp"));
    platform::SharedObject::setStorage(storage);
    SaveData again;
    again.Load();
    EXPECT_EQ(again.MaxLevel, 13);
    EXPECT_EQ(again.loadProblem(), "");
    // The save before the last one is the last good copy.
    std::filesystem::rename(storage->pathOf("Level", platform::SharedObjectStorage::Copy::LastGood),
                            storage->pathOf("Level"));
    platform::SharedObject::setStorage(storage);
    again.Load();
    EXPECT_EQ(again.MaxLevel, 12);

    // Something that is not a file in its place, or a file over the size limit: moved
    // aside whole, and saving goes on from the last good copy.
    using Copy = platform::SharedObjectStorage::Copy;
    again.Save();
    const std::string current = storage->pathOf("Level");
    std::filesystem::remove(current);
    std::filesystem::create_directory(current);
    std::ofstream(current + "/kept") << "kept";
    platform::SharedObject::setStorage(storage);
    SaveData blocked;
    blocked.Load();
    EXPECT_NE(blocked.loadProblem().find("is a folder"), std::string::npos) << blocked.loadProblem();
    EXPECT_EQ(blocked.MaxLevel, 12);
    EXPECT_TRUE(std::filesystem::exists(folder / "Level.dat.damaged.1/kept"));
    blocked.Save();
    EXPECT_EQ(blocked.saveError(), "");

    std::filesystem::resize_file(current, platform::FileSharedObjectStorage::MaxFileBytes + 1);
    platform::SharedObject::setStorage(storage);
    SaveData large;
    large.Load();
    EXPECT_NE(large.loadProblem().find("is larger than 4 MB"), std::string::npos) << large.loadProblem();
    EXPECT_EQ(storage->pathOf("Level", Copy::Damaged), (folder / "Level.dat.damaged.2").string());
    EXPECT_EQ(std::filesystem::file_size(folder / "Level.dat.damaged.2"), platform::FileSharedObjectStorage::MaxFileBytes + 1);
    large.MaxLevel = 14;
    large.Save();
    EXPECT_EQ(large.saveError(), "");
    platform::SharedObject::setStorage(storage);
    SaveData after;
    after.Load();
    EXPECT_EQ(after.MaxLevel, 14);
    EXPECT_EQ(after.loadProblem(), "");

    // A folder that cannot be written: the flush fails, the game goes on.
    platform::SharedObject::setStorage(std::make_shared<platform::FileSharedObjectStorage>((folder / "no/such").string()));
    SaveData lost;
    lost.Load();
    lost.MaxLevel = 1;
    EXPECT_NO_THROW(lost.Save());
    EXPECT_NE(lost.saveError(), "");
    EXPECT_FALSE(platform::SharedObject::getLocal("Level")->flush());
    platform::SharedObject::setStorage(nullptr);
}

// Whatever has the temporary file's name is replaced, never written through: a link
// to a file elsewhere, a link to nowhere, a stale file of a killed save; a folder there
// is moved aside whole, and not as a damaged record (it would push one out).
TEST(SavedRecordFile, TheTemporaryFileIsMadeAnew) {
    namespace fs = std::filesystem;
    const testrig::ScratchFolder scratch;
    const fs::path& root = scratch.path;
    fs::create_directories(root / "saves");
    const fs::path outside = root / "precious.txt";
    std::ofstream(outside) << "precious";
    auto storage = std::make_shared<platform::FileSharedObjectStorage>((root / "saves").string());
    const fs::path temporary = storage->pathOf("Level") + ".tmp";
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"link to a file", [&] { fs::create_symlink(outside, temporary); }},
        {"link to nowhere", [&] { fs::create_symlink(root / "made.txt", temporary); }},
        {"stale file", [&] { std::ofstream(temporary) << "left by a killed save, longer than the record"; }},
        {"folder with files in it",
         [&] {
             fs::create_directories(temporary / "inner");
             std::ofstream(temporary / "inner" / "kept") << "kept";
         }},
    };
    int level = 0;
    for (const auto& [what, plant] : cases) {
        SCOPED_TRACE(what);
        plant();
        platform::SharedObject::setStorage(storage);
        SaveData save;
        save.Load();
        save.MaxLevel = ++level;
        save.Save();
        EXPECT_EQ(save.saveError(), "");
        EXPECT_FALSE(fs::exists(fs::symlink_status(temporary)));
        platform::SharedObject::setStorage(storage);
        SaveData again;
        again.Load();
        EXPECT_EQ(again.MaxLevel, level);
        EXPECT_EQ(again.loadProblem(), "");
    }
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "precious");
    EXPECT_FALSE(fs::exists(root / "made.txt"));
    EXPECT_EQ(fs::status(storage->pathOf("Level")).type(), fs::file_type::regular);
    // No record: moved aside under a name of its own.
    EXPECT_EQ(storage->pathOf("Level", platform::SharedObjectStorage::Copy::Damaged), "");
    EXPECT_EQ(testrig::readFile(root / "saves" / "Level.dat.aside.1" / "inner" / "kept"), "kept");
    platform::SharedObject::setStorage(nullptr);
}

// ---- Storage files that fail, die and lose power ----

class SavedRecordOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        previousSink = platform::setTraceSink([this](std::string_view, int, std::string_view m) {
            traces += std::string(m) + "\n";
        });
    }
    void TearDown() override {
        platform::setTraceSink(previousSink);
        platform::SharedObject::setStorage(nullptr);
    }

    // A fresh run of the game on the same files.
    std::unique_ptr<SaveData> restart() {
        platform::SharedObject::setStorage(std::make_shared<platform::FileSharedObjectStorage>(folder, files));
        auto save = std::make_unique<SaveData>();
        save->Load();
        return save;
    }
    // A run that wins level `level` and saves.
    void win(int level) {
        auto save = restart();
        save->MaxLevel = save->LastLevel = level;
        save->Save();
        ASSERT_EQ(save->saveError(), "");
    }
    std::vector<std::string> damagedCopies() {
        std::vector<std::string> copies;
        for (const std::string& name : files->list(folder))
            if (name.rfind("Level.dat.damaged.", 0) == 0) copies.push_back(name);
        return copies;
    }

    const std::string folder = "/saves/";
    const std::string file = folder + "Level.dat";
    std::shared_ptr<savetest::FakeStorageFiles> files = std::make_shared<savetest::FakeStorageFiles>();
    platform::TraceSink previousSink;
    std::string traces;
};

void changeByte(savetest::FakeStorageFiles& files, const std::string& path) {
    std::string text = files.text(path);
    text[text.find("MaxLevel")] = 'N';
    files.plant(path, text);
}

// Strings that decode to gigabytes: every reference copies a 50 KB string.
std::string referenceBomb() { return "ay50000:" + std::string(50000, 'x') + [] {
    std::string refs;
    for (int k = 0; k < 30000; ++k) refs += "R0";
    return refs;
}() + "h"; }

TEST_F(SavedRecordOnDisk, DamagedOrUnreadableRecordsLoseNoProgress) {
    struct Case {
        const char* what;
        // Wins levels 16 and 17 first (the record says 17, its last good copy 16).
        bool won;
        std::function<void(savetest::FakeStorageFiles&, const std::string& file)> damage;
        int runs;
        int maxLevel, lastLevel; // what the player keeps
        const char* reported;
        bool saveReplacesTheFile;
        std::size_t damagedCopies;
    };
    const std::vector<Case> cases = {
        {"unreadable file is moved aside", true, [](auto& f, auto& path) { f.unreadable.insert(path); }, 1, 16, 16,
         "moved aside as \"/saves/Level.dat.damaged.1\"", true, 1},
        {"unreadable file that cannot be moved is reported every run", true,
         [](auto& f, auto& path) {
             f.unreadable.insert(path);
             f.refuseWrite = [](const std::string& p) { return p.find(".damaged") != std::string::npos; };
         },
         2, 16, 16, "cannot be moved aside", false, 0},
        {"file over the size limit is moved aside", true,
         [](auto& f, auto& path) { f.plant(path, std::string(platform::FileSharedObjectStorage::MaxFileBytes + 1, 'x')); },
         1, 16, 16, "too large", true, 1},
        {"damaged copy cannot be made", true,
         [](auto& f, auto& path) {
             changeByte(f, path);
             f.refuseWrite = [](const std::string& p) { return p.find(".damaged") != std::string::npos; };
         },
         1, 16, 16, "could not be set aside", false, 0},
        {"repeated damage keeps the newest copies", true, [](auto& f, auto& path) { changeByte(f, path); }, 7, 16, 16,
         "kept as", true, platform::SharedObjectStorage::MaxDamagedCopies},
        {"number cut off at the end", false,
         [](auto& f, auto& path) {
             const std::string text = record({{"LastLevel", 5}, {"MaxLevel", 17}});
             f.plant(path, text.substr(0, text.find("i17") + 2));
         },
         // MaxLevel lost, LastLevel not: the level resumed is open.
         1, 5, 5, "cut off", true, 1},
        {"changed byte", true, [](auto& f, auto& path) { changeByte(f, path); }, 1, 16, 16,
         "checksum does not match", true, 1},
        {"oversize", true, [](auto& f, auto& path) { f.plant(path, referenceBomb()); }, 1, 16, 16, "too large", true,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        files = std::make_shared<savetest::FakeStorageFiles>();
        if (c.won) {
            win(16);
            win(17);
        }
        for (int run = 0; run < c.runs; ++run) {
            traces.clear();
            c.damage(*files, file);
            auto save = restart();
            EXPECT_EQ(save->MaxLevel, c.maxLevel);
            EXPECT_EQ(save->LastLevel, c.lastLevel);
            EXPECT_NE(save->loadProblem().find(c.reported), std::string::npos) << save->loadProblem();
            EXPECT_NE(traces.find(c.reported), std::string::npos) << traces;
            if (c.won) {
                EXPECT_NE(traces.find("Started from the last good copy \"/saves/Level.dat.bak\""), std::string::npos);
            }

            const std::string before = files->text(file);
            save->MaxLevel = save->LastLevel = 18;
            save->Save();
            if (c.saveReplacesTheFile) {
                EXPECT_EQ(save->saveError(), "");
                files->unreadable.clear();
                EXPECT_EQ(restart()->MaxLevel, 18);
                EXPECT_FALSE(platform::SharedObject::getLocal("Level")->wasDamaged());
            } else {
                EXPECT_NE(save->saveError(), "");
                EXPECT_EQ(files->text(file), before);
            }
        }
        EXPECT_EQ(damagedCopies().size(), c.damagedCopies);
    }
    // The copies dropped are the oldest.
    files = std::make_shared<savetest::FakeStorageFiles>();
    win(1);
    for (int run = 0; run < 7; ++run) {
        files->plant(file, "damaged " + std::to_string(run));
        restart();
    }
    EXPECT_EQ(damagedCopies(), (std::vector<std::string>{"Level.dat.damaged.3", "Level.dat.damaged.4",
                                                          "Level.dat.damaged.5", "Level.dat.damaged.6",
                                                          "Level.dat.damaged.7"}));
}

TEST_F(SavedRecordOnDisk, KillingASaveAtAnyStepLeavesAWholeRecord) {
    for (const bool powerCut : {false, true}) {
        bool finished = false;
        for (int step = 1; !finished && step < 30; ++step) {
            SCOPED_TRACE((powerCut ? "power cut after step " : "killed at step ") + std::to_string(step));
            files = std::make_shared<savetest::FakeStorageFiles>();
            win(3);
            win(4);
            auto save = restart();
            save->MaxLevel = save->LastLevel = 5;
            files->failAt = files->changes + step;
            save->Save();
            finished = save->saveError().empty();
            if (powerCut) files->powerCut();
            else files->revive();

            traces.clear();
            auto after = restart();
            EXPECT_EQ(after->LastLevel, after->MaxLevel);
            if (finished) {
                EXPECT_EQ(after->MaxLevel, 5);
            } else if (powerCut) {
                EXPECT_EQ(after->MaxLevel, 4);
            } else {
                EXPECT_TRUE(after->MaxLevel == 4 || after->MaxLevel == 5) << after->MaxLevel;
            }
            EXPECT_EQ(after->loadProblem(), "");
            EXPECT_EQ(traces, "");
            // What the killed save had begun is gone once the next run holds the lock.
            for (const std::string& name : files->list(folder))
                EXPECT_FALSE(name.ends_with(".tmp")) << name;
        }
        EXPECT_TRUE(finished);
    }
}

// A run that holds the lock removes the temporary files of the record's writes that
// never finished, and nothing else: not another object's, not a name the storage
// would not give, not what is not a file; a run without the lock removes none.
TEST_F(SavedRecordOnDisk, StaleTemporaryFilesGoOnlyUnderTheLock) {
    const std::vector<std::string> removed = {"Level.dat.tmp", "Level.dat.bak.tmp", "Level.dat.damaged.3.tmp"};
    const std::vector<std::string> kept = {"Level.dat.damaged.03.tmp", "Level.dat.tmp.1", "Level.dat.tmpx",
                                           "Other.dat.tmp", "Level.dat.aside.1", "Level.dat.bak.tmp.tmp"};
    for (const bool lockHeldElsewhere : {true, false}) {
        SCOPED_TRACE(lockHeldElsewhere ? "another run holds the lock" : "the lock is free");
        files = std::make_shared<savetest::FakeStorageFiles>();
        win(6);
        for (const auto& name : removed) files->plant(folder + name, "MaxLevel 9, a save killed before its rename");
        for (const auto& name : kept) files->plant(folder + name, "not this storage's temporary file");
        files->folders.insert(folder + "Level.dat.damaged.4.tmp");
        files->lockHeld = lockHeldElsewhere;
        auto after = restart();
        EXPECT_EQ(after->MaxLevel, 6);
        std::set<std::string> left;
        for (const std::string& name : files->list(folder)) left.insert(name);
        for (const auto& name : removed) EXPECT_EQ(left.count(name), lockHeldElsewhere ? 1u : 0u) << name;
        for (const auto& name : kept) EXPECT_EQ(left.count(name), 1u) << name;
        EXPECT_EQ(left.count("Level.dat.damaged.4.tmp"), 1u);
    }
}

// The reproduction: game B waits paused, game A on the same folder wins level 2 and quits,
// then B saves its controller bindings: level 2 stays won.
TEST(SavedRecordFile, TwoGamesOnOneFolderKeepTheHigherProgress) {
    const testrig::ScratchFolder scratch;
    const auto run = [&] {
        platform::SharedObject::setStorage(std::make_shared<platform::FileSharedObjectStorage>(scratch.path.string()));
        auto save = std::make_unique<SaveData>();
        save->Load();
        return save;
    };
    {
        auto first = run();
        first->MaxLevel = first->LastLevel = 1;
        first->Save();
    }
    auto gameB = run();
    {
        auto gameA = run();
        gameA->MaxLevel = gameA->LastLevel = 2;
        gameA->Save();
    }
    JoyStickConfig config;
    config.SetLogitechButtons();
    config.ControllerType = "Logitech";
    gameB->storeBindings(config);
    gameB->Save();
    EXPECT_EQ(gameB->saveError(), "");
    EXPECT_EQ(gameB->MaxLevel, 2);
    auto later = run();
    EXPECT_EQ(later->MaxLevel, 2);
    EXPECT_EQ(later->LastLevel, 2);
    EXPECT_EQ(later->ControllerType, "Logitech");
    EXPECT_EQ(later->loadProblem(), "");
    // The copy before B's save is A's.
    std::filesystem::rename(scratch / "Level.dat.bak", scratch / "Level.dat");
    EXPECT_EQ(run()->MaxLevel, 2);
    platform::SharedObject::setStorage(nullptr);
}

// Runs of the game on a real folder, each with its own lock handle, and the log as lines.
// The short wait for the lock is two pauses of 10 ms that take no time: counted in
// `pauses`, each running `duringPause` (which may let another holder go).
class SavedRecordInFolder : public ::testing::Test {
protected:
    void SetUp() override {
        previousSink = platform::setTraceSink([this](std::string_view, int, std::string_view m) {
            traces.emplace_back(m);
        });
    }
    void TearDown() override {
        platform::setTraceSink(previousSink);
        platform::SharedObject::setStorage(nullptr);
    }
    std::unique_ptr<SaveData> run() {
        platform::SharedObject::setStorage(std::make_shared<platform::FileSharedObjectStorage>(
            scratch.path.string(), std::make_shared<platform::DiskStorageFiles>(20, [this](std::chrono::milliseconds) {
                ++pauses;
                if (duringPause) duringPause();
            })));
        auto save = std::make_unique<SaveData>();
        save->Load();
        return save;
    }
    long logged(const std::string& text) const {
        return std::count_if(traces.begin(), traces.end(),
                             [&text](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    const testrig::ScratchFolder scratch;
    const std::string lockPath = scratch / "Level.dat.lock";
    platform::TraceSink previousSink;
    std::vector<std::string> traces;
    int pauses = 0;
    std::function<void()> duringPause;
};

// The reproduction: copy B holds the lock (stopped, or on a slow disk) while copy A wins
// a level. A's save is kept pending and stored once B lets go, whether A plays on or
// quits.
TEST_F(SavedRecordInFolder, AWinSavedWhileAnotherCopyHoldsTheLockIsNotLost) {
    {
        auto first = run();
        first->MaxLevel = first->LastLevel = 1;
        first->Save();
    }
    int level = 1;
    for (const bool quits : {false, true}) {
        SCOPED_TRACE(quits ? "A quits once B let go" : "A plays on");
        auto gameA = run();
        platform::DiskStorageFiles gameB;
        auto held = gameB.lock(lockPath, platform::LockWait::None);
        ++level;
        gameA->MaxLevel = gameA->LastLevel = level;
        gameA->Save();
        for (int step = 0; step < 3 * SaveData::RetrySteps; ++step) gameA->stepPendingSave();
        EXPECT_TRUE(gameA->savePending());
        held.reset();
        if (quits) {
            gameA->savePendingBeforeExit();
        } else {
            for (int step = 0; step < SaveData::RetrySteps; ++step) gameA->stepPendingSave();
        }
        EXPECT_FALSE(gameA->savePending());
        EXPECT_EQ(run()->MaxLevel, level);
    }
}

// A save waits for another copy's lock, and is stored when that copy lets go during the
// wait; a retry of a pending save never waits (no frame is held up); the last try as the
// game ends waits again.
TEST_F(SavedRecordInFolder, ASaveWaitsForTheLockARetryNeverDoes) {
    auto game = run();
    platform::DiskStorageFiles other(0);
    auto held = other.lock(lockPath, platform::LockWait::None);
    duringPause = [&held] { held.reset(); };
    game->MaxLevel = game->LastLevel = 1;
    game->Save();
    EXPECT_EQ(pauses, 1);
    EXPECT_FALSE(game->savePending());

    held = other.lock(lockPath, platform::LockWait::None);
    duringPause = nullptr;
    game->MaxLevel = game->LastLevel = 2;
    game->Save();
    EXPECT_EQ(pauses, 3);
    EXPECT_TRUE(game->savePending());
    for (int step = 0; step < 3 * SaveData::RetrySteps; ++step) game->stepPendingSave();
    EXPECT_EQ(pauses, 3);
    EXPECT_TRUE(game->savePending());

    duringPause = [&held] { held.reset(); };
    game->savePendingBeforeExit();
    EXPECT_EQ(pauses, 4);
    EXPECT_FALSE(game->savePending());
    EXPECT_EQ(run()->MaxLevel, 2);
}

// Where the lock file belongs stands something no copy can hold a lock through (a link, a
// folder, a pipe, a socket): it is moved aside under a name of its own, never in the place
// of a set-aside record, and the lock made anew, so that copies go on saving one at a
// time. A lock file this user may not open (another user's) is left as it is, and saving
// goes on without the lock. The log names the lock once.
TEST_F(SavedRecordInFolder, ALockFileTheGameCannotUseIsDealtWithAndLogged) {
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> plant;
        // The kind of what was moved aside; none: it stays where it is.
        std::optional<std::filesystem::file_type> movedAside;
    };
    namespace fs = std::filesystem;
    const std::vector<Case> cases = {
        {"a link", [](const std::string& p) { fs::create_symlink(p + ".elsewhere", p); }, fs::file_type::symlink},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, fs::file_type::directory},
        {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, fs::file_type::fifo},
        {"a socket", [](const std::string& p) { ASSERT_EQ(::mknod(p.c_str(), S_IFSOCK | 0644, 0), 0); },
         fs::file_type::socket},
        {"a file this user may not open",
         [](const std::string& p) {
             std::ofstream(p) << "";
             fs::permissions(p, fs::perms::none);
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.movedAside && ::geteuid() == 0)
            GTEST_SKIP() << "running as root, which opens any file: the link, the folder, the pipe and the socket "
                            "were tried, a lock file this user may not open is not";
        std::vector<fs::path> left;
        for (const auto& entry : fs::directory_iterator(scratch.path)) left.push_back(entry.path());
        for (const auto& path : left) fs::remove_all(path);
        // As many set-aside records as are kept.
        for (int n = 1; n <= platform::SharedObjectStorage::MaxDamagedCopies; ++n)
            std::ofstream(scratch / ("Level.dat.damaged." + std::to_string(n))) << "record " << n;
        c.plant(lockPath);
        traces.clear();
        auto save = run();
        for (int level : {2, 3}) {
            save->MaxLevel = save->LastLevel = level;
            save->Save();
            EXPECT_EQ(save->saveError(), "");
        }
        EXPECT_EQ(logged("\"" + lockPath + "\" cannot serve as the lock"), 1) << ::testing::PrintToString(traces);
        EXPECT_FALSE(fs::exists(lockPath + ".elsewhere"));
        if (c.movedAside) {
            EXPECT_EQ(fs::symlink_status(scratch / "Level.dat.aside.1").type(), *c.movedAside);
            EXPECT_EQ(fs::symlink_status(lockPath).type(), fs::file_type::regular);
            // The lock serves again: held by another copy, a save waits for it.
            platform::DiskStorageFiles other;
            auto held = other.lock(lockPath, platform::LockWait::None);
            save->MaxLevel = save->LastLevel = 4;
            save->Save();
            EXPECT_TRUE(save->savePending());
        } else {
            EXPECT_EQ(logged("saved without a lock"), 1);
            EXPECT_EQ(fs::status(lockPath).permissions(), fs::perms::none);
        }
        for (int n = 1; n <= platform::SharedObjectStorage::MaxDamagedCopies; ++n)
            EXPECT_EQ(testrig::readFile(scratch / ("Level.dat.damaged." + std::to_string(n))),
                      "record " + std::to_string(n));
        EXPECT_EQ(run()->MaxLevel, 3);
    }
}

TEST_F(SavedRecordOnDisk, ASaveWaitsForNoOtherRunsLockButNeverWritesWithout) {
    win(3);
    files->lockHeld = true;
    auto save = restart();
    EXPECT_EQ(save->MaxLevel, 3);
    EXPECT_NE(traces.find("reading without it"), std::string::npos) << traces;
    const std::string before = files->text(file);
    save->MaxLevel = save->LastLevel = 4;
    save->Save();
    EXPECT_NE(save->saveError().find("held by another copy of the game"), std::string::npos) << save->saveError();
    EXPECT_EQ(files->text(file), before);
    files->lockHeld = false;
    save->Save();
    EXPECT_EQ(save->saveError(), "");
    EXPECT_EQ(restart()->MaxLevel, 4);
}

// A save folder the game may not write: the pending save is tried again and again, and
// each failure goes to the log once, again when its cause changes, and again once it
// was mended in between; the mend is logged too.
TEST_F(SavedRecordOnDisk, ARepeatedFailureIsLoggedOnce) {
    win(3);
    win(4);
    auto save = restart();
    const auto logged = [this](const std::string& text) {
        int count = 0;
        for (std::size_t at = traces.find(text); at != std::string::npos; at = traces.find(text, at + 1)) ++count;
        return count;
    };
    // Four tries or more, even at the longest pause between two.
    const auto retryAWhile = [&save] {
        for (int step = 0; step < 4 * SaveData::MaxRetrySteps; ++step) save->stepPendingSave();
    };
    const char* copyFailed = "Could not update the last good copy of \"Level\"";
    const char* saveFailed = "Could not save \"Level\"";
    traces.clear();
    files->refuseWrite = [](const std::string&) { return true; };
    save->MaxLevel = save->LastLevel = 5;
    save->Save();
    retryAWhile();
    EXPECT_TRUE(save->savePending());
    EXPECT_EQ(logged(copyFailed), 1) << traces;
    EXPECT_EQ(logged(saveFailed), 1) << traces;

    files->refusal = "No space left on device";
    retryAWhile();
    EXPECT_EQ(logged(copyFailed), 2) << traces;
    EXPECT_EQ(logged(saveFailed), 2) << traces;

    files->refuseWrite = nullptr;
    retryAWhile();
    EXPECT_FALSE(save->savePending());
    EXPECT_EQ(logged("The last good copy of \"Level\" is updated again."), 1) << traces;
    EXPECT_EQ(logged("is saved now"), 1) << traces;

    files->refuseWrite = [](const std::string&) { return true; };
    save->MaxLevel = save->LastLevel = 6;
    save->Save();
    retryAWhile();
    EXPECT_EQ(logged(copyFailed), 3) << traces;
    EXPECT_EQ(logged(saveFailed), 3) << traces;
}

// A record file this user may not open stays where it is, run after run.
TEST_F(SavedRecordOnDisk, FilesThisUserCannotOpenAreLeftAlone) {
    win(16);
    win(17);
    const std::string theirs = files->text(file);
    files->denied.insert(file);
    for (int run = 0; run < 6; ++run) {
        traces.clear();
        auto save = restart();
        EXPECT_EQ(save->MaxLevel, 16);
        EXPECT_EQ(save->loadNotice(), SaveData::AccessDeniedRestoredNotice);
        EXPECT_NE(traces.find("progress in the folder \"/saves\" cannot be saved in this run.\nStarted from the last "
                              "good copy \"/saves/Level.dat.bak\""),
                  std::string::npos)
            << traces;
        save->MaxLevel = save->LastLevel = 18;
        save->Save();
        EXPECT_NE(save->saveError(), "");
    }
    EXPECT_EQ(files->text(file), theirs);
    EXPECT_TRUE(damagedCopies().empty());
}

// A last good copy that is damaged or unreadable when it is needed is set aside before
// a later save can put a new one in its place; one this user may not open, or that cannot
// be set aside, is never overwritten.
TEST_F(SavedRecordOnDisk, ABadLastGoodCopyIsSetAsideBeforeItIsReplaced) {
    const std::string backup = folder + "Level.dat.bak";
    struct Case {
        const char* what;
        std::function<void(savetest::FakeStorageFiles&)> damage;
        // What the damaged copy holds ("folder": the copy moved aside); empty: none is made.
        std::string keptAside;
        bool backupKept = false; // the damaged copy stays in place, never overwritten
    };
    const std::vector<Case> cases = {
        {"damaged", [&](auto& f) { changeByte(f, backup); }, "changed"},
        {"a folder", [&](auto& f) { f.folders.insert(backup); }, "folder"},
        {"damaged and cannot be set aside",
         [&](auto& f) {
             changeByte(f, backup);
             f.refuseWrite = [](const std::string& p) { return p.find(".damaged") != std::string::npos; };
         },
         "", true},
        {"cannot be opened", [&](auto& f) { f.denied.insert(backup); }, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        files = std::make_shared<savetest::FakeStorageFiles>();
        win(4);
        win(5);
        files->remove(file);
        c.damage(*files);
        const std::string damaged = files->text(backup);
        auto save = restart();
        EXPECT_EQ(save->MaxLevel, 0);
        for (int level : {1, 2}) {
            save->MaxLevel = save->LastLevel = level;
            save->Save();
            EXPECT_EQ(save->saveError(), "");
        }
        const std::vector<std::string> copies = damagedCopies();
        if (c.keptAside.empty()) {
            EXPECT_TRUE(copies.empty());
        } else {
            ASSERT_EQ(copies, std::vector<std::string>{"Level.dat.damaged.1"});
            if (c.keptAside == "folder")
                EXPECT_TRUE(files->folders.count(folder + copies[0]));
            else
                EXPECT_EQ(files->text(folder + copies[0]), damaged);
        }
        if (c.backupKept) {
            EXPECT_EQ(files->text(backup), damaged);
        }
        EXPECT_EQ(restart()->MaxLevel, 2);
    }
}

// Damaged copies go on being numbered safely whatever numbers the folder holds: no
// overflow, no copy overwritten, names not ours left alone.
TEST_F(SavedRecordOnDisk, DamagedCopiesAreNumberedSafely) {
    for (const char* top : {"9223372036854775807", "9223372036854775806"}) {
        SCOPED_TRACE(top);
        files = std::make_shared<savetest::FakeStorageFiles>();
        win(1);
        files->plant(folder + "Level.dat.damaged." + top, "planted");
        files->plant(folder + "Level.dat.damaged.99999999999999999999", "not ours");
        files->plant(folder + "Level.dat.damaged.007", "not ours");
        for (int run = 0; run < 3; ++run) {
            files->plant(file, "damaged " + std::to_string(run));
            restart();
        }
        const std::vector<std::string> names = damagedCopies();
        EXPECT_EQ(names, (std::vector<std::string>{"Level.dat.damaged.007", "Level.dat.damaged.1",
                                                    "Level.dat.damaged.2", "Level.dat.damaged.3",
                                                    "Level.dat.damaged.4", "Level.dat.damaged.99999999999999999999"}));
        std::vector<std::string> texts;
        for (const auto& name : names) texts.push_back(files->text(folder + name));
        EXPECT_EQ(texts, (std::vector<std::string>{"not ours", "planted", "damaged 0", "damaged 1", "damaged 2",
                                                    "not ours"}));
    }
}

} // namespace
