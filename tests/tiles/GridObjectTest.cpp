// Grid objects: cells and hit boxes of TileModel, era tiles, platform kinds
// and moving platforms.

#include <memory>

#include <gtest/gtest.h>

#include "engine/graphics/Image.hpp"
#include "game/tiles/BackgroundTile.hpp"
#include "game/tiles/MovingPlatform.hpp"
#include "game/tiles/PlatformTile.hpp"
#include "game/tiles/TileModel.hpp"
#include "tests/tiles/SheetFixture.hpp"

using namespace game;
using tiletest::cell;

namespace {

// Compares all four box fields with double tolerance, naming the field that differs.
void expectBox(const SquareModel& b, double x, double y, double w, double h) {
    EXPECT_DOUBLE_EQ(b.xPos, x);
    EXPECT_DOUBLE_EQ(b.yPos, y);
    EXPECT_DOUBLE_EQ(b.width, w);
    EXPECT_DOUBLE_EQ(b.height, h);
}

// A grid object whose hit box sits `dy` pixels below its position.
class ShiftedBox : public TileModel {
public:
    // A 25-pixel tile at cell (0, 0) whose hit box is moved by `_dy`, so `YOffset` can be fed tiny
    // shifts.
    explicit ShiftedBox(double dy) : TileModel(25, 0, 0, 0, 0, 25, 25), _dy(dy) {}
    SquareModel GetHitBox() const override { return SquareModel{25, 25, get_xPos(), get_yPos() + _dy}; }

private:
    double _dy;
};

} // namespace

TEST(TileModel, DefaultsAndCells) {
    auto plain = std::make_shared<TileModel>();
    EXPECT_EQ(plain->get_xPos(), 0);
    EXPECT_EQ(plain->width, 0);
    EXPECT_EQ(plain->direction, "");

    // The fourth and fifth arguments are row 2 and column 3, giving x = 3 * 25 = 75 and y = 2 * 25
    // = 50.
    auto t = std::make_shared<TileModel>(25, 2, 7, 2, 3, 25, 25);
    EXPECT_EQ(t->get_xPos(), 75);
    EXPECT_EQ(t->get_yPos(), 50);
    // The tile covers x 75..100, so its left cell is 3, its right cell is 4 and its centre, at
    // 87.5, falls in cell 3. On y it covers 50..75, so top is 2, bottom is 3 and the centre, at
    // 62.5, falls in 2.
    EXPECT_EQ(t->get_leftTile(), 3);
    EXPECT_EQ(t->get_rightTile(), 4);
    EXPECT_EQ(t->get_centerXTile(), 3);
    EXPECT_EQ(t->get_topTile(), 2);
    EXPECT_EQ(t->get_bottomTile(), 3);
    EXPECT_EQ(t->get_centerYTile(), 2);
    EXPECT_EQ(t->get_id(), 27);
    // `set_mapRow` leaves the stored row at 2.
    t->set_mapRow(9);
    EXPECT_EQ(t->get_mapRow(), 2);
    EXPECT_EQ(t->get_mapColumn(), 3);
    // An x of -0.5 gives a left cell of -1, so the cell is rounded down rather than truncated
    // toward zero.
    t->set_setX(-0.5);
    EXPECT_EQ(t->get_leftTile(), -1);
}

TEST(TileModel, StripsOffsetsAndCircles) {
    auto t = std::make_shared<TileModel>(25, 0, 0, 0, 0, 25, 25);
    // Each side strip is a quarter of the tile deep (6.25) and half a side long (12.5), centred on
    // that side.
    expectBox(t->TopSideHitBox().at(0), 6.25, 0, 12.5, 6.25);
    expectBox(t->BottomSideHitBox().at(0), 6.25, 18.75, 12.5, 6.25);
    expectBox(t->LeftSideHitBox().at(0), 0, 6.25, 6.25, 12.5);
    expectBox(t->RightSideHitBox().at(0), 18.75, 6.25, 6.25, 12.5);

    // A downward shift of 0.00005 gives an offset of 0, but the same shift upward gives -0.0001,
    // so the two signs are not treated alike.
    EXPECT_DOUBLE_EQ(std::make_shared<ShiftedBox>(0.00005)->YOffset(), 0);
    EXPECT_DOUBLE_EQ(std::make_shared<ShiftedBox>(-0.00005)->YOffset(), -0.0001);

    // A negative `InteractSize` yields no interact circle at all, while zero still yields one
    // circle of radius 0.
    t->InteractSize = -1;
    EXPECT_TRUE(t->GetIneractCircleHitBox().empty());
    t->InteractSize = 0;
    ASSERT_EQ(t->GetIneractCircleHitBox().size(), 1u);
    EXPECT_EQ(t->GetIneractCircleHitBox()[0].radius, 0);
    // The general circle sits at the tile's centre with radius 12.5, half the tile's width.
    const CircleModel c = t->getCircleHitBox().at(0);
    EXPECT_DOUBLE_EQ(c.xPos, 12.5);
    EXPECT_DOUBLE_EQ(c.radius, 12.5);
}

TEST(TileModel, ResetReactivatesAndDropsCallbacks) {
    auto t = std::make_shared<TileModel>(25, 0, 0, 1, 1, 25, 25);
    t->active = false;
    t->PresentEnabled = true;
    t->InteractPassive = [] {};
    t->InteractActiveFinished = [] {};
    // `Reset` turns the tile active again and empties both callbacks. It leaves the position (25,
    // from column 1) and `PresentEnabled` as they were.
    t->Reset();
    EXPECT_TRUE(t->active);
    EXPECT_FALSE(t->InteractPassive);
    EXPECT_FALSE(t->InteractActiveFinished);
    EXPECT_EQ(t->get_xPos(), 25);
    EXPECT_TRUE(t->PresentEnabled);
}

using EraTile = tiletest::SheetTest;

TEST_F(EraTile, FollowsTheEraFlags) {
    auto tile = std::make_shared<BackgroundTile>();
    EXPECT_EQ(tile->width, 25);
    EXPECT_TRUE(tile->PresentEnabled && tile->PastEnabled);
    EXPECT_EQ(tile->TotalComplete, 100);
    int changes = 0;
    // Moving a tile does not fire "change".
    tile->addEventListener("change", [&](platform::Event&) { ++changes; });
    tile->set_setX(40);
    EXPECT_EQ(changes, 0);

    // Cell (4, 2) clips both era maps to the rectangle (100, 50, 25, 25).
    tile->setFrame(cell(4, 2), true);
    ASSERT_TRUE(tile->PresentMap && tile->PastMap);
    EXPECT_EQ(tile->PresentMap->get_clipRect(), platform::Rectangle(100, 50, 25, 25));
    EXPECT_EQ(tile->PastMap->get_clipRect(), platform::Rectangle(100, 50, 25, 25));
    EXPECT_EQ(tile->get_graphic(), tile->PresentMap);

    // Clearing `PresentEnabled` hides the tile in the present, while the past map still shows in
    // the past.
    tile->PresentEnabled = false;
    tile->UpdatePresent(true);
    EXPECT_EQ(tile->get_graphic(), nullptr);
    tile->UpdatePresent(false);
    EXPECT_EQ(tile->get_graphic(), tile->PastMap);

    // A `BaseTile` built with false gets no era maps from `setFrame`, so it draws nothing.
    auto bare = std::make_shared<BaseTile>(false);
    bare->setFrame(cell(1, 1), true);
    EXPECT_EQ(bare->PresentMap, nullptr);
    EXPECT_EQ(bare->get_graphic(), nullptr);
}

TEST_F(EraTile, StandsStillAndResets) {
    auto tile = std::make_shared<BaseTile>();
    // A base tile ignores its velocity on `update` and stays at x 0.
    tile->set_vx(3);
    tile->update();
    EXPECT_EQ(tile->get_xPos(), 0);
    tile->Finished = true;
    tile->PercentComplete = 40;
    tile->TotalComplete = 7;
    // `Reset` restores the progress fields and sets `InteractNumber` to -1.
    tile->Reset();
    EXPECT_EQ(tile->InteractNumber, -1);
    EXPECT_EQ(tile->TotalComplete, 100);
    EXPECT_EQ(tile->PercentComplete, 0);
    EXPECT_FALSE(tile->Finished);
}

TEST_F(EraTile, PlatformKindsBySheetCell) {
    struct Case { int col, row; const char* type; bool seeThrough; };
    const Case cases[] = {
        {1, 0, "Normal", false}, {8, 0, "UpOnly", false}, {7, 0, "UpOnly", false}, {10, 0, "UpOnly", false},
        {11, 0, "Normal", false}, {6, 1, "UpOnly", false}, {0, 2, "UpOnly", false}, {5, 2, "UpOnly", false},
        {6, 2, "Normal", false}, {3, 0, "Normal", true}, {15, 0, "Normal", true}, {3, 1, "Normal", false},
    };
    for (const Case& c : cases) {
        // Each platform is built with the opposite type to the one expected, so a pass shows that
        // the sheet cell decides `PlatformType`, not the constructor.
        auto p = std::make_shared<PlatformTile>(c.type == std::string("UpOnly") ? "Normal" : "UpOnly");
        p->setFrame(cell(c.col, c.row), true);
        EXPECT_EQ(p->PlatformType, c.type) << c.col << "," << c.row;
        EXPECT_EQ(p->SeeThrough, c.seeThrough) << c.col << "," << c.row;
    }
    auto oneWay = std::make_shared<PlatformTile>("UpOnly", true, 25, 0, 0, 8, 4);
    // A one-way platform at row 8, column 4 sits at (100, 200) with a hit box only 5 pixels tall.
    // Its top strip is a quarter of that (1.25) and half the width (12.5), centred at 100 + 6.25.
    expectBox(oneWay->GetHitBox(), 100, 200, 25, 5);
    expectBox(oneWay->TopSideHitBox().at(0), 106.25, 200, 12.5, 1.25);
    auto solid = std::make_shared<PlatformTile>("Normal", true, 25, 0, 0, 8, 4);
    expectBox(solid->GetHitBox(), 100, 200, 25, 25);
    solid->Door1 = oneWay;
    // `Reset` drops a door link held in `Door1`.
    solid->Reset();
    EXPECT_EQ(solid->Door1, nullptr);
}

namespace {

std::shared_ptr<MovingPlatform> horizontalPlatform() {
    // Row 9 gives y = 225, matching both end points; x is then set to 300.
    auto p = std::make_shared<MovingPlatform>("Normal", 25, 0, 0, 9, 12);
    p->set_setX(300);
    p->GoesOffX = true;
    p->SpeedVX = 1;
    // `MoveEnd` is the smaller x (150) and `MoveStart` the larger (475). Moving forward with vx 1
    // runs toward 475.
    p->MoveEnd = platform::Point(150, 225);
    p->MoveStart = platform::Point(475, 225);
    p->set_vx(1);
    // Movement is allowed only in the present, so the era must be set before any `update`.
    p->UpdatePresent(true);
    return p;
}

} // namespace

TEST(MovingPlatform, StartsForwardInThePresentOnly) {
    auto p = std::make_shared<MovingPlatform>();
    EXPECT_EQ(p->friction, 1.0);
    EXPECT_EQ(p->SpeedVX, 0);
    EXPECT_EQ(p->SpeedVY, 0);
    EXPECT_TRUE(p->Forward);
    EXPECT_TRUE(p->Override);
    EXPECT_TRUE(p->MoveEnabledPresent);
    EXPECT_FALSE(p->MoveEnabledPast);
}

TEST(MovingPlatform, TurnsJustPastItsEnds) {
    auto p = horizontalPlatform();
    // After 176 steps x is 300 + 176 = 476, one past 475, and there the platform turns. It turns
    // only after passing an end by one step, then moves back.
    for (int i = 0; i < 176; ++i) p->update();
    EXPECT_EQ(p->get_xPos(), 476);
    EXPECT_FALSE(p->Forward);
    p->update();
    EXPECT_EQ(p->get_xPos(), 475);
    // Back to 149, where it turns again.
    int steps = 0;
    // The step limit keeps the loop finite if the platform never turns back.
    while (p->get_xPos() > 149 && steps < 1000) {
        p->update();
        ++steps;
    }
    EXPECT_EQ(p->get_xPos(), 149);
    EXPECT_TRUE(p->Forward);
    p->update();
    EXPECT_EQ(p->get_xPos(), 150);
}

TEST(MovingPlatform, HaltsInThePastAndKeepsItsPhase) {
    auto p = horizontalPlatform();
    for (int i = 0; i < 180; ++i) p->update();
    ASSERT_FALSE(p->Forward);
    const double x = p->get_xPos();
    p->UpdatePresent(false);
    // The first `update` in the past still moves by the old velocity (x - 1) and only then sets vx
    // to 0. Returning to the present likewise moves nothing on the first step and resumes on the
    // second. Direction is kept throughout.
    p->update(); // one more step with the old velocity
    EXPECT_EQ(p->get_vx(), 0);
    const double halted = p->get_xPos();
    EXPECT_EQ(halted, x - 1);
    for (int i = 0; i < 5; ++i) p->update();
    EXPECT_EQ(p->get_xPos(), halted);
    p->UpdatePresent(true);
    p->update();
    p->update();
    EXPECT_EQ(p->get_xPos(), halted - 1);
    EXPECT_FALSE(p->Forward);
}

TEST(MovingPlatform, WithoutEndTestsOrEndsItNeverTurns) {
    auto p = horizontalPlatform();
    // With `GoesOffX` off the end checks are skipped: 400 steps take x from 300 to 700 without
    // turning. Clearing both end points has the same effect.
    p->GoesOffX = false;
    for (int i = 0; i < 400; ++i) p->update();
    EXPECT_TRUE(p->Forward);
    EXPECT_EQ(p->get_xPos(), 700);
    auto q = horizontalPlatform();
    q->MoveStart.reset();
    q->MoveEnd.reset();
    for (int i = 0; i < 400; ++i) q->update();
    EXPECT_TRUE(q->Forward);
}

TEST(MovingPlatform, VerticalPathTurnsBelowAndAbove) {
    // Row 16 gives y = 400 and column 12 gives x = 300. Going down, 101 steps reach 501, one past
    // 500, and it turns. The next 102 steps bring y to 399, one above 400, where it turns forward
    // again. x never changes.
    auto p = std::make_shared<MovingPlatform>("Normal", 25, 0, 0, 16, 12);
    p->GoesOffY = true;
    p->SpeedVY = 1;
    p->MoveEnd = platform::Point(300, 400);
    p->MoveStart = platform::Point(300, 500);
    p->set_vy(1);
    p->UpdatePresent(true);
    for (int i = 0; i < 101; ++i) p->update();
    EXPECT_EQ(p->get_yPos(), 501);
    EXPECT_FALSE(p->Forward);
    for (int i = 0; i < 102; ++i) p->update();
    EXPECT_EQ(p->get_yPos(), 399);
    EXPECT_TRUE(p->Forward);
    EXPECT_EQ(p->get_xPos(), 300);
}
