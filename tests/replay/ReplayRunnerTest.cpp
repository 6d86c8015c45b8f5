// The runner's own verdicts, on the golden fixture maps.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <stdexcept>
#include <string>

#include "tests/common/ScratchFolder.hpp"
#include "tools/replay/ReplayRunner.hpp"
#include "tools/replay/ReplayScript.hpp"

namespace {

replay::ReplayResult play(const std::string& text) {
    return replay::ReplayRunner(replay::ReplayScript::parse(text, EF_REPLAY_DATA)).run();
}

bool mentions(const replay::ReplayResult& r, const std::string& text) {
    for (const auto& f : r.failures)
        if (f.find(text) != std::string::npos) return true;
    return false;
}

TEST(ReplayRunner, AMissedExpectationAndUnreachedChecksAndScreenshotsAreFailures) {
    // The camera sees the player at step 83; nothing after that is played.
    const testrig::ScratchFolder folder;
    const std::string late = folder / "late.png";
    const auto r = play("epochflip-replay 1\nmap camera.tmx\nstart 2 19\nlimit 300\nexpect win\n"
                        "check 200 x 0 800\nscreenshot 250 " + late + "\n0 key right down\nend\n");
    EXPECT_EQ(r.outcome, replay::Outcome::Loss);
    EXPECT_TRUE(r.restarted);
    EXPECT_FALSE(r.passed());
    EXPECT_TRUE(mentions(r, "expected win, got loss at step")) << r.summary();
    EXPECT_TRUE(mentions(r, "line 6: step 200 was never reached"));
    EXPECT_TRUE(mentions(r, "screenshot " + late + " not written: step 250 was never reached"));
}

TEST(ReplayRunner, StateChecksPinThePlayersState) {
    // Running at step 40, caught by the camera and dying by step 75.
    const auto r = play("epochflip-replay 1\nmap camera.tmx\nstart 2 19\nlimit 300\nexpect loss\n"
                        "check 0 state Idle\ncheck 40 state Moving\ncheck 75 state Dying\ncheck 76 state Jumping\n"
                        "0 key right down\nend\n");
    ASSERT_EQ(r.failures.size(), 2u) << r.summary();
    EXPECT_TRUE(mentions(r, "line 6: step 0: the player is -, not Idle"));
    EXPECT_TRUE(mentions(r, "line 9: step 76: the player is Dying, not Jumping"));
}

TEST(ReplayRunner, WritesTheFrameOfAStep) {
    const testrig::ScratchFolder folder;
    const std::string path = folder / "shot.png";
    const auto r = play("epochflip-replay 1\nmap flat.tmx\nstart 2 19\nlimit 3\nexpect limit 3\nscreenshot 2 " + path +
                        "\nend\n");
    EXPECT_TRUE(r.passed());
    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, 800);
    EXPECT_EQ(shot->h, 600);
    SDL_FreeSurface(shot);
}

// One game for a sequence of levels (what one window process costs): each level after
// the first starts from the level grid at its start cell, with nothing held over.
TEST(ReplayRunner, PlaysLevelsOneAfterAnotherInOneDrawnGame) {
    const testrig::ScratchFolder folder;
    const std::string shot = folder / "drawn.png";
    replay::ReplayRunner runner(replay::ReplayScript::parse(
        "epochflip-replay 1\nlevel 1\nlimit 20\nexpect limit 20\ncheck 20 x 555 570\n0 key right down\nend\n"));
    runner.setKeepGame(true);
    runner.setDrawn(true);
    EXPECT_THROW(runner.continueWith(replay::ReplayScript::parse("epochflip-replay 1\nlevel 2\nlimit 1\nend\n")),
                 std::logic_error);
    auto first = runner.run();
    EXPECT_TRUE(first.passed()) << (first.failures.empty() ? "" : first.failures[0]);
    // Right is still held from level 1: let go, so level 2's player stands still.
    const auto second = runner.continueWith(replay::ReplayScript::parse(
        "epochflip-replay 1\nlevel 2\nlimit 30\nexpect limit 30\ncheck 0 x 0 0\ncheck 30 x 0 0\ncheck 30 era present\n"
        "screenshot 2 " + shot + "\nend\n"));
    EXPECT_TRUE(second.passed()) << (second.failures.empty() ? "" : second.failures[0]);
    SDL_Surface* frame = IMG_Load(shot.c_str());
    ASSERT_NE(frame, nullptr) << IMG_GetError();
    EXPECT_EQ(frame->w, 800);
    SDL_FreeSurface(frame);
    EXPECT_THROW(runner.continueWith(replay::ReplayScript::parse(
                     "epochflip-replay 1\nmap flat.tmx\nstart 2 19\nlimit 3\nend\n", EF_REPLAY_DATA)),
                 replay::ReplayError);
}

TEST(ReplayRunner, AMapThatCannotBeReadIsAnError) {
    EXPECT_THROW(play("epochflip-replay 1\nmap missing.tmx\nlimit 3\nend\n"), std::exception);
}

} // namespace
