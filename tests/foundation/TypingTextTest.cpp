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

TEST_F(Typing, RevealsWholeCharactersOfMultiByteText) {
    // "é" is two bytes, "’" three: each is one character, typed in one step.
    TypingText t("é’s");
    auto shown = run(t, 5);
    EXPECT_EQ(shown, (std::vector<std::string>{"", "é", "é", "é’", "é’"}));
    EXPECT_FALSE(t.Finished);
    EXPECT_EQ(run(t, 2), (std::vector<std::string>{"é’s", "é’s"}));
    EXPECT_TRUE(t.Finished);
    EXPECT_EQ(t.CurrentChar, 3);
}

// The middle of line `index` of the whole text as it shows once typed.
double lineMiddle(TypingText& t, int index) {
    t.Finish();
    const platform::Rectangle line = t.CurrentText->field().lineBounds(index);
    return line.y + line.height / 2;
}

TEST_F(Typing, TokenShowsFiveSpacesAndTheGlyph) {
    TypingText t("Press \\I to go");
    auto key = glyph(10, 6);
    t.Center = platform::Point(75, 11);
    t.DefaultSpecialGraphic = key;
    t.updateButton(nullptr);
    EXPECT_DOUBLE_EQ(key->x, 70);

    auto shown = run(t, 12);
    EXPECT_EQ(shown[9], "Press");
    EXPECT_FALSE(showsGlyph(t, key));
    shown = run(t, 1);
    EXPECT_EQ(shown[0], "Press" + std::string(7, ' '));
    EXPECT_TRUE(showsGlyph(t, key));
    shown = run(t, 7);
    EXPECT_EQ(shown[6], "Press" + std::string(7, ' ') + "to go");
    EXPECT_TRUE(t.Finished);

    // Swapping after the token was typed replaces the visible glyph at once.
    auto button = glyph(20, 20);
    t.updateButton(button);
    EXPECT_FALSE(showsGlyph(t, key));
    EXPECT_TRUE(showsGlyph(t, button));
    EXPECT_DOUBLE_EQ(button->x, 65);
}

// The glyph is centred on the middle of the token's line, whatever Center.y says and
// whatever the glyph's height: a key glyph laid out like the text (a taller box than
// asked for, grown to the font's line) sits on the text's own line.
TEST_F(Typing, TheGlyphSitsOnTheTokensLine) {
    engine::graphics::TextOptions keyOptions;
    keyOptions.size = 19;
    keyOptions.font = "assets/Chunkfive.ttf";
    struct Case {
        const char* text;
        int line;
    };
    for (const Case& c : {Case{"Press \\I to go", 0}, Case{"\\I first", 0}, Case{"Two lines,\n   then \\I here", 1},
                          Case{"A\n\nthird \\I line\nand a fourth", 2}}) {
        SCOPED_TRACE(c.text);
        TypingText t(c.text);
        t.Center = platform::Point(75, 11);
        auto key = std::make_shared<engine::graphics::Text>("Z", 0, 0, 21, 20, keyOptions);
        auto button = glyph(20, 20);
        t.DefaultSpecialGraphic = key;
        t.updateButton(nullptr);
        const double middle = lineMiddle(t, c.line);
        // Same font: the key's line lies exactly on the text's.
        EXPECT_DOUBLE_EQ(key->y + key->field().lineBounds(0).y, t.CurrentText->field().lineBounds(c.line).y);
        EXPECT_GT(key->get_height(), 20);
        t.updateButton(button);
        EXPECT_DOUBLE_EQ(button->y + 10, middle);
    }
    // Without the token nothing says which line: Center is the glyph's centre.
    TypingText plain("No token");
    plain.Center = platform::Point(75, 11);
    auto key = glyph(10, 6);
    plain.updateButton(key);
    EXPECT_DOUBLE_EQ(key->y, 8);
}

TEST_F(Typing, GlyphSwappedBeforeTheTokenStaysHiddenAndNoneRemovesIt) {
    TypingText t("\\I!");
    auto button = glyph();
    t.updateButton(button);
    EXPECT_FALSE(showsGlyph(t, button));
    run(t, 2);
    EXPECT_TRUE(showsGlyph(t, button));
    t.updateButton(nullptr);
    EXPECT_FALSE(showsGlyph(t, button));
    EXPECT_EQ(t.SpecialGraphic, nullptr);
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
