// The scripted levels played step by step over small maps: Level6's forced
// swap, Level8's desk and talking guard, Level38's hiding spot, and Level39's
// past-era text shown by an era switch.

#include "LevelFixture.hpp"

#include "game/foundation/JoyStickConfig.hpp"
#include "game/foundation/TypingText.hpp"
#include "game/levels/Level38.hpp"
#include "game/levels/Level39.hpp"
#include "game/levels/Level6.hpp"
#include "game/levels/Level8.hpp"
#include "game/play/EnemyContainer.hpp"
#include "game/play/EnemyModel.hpp"
#include "game/play/MainCharacterController.hpp"
#include "game/tiles/PlatformTile.hpp"

#include <algorithm>
#include <utility>

using namespace leveltest;
using game::Constants;

namespace {

constexpr int KeyP = 80;
constexpr int KeyX = 88;
constexpr int KeyZ = 90;

std::vector<Paint> with(std::vector<Paint> cells, const std::vector<Paint>& more) {
    cells.insert(cells.end(), more.begin(), more.end());
    return cells;
}

// A one-way cell: the player walks through it sideways.
Paint oneWay(int column, int row) { return {Layer::Platforms, column, row, Sheet::Present, 7, 0}; }

// A solid cell in one era only (`era`: PlatformsPresent or PlatformsPast).
Paint solidIn(Layer era, int column, int row) { return {era, column, row, Sheet::Present, 1, 1}; }

// A plain guard standing on the floor below the painted cell.
Paint guard(int column, int row) { return {Layer::Platforms, column, row, Sheet::Characters, 0, 1}; }

template <class T> bool holds(const std::vector<std::shared_ptr<T>>& list, const void* object) {
    return std::any_of(list.begin(), list.end(), [&](const auto& e) { return e.get() == object; });
}

} // namespace

using ScriptedLevel = LevelRig;

TEST_F(ScriptedLevel, SixSwapsToThePresentOnTheHundredAndFirstStepAfterItsTextIsRead) {
    auto& l = load<game::Level6>(6, floorRow(21));
    ASSERT_FALSE(l.Present);
    ASSERT_TRUE(l.PastText && l.PresentText);
    EXPECT_TRUE(inScene(*l.PastText));
    press(KeyZ); // the swap control is locked

    for (int i = 0; i < 3000 && !l.PastText->Finished; ++i) {
        EXPECT_EQ(l.TextFinished, 0);
        step();
    }
    ASSERT_TRUE(l.PastText->Finished);
    EXPECT_EQ(l.TextFinished, 1); // counted in the step it finished

    // Paused steps are not counted.
    press(KeyP);
    step(150);
    EXPECT_EQ(l.TextFinished, 1);
    EXPECT_FALSE(l.Present);
    press(KeyP);

    while (l.TextFinished < 100) {
        step();
        ASSERT_FALSE(l.Present) << "swapped at " << l.TextFinished;
    }
    step();
    EXPECT_EQ(l.TextFinished, 101);
    EXPECT_TRUE(l.Present);
    step();
    EXPECT_TRUE(inScene(*l.PresentText));
    EXPECT_FALSE(inScene(*l.PastText));

    // It stays in the present; the swap control is still locked.
    press(KeyZ);
    step(50);
    EXPECT_TRUE(l.Present);
    EXPECT_EQ(l.TextFinished, 152);
}

// The scripted swaps are judged where the player stands, as the swap control is: where
// the other era has a solid in his place nothing happens until he stands clear of it.
// Level 6 then swaps at once; level 8's desk and level 38's spot while he still
// touches them.
TEST_F(ScriptedLevel, SixWaitsUntilThePlayerStandsClearOfThePresentsSolids) {
    auto& l = load<game::Level6>(6, with(floorRow(21), {solidIn(Layer::PlatformsPresent, 10, 20)}));
    placePlayerBox(240, 484); // inside the present's cell (10, 20)
    step();
    l.TextFinished = game::Level6::ReadingSteps + 1;
    step(3);
    EXPECT_FALSE(l.Present);
    placePlayerBox(275, 484); // touching it, not inside
    step(2);
    EXPECT_TRUE(l.Present);
}

TEST_F(ScriptedLevel, EightsGuardGreetsInThePresentUntilTheDeskUnlocksTheSwap) {
    auto cells = with(floorRow(21), floorRow(8, 16, 22));
    cells = with(cells, {oneWay(19, 6), guard(6, 20), guard(26, 20)});
    auto& l = load<game::Level8>(8, cells);
    ASSERT_TRUE(l.GuardText);
    EXPECT_EQ(l.GuardText->TotalText, "Good day, Sir");
    EXPECT_FALSE(l.PlayerController->ActionEnabled);

    // Only the guard at (6, 20) talks.
    ASSERT_EQ(l.Enemies.size(), 2u);
    auto talker = l.Enemies[0]->Model;
    auto other = l.Enemies[1]->Model;
    if (talker->get_xPos() > other->get_xPos()) std::swap(talker, other);
    // The guards stand still where they were painted: this is about talking.
    for (auto& [guardModel, x] : {std::pair{talker, 150.0}, std::pair{other, 650.0}}) {
        guardModel->set_setX(x);
        guardModel->set_setY(475);
        guardModel->set_vx(0);
        guardModel->set_vy(0);
        guardModel->active = false;
    }
    EXPECT_EQ(talker->InteractSize, 60);
    EXPECT_TRUE(holds(l.InteractiveObjects, talker.get()));
    EXPECT_FALSE(holds(l.InteractiveObjects, other.get()));

    // Near the guard, in the present, while locked: greeted.
    placePlayerBox(215, 484);
    step(2);
    EXPECT_TRUE(inScene(*l.GuardText));
    EXPECT_FALSE(holds(l.AddedText, l.GuardText.get()));

    // The desk swaps to the past, unlocks the swap and takes the greeting away.
    placePlayerBox(480, 159);
    step();
    EXPECT_FALSE(l.Present);
    EXPECT_TRUE(l.PlayerController->ActionEnabled);
    step();
    EXPECT_FALSE(inScene(*l.GuardText));
    ASSERT_EQ(l.AddedText.size(), 3u);
    EXPECT_FALSE(inScene(*l.AddedText[0]));
    EXPECT_TRUE(inScene(*l.AddedText[1]));
    EXPECT_TRUE(inScene(*l.AddedText[2]));

    // Near the guard in the past: no greeting.
    placePlayerBox(215, 484);
    step(2);
    EXPECT_FALSE(inScene(*l.GuardText));
    // Back in the present, now unlocked: still none.
    press(KeyZ);
    step();
    EXPECT_TRUE(l.Present);
    step(2);
    EXPECT_FALSE(inScene(*l.GuardText));
    EXPECT_EQ(l.State, "Play");

    // A second touch of the desk changes nothing.
    placePlayerBox(480, 159);
    step(2);
    EXPECT_TRUE(l.Present);
    EXPECT_TRUE(l.PlayerController->ActionEnabled);
}

TEST_F(ScriptedLevel, EightsDeskWaitsUntilThePlayerStandsClearOfThePastsSolids) {
    auto cells = with(floorRow(21), floorRow(8, 16, 22));
    cells = with(cells, {oneWay(19, 6), solidIn(Layer::PlatformsPast, 20, 7)});
    auto& l = load<game::Level8>(8, cells);
    placePlayerBox(480, 159); // at the desk, reaching into the past's cell (20, 7)
    step(3);
    EXPECT_TRUE(l.Present);
    EXPECT_FALSE(l.PlayerController->ActionEnabled);
    placePlayerBox(470, 159); // still at the desk, clear of the cell
    step();
    EXPECT_FALSE(l.Present);
    EXPECT_TRUE(l.PlayerController->ActionEnabled);
}

TEST_F(ScriptedLevel, ThirtyEightHidesTheDeviceOnce) {
    Constants::PlatformTiles.clear(); // an empty pool at count 0 must grow
    auto cells = with(floorRow(21), floorRow(11, 14, 22));
    cells.push_back(oneWay(18, 9));
    auto& l = load<game::Level38>(38, cells);
    ASSERT_TRUE(l.HiddenText);
    EXPECT_FALSE(l.SetHat);
    EXPECT_FALSE(inScene(*l.HiddenText));

    // The prompt shows on the spot and goes when the player leaves it.
    placePlayerBox(455, 234);
    step(2);
    EXPECT_TRUE(inScene(*l.HiddenText));
    placePlayerBox(300, 484);
    step(2);
    EXPECT_FALSE(inScene(*l.HiddenText));

    placePlayerBox(455, 234);
    step();
    const std::size_t misc = l.MiscTiles.size();
    const int platNum = l.PlatNum;
    press(KeyX);
    step();
    EXPECT_TRUE(l.SetHat);
    EXPECT_FALSE(l.Present);
    EXPECT_FALSE(l.PlayerController->ActionEnabled);
    ASSERT_EQ(l.MiscTiles.size(), misc + 1);
    auto device = l.MiscTiles.back();
    ASSERT_GT(Constants::PlatformTiles.size(), std::size_t(platNum));
    EXPECT_EQ(device, Constants::PlatformTiles[std::size_t(platNum)]);
    EXPECT_EQ(l.PlatNum, platNum + 1);
    EXPECT_EQ(device->get_x(), 450);
    EXPECT_EQ(device->get_y(), 200);
    EXPECT_EQ(device->Col, 8);
    EXPECT_EQ(device->Row, 2);
    EXPECT_EQ(device->get_layer(), Constants::ForegroundLayer);
    EXPECT_TRUE(device->PresentEnabled && device->PastEnabled);
    step();
    EXPECT_TRUE(inScene(*device));
    EXPECT_FALSE(inScene(*l.HiddenText)); // no prompt once hidden
    for (const auto& text : l.AddedText) EXPECT_TRUE(inScene(*text));

    // A second use does nothing; the swap stays locked.
    press(KeyX);
    step(2);
    EXPECT_EQ(l.MiscTiles.size(), misc + 1);
    EXPECT_FALSE(l.Present);
    press(KeyZ);
    step();
    EXPECT_FALSE(l.Present);
    EXPECT_FALSE(inScene(*l.HiddenText));
}

// Where the swap would put him inside the past's solid, X at the spot hides nothing; held
// on, it hides the device once he stands clear.
TEST_F(ScriptedLevel, ThirtyEightHidesNothingWhereTheSwapWouldTrapThePlayer) {
    auto cells = with(floorRow(21), floorRow(11, 14, 22));
    cells.push_back(oneWay(18, 9));
    cells.push_back(solidIn(Layer::PlatformsPast, 19, 9));
    auto& l = load<game::Level38>(38, cells);
    placePlayerBox(455, 234); // on the spot, reaching into the past's cell (19, 9)
    step();
    const std::size_t misc = l.MiscTiles.size();
    press(KeyX);
    step(3);
    EXPECT_FALSE(l.SetHat);
    EXPECT_TRUE(l.Present);
    EXPECT_EQ(l.MiscTiles.size(), misc);
    EXPECT_TRUE(l.PlayerController->ActionEnabled);
    placePlayerBox(448, 234); // still on the spot, clear of the cell
    step();
    EXPECT_TRUE(l.SetHat);
    EXPECT_FALSE(l.Present);
    EXPECT_EQ(l.MiscTiles.size(), misc + 1);
}

// A spot only the present has: swapping away from it takes the prompt down, and
// swapping back onto it shows it again.
TEST_F(ScriptedLevel, ThirtyEightsPromptGoesWithTheEraOfItsSpot) {
    auto cells = with(floorRow(21), floorRow(11, 14, 22));
    cells.push_back({Layer::PlatformsPresent, 18, 9, Sheet::Present, 7, 0});
    auto& l = load<game::Level38>(38, cells);
    placePlayerBox(455, 234);
    step(2);
    ASSERT_TRUE(inScene(*l.HiddenText));
    press(KeyZ);
    step(2);
    ASSERT_FALSE(l.Present);
    EXPECT_FALSE(inScene(*l.HiddenText));
    press(KeyZ);
    step(2);
    ASSERT_TRUE(l.Present);
    EXPECT_TRUE(inScene(*l.HiddenText));
}

TEST_F(ScriptedLevel, ThirtyEightsPromptShowsAPadButtonOnlyWhileAPadIsInUse) {
    auto cells = with(floorRow(21), floorRow(11, 14, 22));
    cells.push_back(oneWay(18, 9));
    auto& l = load<game::Level38>(38, cells);
    auto config = std::make_shared<game::JoyStickConfig>();
    config->ControllerType = "Xbox";
    Constants::StickConfig = config;
    const auto& text = *l.HiddenText;

    l.updateHelpButtons(); // a keyboard player: the X key
    EXPECT_EQ(text.SpecialGraphic, text.DefaultSpecialGraphic);
    config->set_UseController(true);
    l.updateHelpButtons();
    EXPECT_TRUE(text.SpecialGraphic);
    EXPECT_NE(text.SpecialGraphic, text.DefaultSpecialGraphic);
    config->set_UseController(false);
    l.updateHelpButtons();
    EXPECT_EQ(text.SpecialGraphic, text.DefaultSpecialGraphic);
    // A pad without a "ButtonRight" binding keeps the X key.
    config->set_UseController(true);
    for (const auto& binding : *config->Buttons)
        if (binding->Name == "ButtonRight") binding->Name = "Unbound";
    l.updateHelpButtons();
    EXPECT_EQ(text.SpecialGraphic, text.DefaultSpecialGraphic);
    Constants::StickConfig = nullptr;
}

TEST_F(ScriptedLevel, ThirtyNinesPastTextShowsOnceAnEraSwitchTakesItToThePast) {
    auto cells = floorRow(21);
    cells.push_back({Layer::PlatformsPresent, 20, 19, Sheet::Present, 8, 2});
    auto& l = load<game::Level39>(39, cells);
    ASSERT_EQ(l.AddedText.size(), 1u);
    const auto& text = *l.AddedText[0];
    EXPECT_FALSE(inScene(text));
    press(KeyZ); // no swap control in this level
    step();
    EXPECT_TRUE(l.Present);
    EXPECT_FALSE(inScene(text));

    placePlayerBox(500, 484);
    step();
    EXPECT_FALSE(l.Present);
    step(5);
    EXPECT_FALSE(l.Present);
    EXPECT_TRUE(inScene(text));
}
