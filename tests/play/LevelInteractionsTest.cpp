// Interactions on the fixture map: key and red door, teleport, lock picking, hacking
// and the exit door.

#include "tests/play/LevelTestFixture.hpp"

#include <cmath>
#include <cstdint>

#include "engine/graphics/Spritemap.hpp"
#include "engine/graphics/Stamp.hpp"
#include "engine/graphics/atlas/AtlasData.hpp"
#include "engine/graphics/atlas/AtlasRegion.hpp"
#include "game/play/DefaultSign.hpp"
#include "game/play/HackTime.hpp"
#include "game/play/LineOfViewModel.hpp"
#include "game/play/LockPick.hpp"
#include "game/tiles/CameraTile.hpp"
#include "game/tiles/DoorTile.hpp"
#include "game/tiles/PlatformTile.hpp"
#include "game/tiles/TileCollisionController.hpp"

using namespace leveltest;

namespace {

constexpr int KeyX = 88;

} // namespace

TEST_F(LevelTest, KeyOpensTheRedDoor) {
    FixtureLevel& l = load();
    step();
    auto key = l.MiscTiles[9];
    const auto& redDoor = *l.Doors[2];
    ASSERT_EQ(redDoor.DoorType, "Red");
    placePlayerBox(255, 240); // over the key at (10, 10)
    step();
    EXPECT_EQ(redDoor.DoorType, "Blue");
    EXPECT_EQ(std::count(l.MiscTiles.begin(), l.MiscTiles.end(), key), 0);
    EXPECT_EQ(std::count(l.InteractiveObjects.begin(), l.InteractiveObjects.end(), key), 1);
    step();
    EXPECT_FALSE(key->InArea);
}

TEST_F(LevelTest, TeleportMovesThePlayerOncePerPress) {
    FixtureLevel& l = load();
    step();
    placePlayerBox(175, 220); // at the teleport door (6, 8), whose far side is (27, 10)
    step();
    EXPECT_EQ(l.TeleportActive, (std::vector<int>{1, 0}));
    EXPECT_TRUE(l.Teleport->hasGraphic(l.Teleport->Icon));
    EXPECT_EQ(l.Teleport->get_x(), 150 - 40);
    key("keyDown", KeyX);
    step();
    EXPECT_EQ(l.PlayerModel->get_xPos(), 700);
    EXPECT_EQ(l.PlayerModel->get_yPos(), 275);
    EXPECT_FALSE(l.PlayerModel->InteractPressed);
    // Now at the other door: its popup shows, the first door's entry is cleared.
    step();
    EXPECT_EQ(l.TeleportActive, (std::vector<int>{0, 1}));
    EXPECT_TRUE(l.Teleport->hasGraphic(l.Teleport->Icon));
    EXPECT_EQ(l.Teleport->get_x(), 675 - 40);
    // X still held: no second teleport.
    step(5);
    EXPECT_EQ(l.PlayerModel->get_xPos(), 700); // arrived at rest, not thrown on
    key("keyUp", KeyX);
    key("keyDown", KeyX);
    step();
    EXPECT_EQ(l.PlayerModel->get_xPos(), 175);
    EXPECT_EQ(l.PlayerModel->get_yPos(), 225);
    // Away from both doors the popup goes.
    placePlayerBox(400, 484);
    step();
    EXPECT_EQ(l.TeleportActive, (std::vector<int>{0, 0}));
    EXPECT_EQ(l.Teleport->get_graphic(), nullptr);
}

TEST_F(LevelTest, LockIsPickedInThePastByHoldingX) {
    FixtureLevel& l = load();
    step();
    auto lock = std::dynamic_pointer_cast<game::PlatformTile>(l.InteractiveObjects[5]);
    ASSERT_TRUE(lock);
    // Against the lock door's left side, standing on the floor.
    placePlayerBox(125, 484);
    key("keyDown", KeyX);
    step(10);
    EXPECT_EQ(lock->PercentComplete, 0) << "no picking in the present";
    EXPECT_EQ(l.Lock->get_graphic(), nullptr);

    l.PlayerModel->EpochflippedHit = true;
    step(); // the swap comes first in the step: the first pick too
    ASSERT_FALSE(l.Present);
    EXPECT_EQ(lock->PercentComplete, 1);
    step(98);
    EXPECT_EQ(lock->PercentComplete, 99);
    EXPECT_FALSE(lock->Finished);
    EXPECT_EQ(l.LockActive, std::vector<int>{1});
    EXPECT_TRUE(l.Lock->hasGraphic(l.Lock->Bar));
    EXPECT_EQ(l.PlatformMap[19][6], 1);
    step(2);
    EXPECT_TRUE(lock->Finished);
    const auto door1 = lock->Door1;
    ASSERT_TRUE(door1 && lock->Door2 && lock->Door3);
    for (int row : {18, 19, 20}) {
        EXPECT_EQ(l.PlatformMap[row][6], -1);
        EXPECT_TRUE(l.PlatformMapTiles[row][6].empty());
    }
    EXPECT_EQ(door1->get_yPos(), 18 * 25);
    EXPECT_EQ(lock->Door3->get_yPos(), 20 * 25);
    // The lock tile stays listed (for the era swap); its door cells do not.
    EXPECT_EQ(std::count(l.PlatformTiles.begin(), l.PlatformTiles.end(), lock), 1);
    EXPECT_EQ(l.PlatformTiles.size(), 56u - 2);
    step(20);
    EXPECT_EQ(lock->Door1, door1) << "completed once";
    // Close by, the open door shows none of its tiles; the player walks through.
    EXPECT_FALSE(door1->InArea);
    key("keyUp", KeyX);
    key("keyDown", 39); // right
    step(30);
    EXPECT_GT(l.PlayerModel->GetHitBox().xPos, 175);
}

// Standing at the lock without X: the past, where locks are picked, shows the prompt
// over the lock (the picture with the key, no bar yet); the present shows nothing.
namespace {

struct LockEra {
    const char* name;
    bool present;
};

void PrintTo(const LockEra& era, std::ostream* out) { *out << era.name; }

class LockPrompt : public LevelTest, public ::testing::WithParamInterface<LockEra> {};

} // namespace

TEST_P(LockPrompt, ShowsOnlyInThePastWithoutX) {
    const bool present = GetParam().present;
    FixtureLevel& l = load();
    step();
    if (!present) {
        l.PlayerModel->EpochflippedHit = true;
        step();
    }
    ASSERT_EQ(l.Present, present);
    const auto& lock = *l.InteractiveObjects[5];
    placePlayerBox(125, 484); // against the lock door, X not pressed
    step(3);
    ASSERT_FALSE(l.PlayerModel->InteractPressed);
    if (present) {
        EXPECT_EQ(l.Lock->get_graphic(), nullptr);
        EXPECT_EQ(l.LockActive, std::vector<int>{0});
    } else {
        EXPECT_TRUE(l.Lock->hasGraphic(l.Lock->Icon));
        EXPECT_FALSE(l.Lock->hasGraphic(l.Lock->Bar));
        EXPECT_EQ(l.LockActive, std::vector<int>{1});
        EXPECT_EQ(l.Lock->get_x(), lock.get_xPos() - 63);
        EXPECT_EQ(l.Lock->get_y(), lock.get_yPos() - 50);
    }
}

INSTANTIATE_TEST_SUITE_P(Eras, LockPrompt, ::testing::Values(LockEra{"Present", true}, LockEra{"Past", false}),
                         [](const auto& era) { return std::string(era.param.name); });

TEST_F(LevelTest, HackSwitchesEveryCameraOffAndTheyComeBack) {
    FixtureLevel& l = load();
    step();
    placePlayerBox(200, 484); // at the terminal (8, 19)
    step();
    EXPECT_EQ(l.CameraActive, std::vector<int>{1});
    EXPECT_TRUE(l.Camera->hasGraphic(l.Camera->Icon));
    key("keyDown", KeyX);
    step();
    EXPECT_EQ(l.Hack->Total, 700);
    for (const auto& camera : l.Cameras) EXPECT_EQ(camera->LOV->get_LOVDisabled(), 700);
    key("keyUp", KeyX);
    step(350);
    EXPECT_GT(l.Hack->Complete, 0);
    for (const auto& camera : l.Cameras) EXPECT_GE(camera->LOV->get_LOVDisabled(), 0);
    step(400);
    EXPECT_EQ(l.Hack->Complete, 0);
    EXPECT_EQ(l.Hack->get_graphic(), nullptr);
    for (const auto& camera : l.Cameras) EXPECT_LT(camera->LOV->get_LOVDisabled(), 0);
}

TEST_F(LevelTest, CameraSeesThePlayerOnlyInThePresent) {
    FixtureLevel& l = load();
    step();
    const auto cone = l.Cameras[0]->LOV->GetHitBox();
    // Sweep the player over the cone's box until the camera sees him.
    bool seen = false;
    for (double y = cone.yPos; y < cone.yPos + cone.height && !seen; y += 10)
        for (double x = cone.xPos; x < cone.xPos + cone.width && !seen; x += 10) {
            placePlayerBox(x, y);
            l.State = "Play";
            l.PlayerModel->EpochflippedHit = false;
            l.update();
            seen = l.State == "Lose";
        }
    ASSERT_TRUE(seen);
    // The same spot in the past goes unseen.
    const double x = l.PlayerModel->get_xPos(), y = l.PlayerModel->get_yPos();
    l.State = "Play";
    l.ToggleTime();
    l.PlayerModel->set_setX(x);
    l.PlayerModel->set_setY(y);
    l.update();
    EXPECT_EQ(l.State, "Play");
}

// The colour of a cone's picture at a world pixel, alpha included (0: nothing drawn).
static std::uint32_t coneColourAt(const game::LineOfViewModel& cone, const platform::Point& at) {
    auto stamp = std::dynamic_pointer_cast<engine::graphics::Stamp>(cone.get_graphic());
    if (!stamp) return 0;
    const int x = static_cast<int>(std::floor(at.x - cone.get_xPos() - stamp->x));
    const int y = static_cast<int>(std::floor(at.y - cone.get_yPos() - stamp->y));
    if (const auto& region = stamp->region()) {
        const auto& r = region->rect();
        return region->parent()->bitmap()->getPixel32(static_cast<int>(r.x) + x, static_cast<int>(r.y) + y);
    }
    return stamp->source() ? stamp->source()->getPixel32(x, y) : 0;
}

// The cone turns red in the very step it catches the player, and stays so while the
// level plays out the loss.
TEST_F(LevelTest, ConeTurnsRedInTheStepItCatchesThePlayer) {
    FixtureLevel& l = load();
    step();
    const auto& cone = *l.Cameras[0]->LOV;
    // A point on the cone's middle line, about 100 px out from the camera.
    const platform::Point o = *cone.TransformPointOrigin, a = *cone.TransformPointLeft, b = *cone.TransformPointRight;
    const platform::Point inside(cone.get_xPos() + o.x + 0.6 * ((a.x + b.x) / 2 - o.x),
                                 cone.get_yPos() + o.y + 0.6 * ((a.y + b.y) / 2 - o.y));
    const std::uint32_t before = coneColourAt(cone, inside);
    EXPECT_NE(before >> 24, 0u) << "the point lies in the picture";
    EXPECT_EQ(before & 0xFFFFFF, game::LineOfViewModel::DefaultColour);

    placePlayerBox(inside.x - 12.5, inside.y - 16.5); // his centre on that point
    step();
    ASSERT_EQ(l.State, "Lose");
    const std::uint32_t caught = coneColourAt(cone, inside);
    EXPECT_EQ(caught >> 24, before >> 24) << "the same picture, in another colour";
    EXPECT_EQ(caught & 0xFFFFFF, 0xFF0000u);
    step(5);
    EXPECT_EQ(coneColourAt(cone, inside) & 0xFFFFFF, 0xFF0000u);
}

// Touching counts: a cone whose box only touches the player's catches him, on each of
// the four sides, when his centre is in its sight. The cameras' own cone never shows
// it (it lies inside the box of its three points), so the rows turn a quarter cone
// (edges 45 degrees off its middle, reach 141 px) whose arc bulges 41 px past that
// box: further than the player's centre lies inside his box (12.5 px from his sides,
// 16.5 from his top, 24.5 from his feet). One pixel further the boxes part, and the
// camera does not see him though his centre is still in sight.
TEST_F(LevelTest, CameraCatchesThePlayerWhoseBoxItsConeOnlyTouches) {
    FixtureLevel& l = load();
    step();
    for (const auto& camera : l.Cameras) camera->LOV->set_LOVPermDisable(true);
    auto& cone = *l.Cameras[0]->LOV;
    cone.set_LOVPermDisable(false);
    cone.PointLeft = platform::Point(100, 100);
    cone.PointRight = platform::Point(-100, 100);

    // The player's box (25 x 41) beside the cone's box `c` on one side, `gap` pixels off,
    // his centre on the cone's middle line.
    using Box = game::SquareModel;
    struct Case {
        const char* side;
        double angle;      // the cone's turn, degrees (0: looking down)
        double apexX, apexY;  // in open air on the fixture map, away from its guards
        platform::Point (*place)(const Box& c, double gap);
    };
    const Case cases[] = {
        {"below", 0, 450, 60, [](const Box& c, double gap) { return platform::Point(450 - 12.5, c.yPos + c.height + gap); }},
        {"above", 180, 450, 250, [](const Box& c, double gap) { return platform::Point(450 - 12.5, c.yPos - 41 - gap); }},
        {"left", 90, 600, 150, [](const Box& c, double gap) { return platform::Point(c.xPos - 25 - gap, 150 - 16.5); }},
        {"right", -90, 300, 150, [](const Box& c, double gap) { return platform::Point(c.xPos + c.width + gap, 150 - 16.5); }},
    };
    for (const Case& k : cases)
        for (double gap : {0.0, 1.0}) {
            SCOPED_TRACE(std::string(k.side) + (gap > 0 ? ", a pixel apart" : ", touching"));
            cone.set_angle(k.angle);
            cone.UpdateLine();
            cone.set_setX(k.apexX);
            cone.set_setY(k.apexY);
            const Box c = cone.GetHitBox();
            const platform::Point at = k.place(c, gap);
            placePlayerBox(at.x, at.y);
            const Box p = l.PlayerModel->GetHitBox();
            // Exactly touching: one pair of edges meets, the others overlap.
            const bool touch = c.xPos + c.width == p.xPos || p.xPos + p.width == c.xPos ||
                               c.yPos + c.height == p.yPos || p.yPos + p.height == c.yPos;
            ASSERT_EQ(touch, gap == 0);
            const auto centre = l.PlayerModel->getCircleHitBox().front();
            ASSERT_TRUE(game::TileCollisionController().CollisionCircleLineOfView(centre, cone)) << "in sight";
            l.State = "Play";
            l.update();
            ASSERT_EQ(l.PlayerModel->get_xPos(), at.x - 12) << "in open air";
            EXPECT_EQ(l.State, gap == 0 ? "Lose" : "Play");
        }
}

// The door sounds the level asked for, in order.
static std::vector<std::string> doorSounds(const RecordingSounds& sounds) {
    std::vector<std::string> found;
    for (const auto& entry : sounds.log)
        if (entry == "play DoorOpen" || entry == "play DoorClose") found.push_back(entry.substr(5));
    return found;
}

// The exit door opens in either era in which it stands, but only the present's wins:
// in the past the player reaches its centre and stays; back in the present he wins
// there at once.
TEST_F(LevelTest, ExitDoorOpensInEitherEraAndWinsOnlyInThePresent) {
    FixtureLevel& l = load();
    step();
    auto& exit = *l.Doors[3];
    l.PlayerModel->EpochflippedHit = true;
    step();
    ASSERT_FALSE(l.Present);
    placePlayerBox(525, 484); // the door's centre (537.5, 487.5) inside the box
    step();
    EXPECT_TRUE(exit.IsOpen) << "open in the past";
    EXPECT_EQ(exit.PastSpriteMap->get_frame(), 2);
    EXPECT_EQ(l.State, "Play") << "no win in the past";
    EXPECT_EQ(doorSounds(*sounds), std::vector<std::string>{"DoorOpen"});
    l.PlayerModel->EpochflippedHit = true;
    step(); // back in the present: the open door's centre wins at once
    EXPECT_TRUE(exit.IsOpen);
    EXPECT_EQ(exit.PresentSpriteMap->get_frame(), 2);
    EXPECT_EQ(l.State, "Win");
    EXPECT_EQ(doorSounds(*sounds), std::vector<std::string>{"DoorOpen"}) << "it was open already";
    EXPECT_EQ(stepsToEvent(), 3);
    EXPECT_EQ(l.events, std::vector<std::string>{"NextLevel"});
}

// Swapping at the door leaves it open, showing the open picture of each era, without a
// door sound; walking up to it and away plays one each.
TEST_F(LevelTest, ExitDoorStaysOpenThroughSwapsAtIt) {
    FixtureLevel& l = load();
    step();
    auto& exit = *l.Doors[3];
    placePlayerBox(480, 484); // at the door, short of its centre
    step();
    ASSERT_TRUE(exit.IsOpen);
    EXPECT_EQ(doorSounds(*sounds), std::vector<std::string>{"DoorOpen"});
    for (int swap = 0; swap < 4; ++swap) {
        placePlayerBox(480, 484);
        l.PlayerModel->EpochflippedHit = true;
        step();
        EXPECT_EQ(l.Present, swap % 2 == 1) << "swap " << swap;
        EXPECT_TRUE(exit.IsOpen) << "swap " << swap;
        EXPECT_EQ(exit.get_graphic(), l.Present ? exit.PresentSpriteMap : exit.PastSpriteMap);
        EXPECT_EQ(std::static_pointer_cast<engine::graphics::Spritemap>(exit.get_graphic())->get_frame(), 2);
    }
    EXPECT_EQ(doorSounds(*sounds), std::vector<std::string>{"DoorOpen"}) << "no door sound on a swap";
    EXPECT_EQ(l.State, "Play");
    placePlayerBox(200, 484); // walking away
    step();
    EXPECT_FALSE(exit.IsOpen);
    EXPECT_EQ(doorSounds(*sounds), (std::vector<std::string>{"DoorOpen", "DoorClose"}));
}
