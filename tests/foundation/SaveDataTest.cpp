// The saved record on in-memory storage: round trip, start values, and damaged,
// edited or foreign records that must neither crash nor lose what is sound.

#include "game/foundation/JoyStickConfig.hpp"
#include "game/foundation/SaveData.hpp"
#include "platform/FileSharedObjectStorage.hpp"
#include "platform/MemorySharedObjectStorage.hpp"
#include "platform/Serializer.hpp"
#include "platform/Trace.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
        save->ControllerType = config.ControllerType;
        save->MovementStick = std::make_shared<JoyStickButtonInfo>("Empty", false, nullptr);
        save->MovementStick->DeepCopy(*config.MovementStick);
        for (const auto& b : *config.Buttons) {
            auto copy = std::make_shared<JoyStickButtonInfo>("Empty", false, nullptr);
            copy->DeepCopy(*b);
            save->Buttons->push(copy);
        }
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
    const std::vector<DamagedCase> cases = {
        {"missing keys", record({{"LastLevel", 2}}), 0, 2, "", {}, -2, -2},
        {"wrong kinds", record({{"MaxLevel", "7"}, {"LastLevel", true}, {"ControllerType", 3}}), 0, 0, "", {}, -2, -2},
        {"levels out of range", record({{"MaxLevel", 41}, {"LastLevel", -1}}), 0, 0, "", {}, -2, -2},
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
        // A later save writes a sound record again.
        save->Save();
        platform::SharedObject::setStorage(storage);
        EXPECT_FALSE(platform::SharedObject::getLocal("Level")->wasDamaged());
    }
}

TEST_F(SavedRecord, DamagedTextIsSetAsideBeforeItCanBeOverwritten) {
    std::string text = record({{"MaxLevel", 3}, {"LastLevel", 2}});
    text.resize(text.size() - 4);
    storage->texts = {{"Level", text}};
    auto save = restart();
    EXPECT_EQ(save->MaxLevel, 3);
    EXPECT_EQ(save->LastLevel, 0);
    EXPECT_EQ(storage->damaged["Level"], text);
}

TEST(SavedRecordFile, FlushReplacesTheFileWhole) {
    auto folder = std::filesystem::temp_directory_path() / "epochflip_found_save";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    auto storage = std::make_shared<platform::FileSharedObjectStorage>(folder.string());
    platform::SharedObject::setStorage(storage);
    SaveData save;
    save.Load();
    save.MaxLevel = 12;
    save.Save();
    EXPECT_FALSE(std::filesystem::exists(storage->pathOf("Level") + ".tmp"));
    platform::SharedObject::setStorage(storage);
    SaveData again;
    again.Load();
    EXPECT_EQ(again.MaxLevel, 12);

    // A folder that cannot be written: the flush fails, the game goes on.
    platform::SharedObject::setStorage(std::make_shared<platform::FileSharedObjectStorage>((folder / "no/such").string()));
    SaveData lost;
    lost.Load();
    lost.MaxLevel = 1;
    EXPECT_NO_THROW(lost.Save());
    EXPECT_FALSE(platform::SharedObject::getLocal("Level")->flush());
    platform::SharedObject::setStorage(nullptr);
    std::filesystem::remove_all(folder);
}

} // namespace
