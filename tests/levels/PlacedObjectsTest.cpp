// Objects that map building or a teleport puts somewhere arrive at rest: the
// motion step reads velocity as the distance from the previous position, so a
// position written without its previous one would throw the object across the
// map in the next step. Played over small maps with the real level classes.

#include "LevelFixture.hpp"

#include "game/levels/Level13.hpp"
#include "game/levels/Level14.hpp"
#include "game/levels/Level15.hpp"
#include "game/levels/Level16.hpp"
#include "game/levels/Level8.hpp"
#include "game/play/EnemyContainer.hpp"
#include "game/play/EnemyModel.hpp"
#include "game/tiles/MovingPlatform.hpp"

#include <functional>

using namespace leveltest;

namespace {

constexpr int KeyX = 88;

std::vector<Paint> with(std::vector<Paint> cells, const std::vector<Paint>& more) {
    cells.insert(cells.end(), more.begin(), more.end());
    return cells;
}

// A one-way catwalk cell (the kind lifts are painted with).
Paint catwalk(int column, int row) { return {Layer::Platforms, column, row, Sheet::Present, 8, 0}; }

using Placed = LevelRig;

struct PlatformCase {
    const char* name;
    std::function<game::BaseLevel&(LevelRig&, const std::vector<Paint>&)> load;
    int column, row;
    // The top-left corner after the first and the second step.
    double x1, y1, x2, y2;
};

template <class L> auto loader(int number) {
    return [number](LevelRig& rig, const std::vector<Paint>& cells) -> game::BaseLevel& {
        return rig.load<L>(number, cells);
    };
}

} // namespace

TEST_F(Placed, MovingPlatformsStartOnTheirCellAndMoveOnePixelAStepAlongTheirAxis) {
    // Vertical paths turn after the first step down (they start on their turning
    // point); the horizontal one runs right.
    const PlatformCase cases[] = {
        {"Level16 lift", loader<game::Level16>(16), 8, 22, 200, 551, 200, 550},
        {"Level15 lift", loader<game::Level15>(15), 27, 21, 675, 526, 675, 525},
        {"Level14 shuttle", loader<game::Level14>(14), 12, 9, 301, 225, 302, 225},
    };
    for (const PlatformCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        game::BaseLevel& l = c.load(*this, {catwalk(c.column, c.row)});
        ASSERT_EQ(l.MovingPlatforms.size(), 1u);
        const auto& platform = *l.MovingPlatforms.front();
        EXPECT_EQ(platform.get_xPos(), c.x1);
        EXPECT_EQ(platform.get_yPos(), c.y1);
        step();
        EXPECT_EQ(platform.get_xPos(), c.x2);
        EXPECT_EQ(platform.get_yPos(), c.y2);
    }
}

TEST_F(Placed, LiftCarriesItsRiderStraightUp) {
    std::vector<Paint> cells = floorRow(23);
    for (int column = 8; column <= 12; ++column) cells.push_back(catwalk(column, 22));
    game::BaseLevel& l = load<game::Level16>(16, cells);
    ASSERT_EQ(l.MovingPlatforms.size(), 5u);
    const auto& lift = *l.MovingPlatforms[2];
    placePlayerBox(250, lift.get_yPos() - 41);
    step(200);
    const game::SquareModel box = l.PlayerModel->GetHitBox();
    EXPECT_EQ(box.xPos, 250);
    EXPECT_LT(lift.get_yPos(), 400);
    EXPECT_NEAR(box.yPos + box.height, lift.get_yPos(), 1);
}

TEST_F(Placed, TeleportedPlayerStaysWhereTheDoorPutsHim) {
    // Level13's doors: (3, 3) sends the player to (650, 475), on the floor at the
    // door (25, 18). A catwalk at his waist there is passed, not landed on: a
    // teleport is no fall from the door he left.
    for (const bool catwalkAtWaist : {false, true}) {
        SCOPED_TRACE(catwalkAtWaist ? "catwalk at the waist" : "open floor");
        TearDown();
        SetUp();
        std::vector<Paint> cells = with(floorRow(6, 0, 10), floorRow(21));
        cells.push_back({Layer::Platforms, 3, 3, Sheet::Present, 0, 6});
        cells.push_back({Layer::Platforms, 25, 18, Sheet::Present, 0, 6});
        if (catwalkAtWaist) cells.push_back(catwalk(26, 20));
        game::BaseLevel& l = load<game::Level13>(13, cells);
        placePlayerBox(112, 109); // inside the door at (3, 3), feet on row 6
        step();
        press(KeyX);
        step();
        EXPECT_EQ(l.PlayerModel->get_xPos(), 650);
        EXPECT_EQ(l.PlayerModel->get_yPos(), 475);
        step(10);
        const game::SquareModel box = l.PlayerModel->GetHitBox();
        EXPECT_EQ(l.PlayerModel->get_xPos(), 650);
        EXPECT_EQ(box.yPos + box.height, 525);
    }
}

TEST_F(Placed, GuardStandsOnTheFloorUnderItsCell) {
    game::BaseLevel& l =
        load<game::Level8>(8, with(floorRow(21), {{Layer::Platforms, 6, 20, Sheet::Characters, 0, 1}}));
    step(30);
    ASSERT_EQ(l.Enemies.size(), 1u);
    const auto& guard = *l.Enemies.front()->Model;
    EXPECT_TRUE(inScene(guard));
    EXPECT_NE(guard.get_graphic(), nullptr);
    EXPECT_EQ(guard.get_xPos(), 150);
    const game::SquareModel box = guard.GetHitBox();
    EXPECT_NEAR(box.yPos + box.height, 525, 1);
}
