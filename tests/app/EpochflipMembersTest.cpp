/*
 * Checks that the main game object reports its members by name through getValue and takes writes
 * through setValue. expectListed is given two name lists, read-only and writable. A single held
 * key and the objects the game made are then read back and compared. Writing Volume and Sound must
 * run the same toggles as the keys, so the shared music and sound players change with them.
 */
#include <gtest/gtest.h>

#include "game/foundation/Constants.hpp"
#include "game/foundation/MusicPlayer.hpp"
#include "game/foundation/SoundPlayer.hpp"
#include "game/menus/LostFocus.hpp"
#include "game/menus/MainMenu.hpp"
#include "game/menus/QuillfernLogo.hpp"
#include "game/menus/Victory.hpp"
#include "tests/app/GameFixture.hpp"
#include "tests/common/MembersByName.hpp"

using apptest::GameFixture;
using engine::FieldList;
using engine::FieldValue;
using game::Constants;

namespace {

// The main game object's members by name: the level index and file address plain
// stores, the two switches through their toggles (the music and the sound player
// follow), the objects it made, the level list and the held keys read only.
TEST_F(GameFixture, MainGameMembersByName) {
    start();
    // Wraps one of the game's own object pointers as a FieldValue, so each object member is
    // compared with what the game actually holds.
    const auto shared = [](std::shared_ptr<engine::Object> o) { return FieldValue(o); };
    testrig::expectListed(*game,
                          {"zentrovaVar", "CurrentLevelVar", "Menu", "VictoryScreen", "mKeyDown", "Area", "Levels",
                           "loader", "FocusImage", "SponserSprite", "MaxLevel", "tickRate", "_delta"},
                          {"CurrentLevel", "Volume", "Sound", "request", "paused", "maxElapsed", "maxFrameSkip"});
    // Holding key 37 alone is expected to give a held-key list of 38 entries, with only index 37
    // set to 1.0.
    key(37);
    EXPECT_EQ(game->getValue("mKeyDown"), [] {
        FieldList held;
        held.items.assign(38, 0.0);
        held.items[37] = 1.0;
        return FieldValue(held);
    }());
    EXPECT_EQ(game->getValue("Menu"), shared(game->Menu));
    EXPECT_EQ(game->getValue("VictoryScreen"), shared(game->VictoryScreen));
    EXPECT_EQ(game->getValue("Area"), shared(game->Area));
    EXPECT_EQ(game->getValue("FocusImage"), shared(game->FocusImage));
    EXPECT_EQ(game->getValue("SponserSprite"), shared(game->SponserSprite));
    EXPECT_EQ(game->getValue("CurrentLevelVar"), FieldValue{}) << "no level started yet";
    EXPECT_EQ(game->getValue("Levels"), FieldValue(FieldList{}));
    // MaxLevel reads back as the number 40.0, a double rather than an int.
    EXPECT_EQ(game->getValue("MaxLevel"), FieldValue(40.0));
    EXPECT_EQ(game->getValue("loader"), FieldValue{});
    EXPECT_EQ(game->className(), "app.Epochflip");

    // Setting Volume and Sound to 0.0 goes through their toggles, which is what the two checks
    // below rely on.
    testrig::expectWritable(*game, {{"CurrentLevel", 3.0}, {"request", std::string("levels.xml")},
                                    {"Volume", 0.0}, {"Sound", 0.0}});
    EXPECT_FALSE(Constants::Music->isSoundPlaying) << "the music toggle ran";
    EXPECT_FALSE(Constants::SoundPlay->Volume) << "the sound toggle ran";
    // Writing 1.0 back must start the music again, so the toggle works in both directions.
    game->setValue("Volume", 1.0);
    EXPECT_TRUE(Constants::Music->isSoundPlaying);
}

} // namespace
