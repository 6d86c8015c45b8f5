// The runner's own verdicts, on the golden fixture maps.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <filesystem>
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

TEST(ReplayRunner, AMissedExpectationAndUnreachedChecksAreFailures) {
    // The camera sees the player at step 83; nothing after that is played.
    const auto r = play("epochflip-replay 1\nmap camera.tmx\nstart 2 19\nlimit 300\nexpect win\n"
                        "check 200 x 0 800\n0 key right down\nend\n");
    EXPECT_EQ(r.outcome, replay::Outcome::Loss);
    EXPECT_TRUE(r.restarted);
    EXPECT_FALSE(r.passed());
    EXPECT_TRUE(mentions(r, "expected win, got loss at step")) << r.summary();
    EXPECT_TRUE(mentions(r, "line 6: step 200 was never reached"));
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

TEST(ReplayRunner, AMapThatCannotBeReadIsAnError) {
    EXPECT_THROW(play("epochflip-replay 1\nmap missing.tmx\nlimit 3\nend\n"), std::exception);
}

} // namespace
