#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Font.hpp"
#include "platform/GlowFilter.hpp"
#include "platform/RegExp.hpp"
#include "platform/TextField.hpp"
#include "platform/Trace.hpp"
#include "tests/common/FontEdits.hpp"
#include "tests/common/ReadFile.hpp"
#include "tests/common/ScratchFolder.hpp"

using platform::BitmapData;
using platform::TextField;
using platform::TextFormat;

namespace {
const std::string kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::unique_ptr<TextField> field(const std::string& text, double size = 16) {
    auto f = std::make_unique<TextField>();
    f->setDefaultTextFormat(TextFormat(kFont, size, 0xFFFFFF));
    f->setText(text);
    return f;
}

int countAlpha(const BitmapData& b, std::uint32_t rgb) {
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            const auto p = b.getPixel32(x, y);
            n += (p >> 24) > 0 && (p & 0xFFFFFF) == rgb;
        }
    return n;
}

int differing(const BitmapData& a, const BitmapData& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.getPixel32(x, y) != b.getPixel32(x, y);
    return n;
}
} // namespace

TEST(TextField, MeasuresGrowWithTextSizeAndLines) {
    auto a = field("Hello");
    auto b = field("Hello Hello");
    auto big = field("Hello", 32);
    auto two = field("Hello\nHello");
    EXPECT_GT(a->textWidth(), 20);
    EXPECT_GT(b->textWidth(), a->textWidth() * 1.8);
    EXPECT_NEAR(big->textWidth(), a->textWidth() * 2, 3);
    EXPECT_NEAR(two->textHeight(), a->textHeight() * 2, 1);
    EXPECT_EQ(two->numLines(), 2);
    EXPECT_EQ(field("")->textWidth(), 0);
    // Its family name, unless a file registered before has it (the registry is the
    // process's): either way a name for this file.
    EXPECT_EQ(platform::Font::pathOf(platform::Font::registerFont(kFont)), kFont);
}

TEST(TextField, WordWrapBreaksAtBlanksWithinTheWidth) {
    auto f = field("one two three four five six");
    const double oneLine = f->textHeight();
    f->setWidth(80);
    f->setWordWrap(true);
    EXPECT_GT(f->numLines(), 2);
    EXPECT_LE(f->textWidth(), 76);
    EXPECT_NEAR(f->textHeight(), oneLine * f->numLines(), 1);
    f->setDefaultTextFormat(TextFormat(kFont, 16, 0xFFFFFF));
    TextFormat lead;
    lead.leading = 10;
    f->setTextFormat(lead);
    EXPECT_NEAR(f->textHeight(), oneLine * f->numLines() + 10 * (f->numLines() - 1), 1);
}

TEST(TextField, RangeFormatsColourTheirCharactersOnly) {
    auto f = field("AAAA BBBB");
    TextFormat red;
    red.color = 0xFF0000;
    f->setTextFormat(red, 5, 9);
    EXPECT_EQ(f->getTextFormat(0).color, 0xFFFFFFu);
    EXPECT_EQ(f->getTextFormat(6).color, 0xFF0000u);
    BitmapData out(120, 30, true, 0);
    f->drawInto(out);
    int whiteLeft = 0, redRight = 0, redLeft = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 120; ++x) {
            const auto p = out.getPixel32(x, y);
            if ((p >> 24) < 0x80) continue;
            const bool left = x < f->textWidth() / 2;
            whiteLeft += left && (p & 0xFFFFFF) == 0xFFFFFF;
            redLeft += left && (p & 0xFFFFFF) == 0xFF0000;
            redRight += !left && (p & 0xFFFFFF) == 0xFF0000;
        }
    EXPECT_GT(whiteLeft, 20);
    EXPECT_GT(redRight, 20);
    EXPECT_EQ(redLeft, 0);
}

TEST(TextField, GlowSurroundsTheGlyphsWhenDrawnIntoABitmap) {
    auto f = field("I", 24);
    f->setWidth(30);
    f->setHeight(34);
    BitmapData plain(40, 40, true, 0);
    f->drawInto(plain, platform::Matrix(1, 0, 0, 1, 5, 3));
    f->setFilters({std::make_shared<platform::GlowFilter>(0x00FF00, 1, 6, 6, 2, 2)});
    BitmapData glowing(40, 40, true, 0);
    f->drawInto(glowing, platform::Matrix(1, 0, 0, 1, 5, 3));
    EXPECT_EQ(countAlpha(plain, 0x00FF00), 0);
    EXPECT_GT(countAlpha(glowing, 0x00FF00), 30);
    // The glyph itself stays on top of its glow.
    int opaqueWhite = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) opaqueWhite += glowing.getPixel32(x, y) == 0xFFFFFFFFu;
    EXPECT_GT(opaqueWhite, 10);
}

TEST(TextField, MissingFontIsTracedAndDrawsNothing) {
    std::vector<std::string> traces;
    auto old = platform::setTraceSink([&](std::string_view, int, std::string_view m) { traces.emplace_back(m); });
    TextField f;
    f.setDefaultTextFormat(TextFormat("font/no-such-font.ttf", 16, 0));
    f.setText("abc");
    EXPECT_EQ(f.textWidth(), 0);
    BitmapData out(10, 10, true, 0);
    f.drawInto(out);
    platform::setTraceSink(old);
    ASSERT_FALSE(traces.empty());
    EXPECT_NE(traces[0].find("Missing font: font/no-such-font.ttf"), std::string::npos);
}

// A font that cannot draw a sign of the text, or has no glyph for some characters, or
// whose hinting fails, is taken all the same (the game's text needs only what it
// draws): what it cannot draw is named once, with the character and the file, and left
// out where text shows it, so that the rest of the text draws as in the intact font; a
// character it has no glyph for shows the font's box; a font whose hinting fails draws
// unhinted. Made from the game's pixel font (the tests run in the run-time tree).
TEST(TextField, AFontThatCannotDrawSomeCharactersDrawsTheRestAndNamesThemOnce) {
    const std::string intact = "font/04B_03__.ttf";
    const std::string own = testrig::readFile(intact);
    const std::uint32_t tilde = testrig::glyphOf(own, U'~'), acute = testrig::glyphOf(own, U'\u00E9');
    std::map<char32_t, std::uint32_t> noDigits;
    for (char32_t c = 0x20; c < 0x7F; ++c)
        if (c < U'0' || c > U'9') noDigits[c] = testrig::glyphOf(own, c);
    struct Case {
        const char* file;
        std::string bytes;
        const char* text;
        const char* drawnAs; // the text the intact font draws alike; null: the widths agree (boxes, unhinted)
        const char* named;   // in the one line that names the file
    };
    const Case cases[] = {
        {"TildeOfItself.ttf",
         testrig::withGlyphs(own, [&](std::uint32_t g, std::string data) { return g == tilde ? testrig::compositeOf(g) : data; }),
         "Level 1~2", "Level 12", "cannot draw \"~\""},
        {"TildeDrawsNothing.ttf", testrig::withGlyphs(own, [&](std::uint32_t g, std::string data) { return g == tilde ? "" : data; }),
         "~Level 12~", "Level 12", "cannot draw \"~\""},
        // Beyond printable ASCII, a character is judged as text first shows it.
        {"AcuteOfItself.ttf",
         testrig::withGlyphs(own, [&](std::uint32_t g, std::string data) { return g == acute ? testrig::compositeOf(g) : data; }),
         "Caf\u00E9 12", "Caf 12", "cannot draw U+00E9"},
        {"FailingHinting.ttf", testrig::withFailingHinting(own), "Level 12", nullptr, "its hinting fails"},
        {"DigitsUnmapped.ttf", testrig::withCharacterMap(own, noDigits), "Level 12", nullptr,
         "has no glyph for \"0123456789\": text set in it shows its box"},
    };
    testrig::ScratchFolder scratch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = scratch / c.file;
        std::ofstream(path, std::ios::binary) << c.bytes;
        std::vector<std::string> traces;
        auto old = platform::setTraceSink([&](std::string_view, int, std::string_view m) { traces.emplace_back(m); });
        for (double size : {16.0, 8.0, 16.0}) {
            TextField damaged, whole;
            damaged.setDefaultTextFormat(TextFormat(path, size, 0xFFFFFF));
            damaged.setText(c.text);
            whole.setDefaultTextFormat(TextFormat(intact, size, 0xFFFFFF));
            whole.setText(c.drawnAs ? c.drawnAs : c.text);
            EXPECT_EQ(damaged.textWidth(), whole.textWidth());
            BitmapData drawn(120, 30, true, 0), expected(120, 30, true, 0);
            damaged.drawInto(drawn);
            whole.drawInto(expected);
            EXPECT_GT(countAlpha(drawn, 0xFFFFFF), countAlpha(expected, 0xFFFFFF) / 2);
            if (c.drawnAs) {
                EXPECT_EQ(differing(drawn, expected), 0);
            }
        }
        platform::setTraceSink(old);
        ASSERT_EQ(traces.size(), 1u);
        EXPECT_NE(traces[0].find("Font " + path), std::string::npos) << traces[0];
        EXPECT_NE(traces[0].find(c.named), std::string::npos) << traces[0];
    }
}

TEST(RegExp, FirstMatchGroupsPositionAndReplacement) {
    platform::RegExp tag("<([^>]+)>([^(?:</)]+)</[^>]+>", "g");
    ASSERT_TRUE(tag.match("a <b>bold</b> and <i>it</i>"));
    EXPECT_EQ(tag.matched(1), "b");
    EXPECT_EQ(tag.matched(2), "bold");
    EXPECT_EQ(tag.matchedPos(), 2u);
    EXPECT_EQ(tag.matchedLength(), 11u);
    EXPECT_EQ(tag.replace("a <b>bold</b> and <i>it</i>", "$2"), "a bold and it");
    EXPECT_FALSE(tag.match("<b>a:b</b>"));
    EXPECT_THROW(tag.matched(1), std::out_of_range);
    platform::RegExp once("o");
    EXPECT_EQ(once.replace("foo", "0"), "f0o");
}
