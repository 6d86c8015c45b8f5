// Image sequences, the fading image and the dormant portal hook.

#include "PlantedAssets.hpp"

#include "engine/Core.hpp"
#include "game/foundation/FadeEntity.hpp"
#include "game/foundation/PNGSequence.hpp"
#include "game/foundation/Zentrova.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace game;

namespace {

// Each test gets ten planted pictures, assets/bar0.png to assets/bar9.png, where picture i is 10+i
// wide and 4 high, so a frame's index shows in its width.
class Sequences : public ::testing::Test {
protected:
    void SetUp() override {
        assets = PlantedAssets::install();
        for (int i = 0; i < 10; ++i) {
            paths.push_back("assets/bar" + std::to_string(i) + ".png");
            assets->plant(paths.back(), 10 + i, 4);
        }
    }
    void TearDown() override {
        // Restores the global registry and the engine timing statics that the stepping test
        // changes, so later tests start unfixed with no frame rate.
        platform::Assets::reset();
        engine::Core::fixed = false;
        engine::Core::frameRate = 0;
    }
    // The image shown, by its index in the sequence; -1 for none.
    int shown(const PNGSequence& s) const {
        if (s.get_children().empty()) return -1;
        for (std::size_t i = 0; i < s.Sequence.size(); ++i)
            if (s.get_children()[0] == s.Sequence[i]) return static_cast<int>(i);
        // -2 separates a child that is not one of the sequence's images from -1, nothing shown.
        return -2;
    }

    std::shared_ptr<PlantedAssets> assets;
    std::vector<std::string> paths;
};

TEST_F(Sequences, SetFrameShowsOneImage) {
    PNGSequence bar(paths, "HackingBar", 2);
    EXPECT_EQ(shown(bar), -1);
    EXPECT_FALSE(bar.active);
    bar.SetFrame(3);
    EXPECT_EQ(shown(bar), 3);
    EXPECT_EQ(bar.get_children().size(), 1u);
    // Frame 3 is 13 wide; 26 expects the constructor's scale of 2 to apply.
    EXPECT_DOUBLE_EQ(bar.Sequence[3]->get_scaledWidth(), 26);
    bar.SetFrame(9);
    EXPECT_EQ(shown(bar), 9);
    // Index 10 is past the last of ten frames and is expected to clear the display.
    bar.SetFrame(10);
    EXPECT_EQ(shown(bar), -1);
}

TEST_F(Sequences, AnimationsWrapFramesAndRefuseDuplicates) {
    PNGSequence bar(paths, "bar");
    auto anim = bar.addAnim("odd", {-1, 12});
    // Frames are expected to wrap over the ten images: -1 becomes 9 and 12 becomes 2.
    EXPECT_EQ(anim->frames, (std::vector<int>{9, 2}));
    // A duplicate name must throw and leave the first animation registered.
    EXPECT_THROW(bar.addAnim("odd", {0}), std::invalid_argument);
    EXPECT_EQ(bar._anims["odd"], anim);

    auto all = bar.play("All");
    bar._index = 4;
    // Replaying the current animation without forcing keeps index 4; forcing restarts at 0.
    EXPECT_EQ(bar.play("All"), all);
    EXPECT_EQ(bar.GetIndex(), 4);
    bar.play("All", true);
    EXPECT_EQ(bar.GetIndex(), 0);
    EXPECT_EQ(bar.play("nothing"), nullptr);
    EXPECT_TRUE(bar.complete);
    EXPECT_EQ(shown(bar), 0);
}

TEST_F(Sequences, SteppingPlaysToTheEndOrWraps) {
    engine::Core::fixed = true;
    engine::Core::frameRate = 30;
    PNGSequence bar(paths, "bar");
    // At a fixed 30 fps with a 30 fps animation, each update advances one frame.
    bar.addAnim("once", {1, 2, 3}, 30, false);
    int callbacks = 0;
    bar.callbackFunc = [&] { ++callbacks; };
    bar.play("once");
    // Five updates over three frames: the shown frame stops at 3, and the callback fires once.
    for (int i = 0; i < 5; ++i) bar.update();
    EXPECT_TRUE(bar.complete);
    EXPECT_EQ(shown(bar), 3);
    EXPECT_EQ(callbacks, 1);

    bar.addAnim("loop", {4, 5}, 30, true);
    bar.play("loop");
    // The loop goes 4 to 5, then wraps to 4, firing the callback a second time.
    bar.update();
    EXPECT_EQ(shown(bar), 5);
    bar.update();
    EXPECT_EQ(shown(bar), 4);
    EXPECT_EQ(callbacks, 2);

    // Before the engine has measured a frame rate nothing advances.
    engine::Core::frameRate = 0;
    bar.update();
    EXPECT_EQ(shown(bar), 4);
}

TEST_F(Sequences, MissingFramesShowNothing) {
    // The first frame is neither planted nor on disk; showing it or stepping is expected to show
    // nothing and not throw.
    PNGSequence bar({"assets/absent.png", paths[0]}, "bar");
    bar.SetFrame(0);
    EXPECT_EQ(bar.get_children().size(), 0u);
    bar.play("All");
    bar.update();
}

TEST_F(Sequences, FadeEntityRaisesOpacity) {
    auto image = std::make_shared<engine::graphics::Image>(assets->pictures[paths[0]]);
    FadeEntity fade(image);
    EXPECT_EQ(fade.get_graphic(), image);
    EXPECT_DOUBLE_EQ(image->get_alpha(), 0);
    for (int i = 0; i < 100; ++i) fade.update();
    // 100 updates reach 0.5 alpha, that is 0.005 each; the 50 after FadeOut reach 1.
    EXPECT_NEAR(image->get_alpha(), 0.5, 1e-9);
    fade.FadeOut();
    for (int i = 0; i < 50; ++i) fade.update();
    EXPECT_NEAR(image->get_alpha(), 1, 1e-9);
    for (int i = 0; i < 2; ++i) fade.update();
    EXPECT_EQ(fade.State, "");
}

TEST(PortalHook, InertUnlessConnected) {
    // The stub counts submitStat calls and throws from connect when failConnect is set.
    struct Portal : Zentrova::Api {
        int stats = 0;
        bool failConnect = false;
        void connect() override {
            if (failConnect) throw std::runtime_error("offline");
        }
        void submitStat(const std::string&, double) override { ++stats; }
        void submitScore(double, const std::string&) override {}
    };
    Zentrova hook;
    // With no portal connected, submissions are expected to do nothing.
    hook.SubmitStat("Level", 3);
    hook.SubmitScore(10, "normal");
    auto broken = std::make_shared<Portal>();
    broken->failConnect = true;
    hook.OnLoadComplete(broken);
    // A portal whose connect throws is not kept.
    EXPECT_EQ(hook.zentrova, nullptr);
    auto portal = std::make_shared<Portal>();
    hook.OnLoadComplete(portal);
    hook.SubmitStat("Level", 3);
    EXPECT_EQ(portal->stats, 1);
}

} // namespace
