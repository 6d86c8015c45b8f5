// Doors: kinds and frames, opening and closing with their sounds, circles.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/graphics/Spritemap.hpp"
#include "game/foundation/Constants.hpp"
#include "game/foundation/SoundPlayer.hpp"
#include "game/tiles/DoorTile.hpp"
#include "tests/tiles/SheetFixture.hpp"

using namespace game;

namespace {

// Keeps every requested sound name in `played`, in call order, so a test can check which sounds a
// door asked for and how many; the base is handed a lookup that yields nullptr for any name.
class RecordingSoundPlayer : public SoundPlayer {
public:
    RecordingSoundPlayer() : SoundPlayer([](const std::string&) { return nullptr; }) {}
    void playSound(const std::string& name) override { played.push_back(name); }
    std::vector<std::string> played;
};

class Door : public tiletest::SheetTest {
protected:
    // The base sheet setup runs first, then the recorder is installed in the shared
    // `Constants::SoundPlay`, where door code looks for its player.
    void SetUp() override {
        SheetTest::SetUp();
        sounds = std::make_shared<RecordingSoundPlayer>();
        Constants::SoundPlay = sounds;
    }
    // The global player is cleared before the base teardown so no later test writes into this
    // fixture's recorder once it is gone.
    void TearDown() override {
        Constants::SoundPlay = nullptr;
        SheetTest::TearDown();
    }
    std::shared_ptr<RecordingSoundPlayer> sounds;
};

} // namespace

TEST_F(Door, NewDoorAndItsFrames) {
    auto door = std::make_shared<DoorTile>();
    EXPECT_EQ(door->width, 75);
    EXPECT_EQ(door->height, 75);
    EXPECT_EQ(door->get_layer(), 9);
    EXPECT_FALSE(door->IsOpen);
    EXPECT_EQ(door->InteractSize, 50);
    EXPECT_EQ(door->DoorType, "");
    ASSERT_TRUE(door->PresentSpriteMap && door->PastSpriteMap);
    // The frames are the sheets' region (0, 75, 225, 150), transparent pixels kept.
    const auto present = DoorTile::CutFrames("assets/Sheet.png");
    const auto past = DoorTile::CutFrames("assets/Sheet2.png");
    EXPECT_EQ(present->width(), 225);
    EXPECT_EQ(present->height(), 150);
    EXPECT_EQ(present->getPixel32(1, 1), tiletest::cellColour(0, 3, true));
    EXPECT_EQ(past->getPixel32(80, 30), tiletest::cellColour(3, 4, false));
    // A transparent pixel reads as 0 in the cut rather than being filled.
    EXPECT_EQ(present->getPixel32(75, 0), 0u);

    // A past door draws from `PastSpriteMap`, and "Teleport" selects frame 3 there.
    door->setDoor("Teleport", false);
    EXPECT_EQ(door->get_graphic(), door->PastSpriteMap);
    EXPECT_EQ(door->PastSpriteMap->get_frame(), 3); // column 0, row 1 of three columns
    // A present "Red" door draws from `PresentSpriteMap` at frame 1.
    door->setDoor("Red", true);
    EXPECT_EQ(door->get_graphic(), door->PresentSpriteMap);
    EXPECT_EQ(door->PresentSpriteMap->get_frame(), 1);
}

TEST_F(Door, OpensAndClosesWithOneSoundPerChange) {
    auto door = std::make_shared<DoorTile>();
    door->setDoor("Blue", true);
    // Closing a door that is already closed, or opening one that is already open, changes nothing
    // and plays nothing. The five calls therefore yield exactly one open sound and one close
    // sound.
    door->CloseDoor();
    door->OpenDoor();
    door->OpenDoor();
    EXPECT_TRUE(door->IsOpen);
    EXPECT_EQ(door->PresentSpriteMap->get_frame(), 2);
    door->CloseDoor();
    door->CloseDoor();
    EXPECT_EQ(door->PresentSpriteMap->get_frame(), 0);
    EXPECT_EQ(sounds->played, (std::vector<std::string>{"DoorOpen", "DoorClose"}));

    auto teleport = std::make_shared<DoorTile>();
    // On a teleport door, closing clears `IsOpen` but leaves the open frame 2 showing.
    teleport->setDoor("Teleport", true);
    teleport->OpenDoor();
    teleport->CloseDoor();
    EXPECT_FALSE(teleport->IsOpen);
    EXPECT_EQ(teleport->PresentSpriteMap->get_frame(), 2);
}

TEST_F(Door, EraAndCircles) {
    auto door = std::make_shared<DoorTile>();
    // `setDoor` still shows the present map while `PresentEnabled` is false. Only `UpdatePresent`
    // applies the flag: in the present it hides the door, and in the past it shows the past map.
    door->PresentEnabled = false;
    door->setDoor("Blue", true);
    EXPECT_EQ(door->get_graphic(), door->PresentSpriteMap);
    door->UpdatePresent(true);
    EXPECT_EQ(door->get_graphic(), nullptr);
    door->UpdatePresent(false);
    EXPECT_EQ(door->get_graphic(), door->PastSpriteMap);

    door->set_setX(100);
    door->set_setY(200);
    // With the door at (100, 200) and 75 pixels square, both circles centre on 100 + 37.5 = 137.5
    // and 200 + 37.5 = 237.5. The win circle has radius 1, and the interact circle takes
    // `InteractSize` as its radius.
    const CircleModel win = door->GetWinCircleHitBox().at(0);
    EXPECT_DOUBLE_EQ(win.xPos, 137.5);
    EXPECT_DOUBLE_EQ(win.yPos, 237.5);
    EXPECT_DOUBLE_EQ(win.radius, 1);
    const CircleModel near = door->GetIneractCircleHitBox().at(0);
    EXPECT_DOUBLE_EQ(near.xPos, 137.5);
    EXPECT_DOUBLE_EQ(near.radius, 50);

    // `Destory` drops the sprite maps, and `OpenDoor` must cope with their absence.
    door->Destory();
    EXPECT_EQ(door->PresentSpriteMap, nullptr);
    door->OpenDoor(); // a door without frames still opens
    EXPECT_TRUE(door->IsOpen);
}
