// The object factories of Constants and the reset of the pooled tiles.

#include <memory>

#include <gtest/gtest.h>

#include "engine/graphics/Spritemap.hpp"
#include "game/play/EnemyModel.hpp"
#include "game/play/LineOfViewModel.hpp"
#include "game/tiles/CameraTile.hpp"
#include "game/tiles/PlatformTile.hpp"
#include "tests/play/PlayerTestFixture.hpp"

using game::Constants;

namespace {

// The Constants pools and counters are static and shared by every test. The fixture empties them
// after each test so one test's objects do not reach the next, then runs the base teardown.
class Factories : public playtest::ActorTest {
protected:
    void TearDown() override {
        Constants::PlatformTiles.clear();
        Constants::Cameras.clear();
        Constants::Enemies.clear();
        Constants::ResetTileNum();
        ActorTest::TearDown();
    }
};

} // namespace

TEST_F(Factories, EachCallMakesANewDefaultObjectAndCountsNothing) {
    // The counters get nonzero values so a factory that raised or cleared them would show in the
    // final checks.
    Constants::PlatNum = 3;
    Constants::EnemyNum = 2;
    auto a = Constants::AddPlat();
    auto b = Constants::AddPlat();
    ASSERT_NE(a, nullptr);
    // Two calls give two distinct objects: the factories do not hand back pooled entries.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->PlatformType, "Normal");
    EXPECT_EQ(a->width, 25);
    EXPECT_TRUE(a->PastEnabled && a->PresentEnabled);

    auto camera = Constants::AddCamera();
    // A camera is created together with its LOV object.
    ASSERT_NE(camera->LOV, nullptr);
    EXPECT_NE(Constants::AddCamera(), camera);

    // A guard comes started: its sprite is there, on the plain guard's own picture.
    auto guard = Constants::AddEnemy();
    ASSERT_NE(guard->MapImage, nullptr);
    EXPECT_EQ(guard->MapImage->get_currentAnim(), "IdlePresent");
    EXPECT_EQ(guard->MapImage->get_frame(), 8);
    ASSERT_NE(guard->Mark, nullptr);
    EXPECT_FALSE(guard->Mark->get_visible());
    EXPECT_EQ(guard->get_layer(), Constants::CharacterLayer);
    EXPECT_EQ(guard->direction, "Right");
    EXPECT_TRUE(guard->Present && guard->PastEnabled && guard->PresentEnabled);
    EXPECT_EQ(guard->width, 50);
    EXPECT_NE(Constants::AddEnemy(), guard);

    // The counters still hold the values set at the start, and all three pools stay empty: the
    // factories register nothing.
    EXPECT_EQ(Constants::PlatNum, 3);
    EXPECT_EQ(Constants::EnemyNum, 2);
    EXPECT_TRUE(Constants::PlatformTiles.empty());
    EXPECT_TRUE(Constants::Cameras.empty());
    EXPECT_TRUE(Constants::Enemies.empty());
}

// With empty pools, ResetTiles zeroes the four counters and leaves the lists empty.
TEST_F(Factories, ResetTilesWithEmptyListsOnlyZeroesTheCounters) {
    Constants::PlatNum = 1;
    Constants::DoorNum = 2;
    Constants::CameraNum = 3;
    Constants::EnemyNum = 4;
    Constants::ResetTiles();
    EXPECT_EQ(Constants::PlatNum + Constants::DoorNum + Constants::CameraNum + Constants::EnemyNum, 0);
    EXPECT_TRUE(Constants::PlatformTiles.empty());
}

// An entry a level took in one play is still in its pool, reset, in the next.
TEST_F(Factories, ResetTilesResetsEveryPooledEntryInPlace) {
    auto tile = Constants::AddPlat();
    tile->active = false;
    tile->InteractPassive = [] {};
    // Door1 links to another tile, and the reset must clear that link.
    tile->Door1 = Constants::AddPlat();
    auto camera = Constants::AddCamera();
    camera->LOV->set_LOVPermDisable(true);
    camera->LOV->set_LOVDisabled(40);
    auto guard = Constants::AddEnemy();
    guard->EnemyType = "Robot";
    guard->Stop = true;
    // Null holes sit between the entries, so ResetTiles must skip nulls and keep each entry at its
    // index.
    Constants::PlatformTiles = {nullptr, tile, nullptr};
    Constants::Cameras = {camera, nullptr};
    Constants::Enemies = {nullptr, guard};
    Constants::CameraNum = 5;

    Constants::ResetTiles();

    // The pool keeps its size and its order: entries are reset in place, not removed or rebuilt.
    ASSERT_EQ(Constants::PlatformTiles.size(), 3u);
    EXPECT_EQ(Constants::PlatformTiles[1], tile);
    EXPECT_TRUE(tile->active);
    EXPECT_FALSE(tile->InteractPassive);
    EXPECT_EQ(tile->Door1, nullptr);
    EXPECT_FALSE(camera->LOV->get_LOVPermDisable());
    // The LOV disable counter returns to -1, not to 0.
    EXPECT_EQ(camera->LOV->get_LOVDisabled(), -1);
    EXPECT_EQ(guard->EnemyType, "");
    EXPECT_FALSE(guard->Stop);
    // CameraNum is zeroed even though the camera pool is not empty.
    EXPECT_EQ(Constants::CameraNum, 0);
}
