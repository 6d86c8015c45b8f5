// Typing texts: what is shown step by step, the glyph of the "\I" token, fading.

#include "PlantedAssets.hpp"

#include "engine/graphics/Graphiclist.hpp"
#include "game/foundation/TypingText.hpp"

#include <gtest/gtest.h>

using namespace game;

namespace {

class Typing : public ::testing::Test {
protected:
    void SetUp() override { assets = PlantedAssets::install(); }
    void TearDown() override { platform::Assets::reset(); }

    // What the text shows after each of `steps` steps.
    static std::vector<std::string> run(TypingText& t, int steps) {
        std::vector<std::string> shown;
        for (int i = 0; i < steps; ++i) {
            t.update();
            shown.push_back(t.CurrentText->get_text());
        }
        return shown;
    }
    bool showsGlyph(const TypingText& t, const std::shared_ptr<engine::Graphic>& glyph) const { return t.hasGraphic(glyph); }
    std::shared_ptr<engine::graphics::Image> glyph(int w = 10, int h = 6) const {
        return std::make_shared<engine::graphics::Image>(platform::BitmapData::create(w, h));
    }

    std::shared_ptr<PlantedAssets> assets;
};

TEST_F(Typing, OneCharacterEverySecondStepAndSpacesWithTheNext) {
    TypingText t("ab cd");
    t.TimeDelay = 2;
    EXPECT_EQ(t.get_layer(), 8);
    auto shown = run(t, 10);
    EXPECT_EQ(shown, (std::vector<std::string>{"", "", "", "a", "a", "ab", "ab", "ab c", "ab c", "ab cd"}));
    EXPECT_TRUE(t.Finished);
    EXPECT_EQ(t.TotalFrames, 8);
}

TEST_F(Typing, EmptyTextFinishesAtOnceAndFinishRevealsAll) {
    TypingText empty("");
    run(empty, 1);
    EXPECT_TRUE(empty.Finished);
    EXPECT_EQ(empty.CurrentText->get_text(), "");

    TypingText t("Hello there", 0xFF0000, 200);
    t.Finish();
    EXPECT_TRUE(t.Finished);
    EXPECT_EQ(t.CurrentText->get_text(), "Hello there");
    EXPECT_EQ(t.get_TextWidth(), 200);
}

TEST_F(Typing, FadingOutTakesFourStepsThenIdles) {
    TypingText t("abc");
    t.fadeOut();
    run(t, 4);
    EXPECT_DOUBLE_EQ(t.CurrentText->get_alpha(), 0);
    EXPECT_EQ(t.Fading, 1);
    run(t, 1);
    EXPECT_EQ(t.Fading, 0);
    t.Show();
    EXPECT_DOUBLE_EQ(t.CurrentText->get_alpha(), 1);
}

} // namespace
